/*
 * Shows toasts from a pool and toggles the loading indicator. Msg takes an idle instance or makes
 * one, fills and sizes it, pops it in and starts a timer that hides it and puts it back in
 * msgPool. An instance is therefore out of the pool for as long as it is visible, and the pool
 * grows to the largest number of toasts shown at once.
 */
#include "game/fw/MessageManager.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticResets.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/fw/TimeUtil.h"

lf::Ref<MessageManager> MessageManager::I;

namespace {
constexpr float kMaxLineWidth = 650.0f;
constexpr float kPadding = 10.0f;
constexpr float kPopSeconds = 0.2f;
constexpr float kShowSeconds = 1.5f;
}  // namespace

// At font size 30 and line spacing 1 a line is 41 high. A text 200 wide gives w = 210 and a toast
// of 220 by 51. A text 1000 wide gives w = 1010, which is over 650, so the width stops at 660 and
// the height is 2 lines * 41 + 10 = 92.
glm::vec2 MessageManager::ToastSize(float preferredWidth, int fontSize, float lineSpacing) {
    const float w = preferredWidth + kPadding;
    const float lineHeight = lineSpacing + float(fontSize) + kPadding;
    const float width = std::min(w, kMaxLineWidth) + kPadding;
    const float height =
        w <= kMaxLineWidth ? lineHeight + kPadding : std::ceil(w / kMaxLineWidth) * lineHeight + kPadding;
    return {width, height};
}

void MessageManager::Msg(const std::string& content) {
    lf::GameObject* toast = nullptr;
    while (!toast && !msgPool.empty()) {
        toast = msgPool.front().get();  // an instance destroyed by someone else is skipped
        msgPool.pop_front();
    }
    if (!toast) {
        lf::GameObject* tpl = msgPrefab.get();
        if (!tpl) {
            lf::Log::Error("MessageManager: no toast template (msgPrefab) for \"" + content + "\"");
            return;
        }
        toast = &lf::Instantiate(*tpl, &transform());
    }
    toast->SetActive(true);

    auto* rt = dynamic_cast<lf::RectTransform*>(&toast->transform());
    if (lf::Text* text = toast->GetComponentInChildren<lf::Text>()) {
        // The content goes in before measuring, because preferredWidth depends on it.
        text->text(content);
        if (rt) {
            const glm::vec2 size = ToastSize(text->preferredWidth(), text->fontSize(), text->lineSpacing());
            rt->SetSizeWithCurrentAnchors(0, size.x);
            rt->SetSizeWithCurrentAnchors(1, size.y);
        }
    }
    if (rt) rt->anchoredPosition({0.0f, 0.0f});
    // A reused toast still has the full scale of its last showing, so it is set back to zero for
    // the pop to be seen.
    toast->transform().localScale(glm::vec3(0.0f));
    lf::Tweens::Scale(toast->transform(), glm::vec3(1.0f), kPopSeconds);

    const lf::Ref<lf::GameObject> shown(toast);
    const lf::Ref<MessageManager> self(this);
    TimeUtil::SetTimeout(
        [shown, self] {
            lf::GameObject* t = shown.get();
            if (!t) return;
            t->SetActive(false);
            // Without a living manager the toast is only hidden, as there is no pool left to
            // return it to.
            if (MessageManager* m = self.get()) m->msgPool.push_back(shown);
        },
        kShowSeconds);
}

void MessageManager::ShowLoading() {
    if (lf::GameObject* l = loading.get()) l->SetActive(true);
}

void MessageManager::HideLoading() {
    if (lf::GameObject* l = loading.get()) l->SetActive(false);
}

void MessageManager::Awake() {
    I = lf::Ref<MessageManager>(this);
    rectTransform = lf::Ref<lf::RectTransform>(dynamic_cast<lf::RectTransform*>(&transform()));
}

namespace {
const auto kReg = lf::Register<MessageManager>("MessageManager")
                      .Field("msgPrefab", &MessageManager::msgPrefab)
                      .Field("loading", &MessageManager::loading);
const bool kReset = [] {
    lf::StaticResets::Add([] { MessageManager::I.reset(); });
    return true;
}();
}  // namespace
