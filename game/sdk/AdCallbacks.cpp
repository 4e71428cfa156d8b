#include "game/sdk/AdCallbacks.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/sdk/AfterAdCallBack.h"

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
    if (alive) dict.erase(scene);
}

void AdCallbacks::OnAdReady(lf::Component& owner, AdReadyDict& dict, const std::string& scene) {
    auto it = dict.find(scene);
    if (it == dict.end()) {
        lf::Log::Info("Null Action OnAdReady,scene:" + scene);
        return;
    }
    AdAction action = it->second;
    lf::Ref<lf::Component> alive(owner);
    if (action) action();
    if (alive) dict.erase(scene);
    lf::Log::Info("OnAdReady" + scene);
}
