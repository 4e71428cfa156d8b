/*
 * Keeps one current UI view and swaps it with sliding tweens. Open first sends the current view
 * out through Close, then loads a template, places the new instance one width to the right and
 * tweens it to x = 0. Close starts the opposite slide and leaves destruction to a real-time timer,
 * which holds its own reference because `cur` may already name the next view by then.
 */
#include "game/fw/ViewManager.h"

#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticResets.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/fw/LoadUtil.h"
#include "game/fw/TimeUtil.h"

lf::Ref<ViewManager> ViewManager::I;

namespace {
constexpr float kSlideSeconds = 0.2f;
// Real time after which a view sent out is destroyed (just past the end of its slide).
constexpr float kDestroyAfter = 0.23f;
}  // namespace

std::string ViewManager::curName() const {
    lf::GameObject* go = cur.get();
    return go ? go->name() : std::string();
}

float ViewManager::SlideDistance() const {
    // Without a rect transform the distance is 0, so a view has no width to slide across.
    lf::RectTransform* rt = rectTransform.get();
    return rt ? rt->rect().width : 0.0f;
}

void ViewManager::Open(const std::string& url) {
    Close();
    const std::string path = prefix + url + suffix;
    lf::GameObject* tpl = LoadUtil::Load<lf::GameObject>(path);
    if (!tpl) {
        // The previous view has gone already; nothing new is shown.
        lf::Log::Error("ViewManager: no view template at \"" + path + "\"");
        return;
    }
    lf::GameObject& view = lf::Instantiate(*tpl, &transform());
    // With a rect 750 wide, the view starts at x = 750 and the tween below brings it to 0.
    if (auto* rt = dynamic_cast<lf::RectTransform*>(&view.transform()))
        rt->anchoredPosition({SlideDistance(), 0.0f});
    lf::Tweens::LocalMoveX(view.transform(), 0.0f, kSlideSeconds);
    cur = lf::Ref<lf::GameObject>(view);
}

void ViewManager::Close() {
    lf::GameObject* go = cur.get();
    if (!go) return;
    lf::Tweens::LocalMoveX(go->transform(), -SlideDistance(), kSlideSeconds);
    lf::Ref<lf::GameObject> closing = cur;
    TimeUtil::SetTimeout(
        [closing] {
            // Null when the view has gone already, for example when Close ran twice before the
            // first timer fired.
            if (lf::GameObject* g = closing.get()) lf::Object::Destroy(g);
        },
        kDestroyAfter);
}

void ViewManager::Awake() {
    I = lf::Ref<ViewManager>(this);
    rectTransform = lf::Ref<lf::RectTransform>(dynamic_cast<lf::RectTransform*>(&transform()));
}

void ViewManager::Start() {
    if (!def.empty()) Open(def);
}

namespace {
const auto kReg = lf::Register<ViewManager>("ViewManager")
                      .Field("prefix", &ViewManager::prefix)
                      .Field("suffix", &ViewManager::suffix)
                      .Field("def", &ViewManager::def);
const bool kReset = [] {
    lf::StaticResets::Add([] { ViewManager::I.reset(); });
    return true;
}();
}  // namespace
