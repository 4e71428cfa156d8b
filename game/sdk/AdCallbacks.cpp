#include "game/sdk/AdCallbacks.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/sdk/AfterAdCallBack.h"

namespace {
// Removes a scene's entry when it goes out of scope, whether the callback returned or threw;
// nothing when the callback destroyed the dictionary's owner.
template <class Dict>
class RemoveAfter {
public:
    RemoveAfter(const lf::Ref<lf::Component>& owner, Dict& dict, std::string scene)
        : owner_(owner), dict_(dict), scene_(std::move(scene)) {}
    RemoveAfter(const RemoveAfter&) = delete;
    RemoveAfter& operator=(const RemoveAfter&) = delete;
    ~RemoveAfter() {
        if (owner_) dict_.erase(scene_);
    }

private:
    const lf::Ref<lf::Component>& owner_;
    Dict& dict_;
    std::string scene_;
};
}  // namespace

void AdCallbacks::AfterAd(lf::Component& owner, AdResultDict& dict, const std::string& json) {
    std::string scene;
    std::string status;
    std::string error;
    if (auto result = AfterAdCallBack::Parse(json, error)) {
        scene = result->scene;
        status = result->status;
        lf::Log::Info("Receive Ad runtimeCallBack scene:" + scene + ",status:" + status + ",json" + json);
    } else {
        lf::Log::Error("Error Receive Ad runtimeCallBackjson:{0}\n,error:{1}", json, error);
    }
    auto it = dict.find(scene);
    if (it == dict.end()) {
        lf::Log::Info("VideoCallback is NULL!" + scene);
        return;
    }
    // Copy before running: a callback may show another ad and replace this very entry.
    AdResultActions actions = it->second;
    lf::Ref<lf::Component> alive(owner);
    // The entry goes once the callback has returned, and also when it throws: a result runs
    // its callback once, never again on the next result.
    RemoveAfter remove(alive, dict, scene);
    if (status == "Success") {
        if (actions[0]) actions[0]();
        lf::Log::Info("Succ Play Video" + scene);
    } else if (status == "Fail") {
        if (actions[1]) actions[1]();
        lf::Log::Info("Fail Play Video" + scene);
    } else {
        lf::Log::Info("Play Video With NoFindError" + scene + status);
        if (actions[2]) actions[2]();
    }
}

void AdCallbacks::OnAdReady(lf::Component& owner, AdReadyDict& dict, const std::string& scene) {
    auto it = dict.find(scene);
    if (it == dict.end()) {
        lf::Log::Info("Null Action OnAdReady,scene:" + scene);
        return;
    }
    AdAction action = it->second;
    lf::Ref<lf::Component> alive(owner);
    {
        RemoveAfter remove(alive, dict, scene);
        if (action) action();
    }
    lf::Log::Info("OnAdReady" + scene);
}
