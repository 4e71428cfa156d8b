/*
 * Creates, tracks and removes modal dialogs. Open instantiates a background and a dialog under
 * this object and appends a record to list; Close finds the record by its dialog instance, marks
 * it closed and leaves it in place, while CloseAll empties the list. Removal is partly delayed: a
 * dialog scaling out lives on under a timer after its record has let go of it. Close callbacks run
 * inside both closing paths and may call back into the manager, which dictates how the list is
 * handled.
 */
#include "game/fw/DialogManager.h"

#include <utility>

#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticResets.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/fw/BaseDialog.h"
#include "game/fw/LoadUtil.h"
#include "game/fw/TimeUtil.h"

lf::Ref<DialogManager> DialogManager::I;

namespace {
constexpr float kScaleSeconds = 0.3f;
// Real time after which a dialog scaling out is destroyed (before its tween ends).
constexpr float kDestroyAfter = 0.23f;

void DestroyIfAlive(lf::Ref<lf::GameObject>& ref) {
    if (lf::GameObject* go = ref.get()) lf::Object::Destroy(go);
    ref.reset();
}
}  // namespace

void DialogManager::Open(const std::string& url, bool closeOther, const std::string& arg,
                         std::function<void()> closeCallback) {
    // The callbacks of the closed dialogs run here, before the new one exists, and those dialogs
    // stay closed even if its template then fails to load.
    if (closeOther) CloseAll();

    lf::Ref<lf::GameObject> bg;
    // Instantiated before the dialog so that it becomes the earlier child and lies beneath it.
    if (lf::GameObject* bgTemplate = BgPrefab.get())
        bg = lf::Ref<lf::GameObject>(lf::Instantiate(*bgTemplate, &transform()));

    const std::string path = prefix + url + suffix;
    lf::GameObject* tpl = LoadUtil::Load<lf::GameObject>(path);
    if (!tpl) {
        lf::Log::Error("DialogManager: no dialog template at \"" + path + "\"");
        DestroyIfAlive(bg);
        return;
    }
    lf::GameObject& body = lf::Instantiate(*tpl, &transform());
    BaseDialog* dialog = body.GetComponent<BaseDialog>();
    if (!dialog) {
        // Without its component the dialog could never be closed: take it away again, with its
        // background, and keep no record of it.
        lf::Log::Error("DialogManager: the dialog template \"" + path + "\" has no BaseDialog at its root");
        body.SetActive(false);
        lf::Object::Destroy(&body);
        DestroyIfAlive(bg);
        return;
    }
    dialog->arg = arg;

    DialogItemDb item;
    item.url = url;
    item.arg = arg;
    item.closeCallback = std::move(closeCallback);
    item.bg = bg;
    item.body = lf::Ref<lf::GameObject>(body);
    item.isOpenEff = dialog->isOpenEff;
    item.isCloseEff = dialog->isCloseEff;
    if (item.isOpenEff) {
        body.transform().localScale(glm::vec3(0.0f));
        lf::Tweens::Scale(body.transform(), glm::vec3(1.0f), kScaleSeconds);
    }
    list.push_back(std::move(item));
}

void DialogManager::Close(lf::GameObject& go) {
    const lf::Ref<lf::GameObject> target(go);
    // The callbacks may open or close dialogs: re-read the length each step and never hold a
    // reference into the list across a callback.
    for (size_t i = 0; i < list.size(); ++i) {
        // Records of closed dialogs have an empty body, so a second Close on the same dialog finds
        // no match and cannot run its callback twice.
        if (!list[i].body.wasSet() || !(list[i].body == target)) continue;
        DialogItemDb& item = list[i];
        // Marked before the callback runs, so IsOpen no longer counts this dialog if the callback
        // asks.
        item.isClosed = true;
        item.url.clear();
        if (lf::GameObject* body = item.body.get()) {
            if (item.isCloseEff) {
                lf::Tweens::Scale(body->transform(), glm::vec3(0.0f), kScaleSeconds);
                lf::Ref<lf::GameObject> closing = item.body;
                // The timer's own copy of the reference still reaches the dialog once the record
                // drops its one. It fires 0.23 s into the 0.3 s tween, about three quarters of the
                // way through.
                TimeUtil::SetTimeout(
                    [closing] {
                        if (lf::GameObject* g = closing.get()) lf::Object::Destroy(g);
                    },
                    kDestroyAfter);
            } else {
                body->SetActive(false);
                lf::Object::Destroy(body);
            }
        }
        item.body.reset();
        DestroyIfAlive(item.bg);
        if (item.closeCallback) {
            // Moved to a local because the callback may call Open, whose push_back can reallocate
            // list and leave item dangling; item must not be touched after the call.
            std::function<void()> callback = std::move(item.closeCallback);
            item.closeCallback = nullptr;
            callback();
        }
    }
}

void DialogManager::CloseAll() {
    // Taken out first, so a callback that opens a dialog gets a record of its own.
    std::vector<DialogItemDb> closing;
    closing.swap(list);
    for (DialogItemDb& item : closing) {
        // Its callback has already been taken, and its dialog is gone or waiting on its destroy
        // timer.
        if (item.isClosed) continue;
        DestroyIfAlive(item.bg);
        DestroyIfAlive(item.body);
        if (item.closeCallback) {
            std::function<void()> callback = std::move(item.closeCallback);
            item.closeCallback = nullptr;
            callback();
        }
    }
}

bool DialogManager::IsOpen(const std::string& url) const {
    for (const DialogItemDb& item : list)
        if (item.url == url) return true;
    return false;
}

bool DialogManager::IsOpen() const {
    // Closed records stay in the list, so testing for an empty list would not be enough.
    for (const DialogItemDb& item : list)
        if (!item.isClosed) return true;
    return false;
}

void DialogManager::Awake() {
    I = lf::Ref<DialogManager>(this);
    rectTransform = lf::Ref<lf::RectTransform>(dynamic_cast<lf::RectTransform*>(&transform()));
}

namespace {
const auto kReg = lf::Register<DialogManager>("DialogManager")
                      .Field("prefix", &DialogManager::prefix)
                      .Field("suffix", &DialogManager::suffix)
                      .Field("BgPrefab", &DialogManager::BgPrefab);
const bool kReset = [] {
    lf::StaticResets::Add([] { DialogManager::I.reset(); });
    return true;
}();
}  // namespace
