/*
 * Gives iOS the controller interface with empty requests and a constant readiness answer. Answers
 * travel the other way: a native message reaches a handler by object and method name, and the
 * handler passes it to AdCallbacks with this instance's dictionary.
 */
#include "game/sdk/IOS_AdController.h"

#include "engine/assets/Registry.h"

void IOS_AdController::Awake() {
    Ad::Singleton<IOS_AdController>::Awake();
    // Native messages find their target by this name, so it replaces the one the scene gave.
    gameObject().name(ControllerName);
}

void IOS_AdController::ShowAd(const std::string&, AdAction, AdAction, AdAction, const std::string&) {}

bool IOS_AdController::IsAdReady(const std::string&, AdAction) {
    return true;
}

void IOS_AdController::LogEvent(const std::string&, const std::string&) {}

void IOS_AdController::ShowRate(const std::string&) {}

void IOS_AdController::Vibrate(int, int) {}

void IOS_AdController::ShowIconBox() {}

void IOS_AdController::AfterAd(const std::string& json) {
    AdCallbacks::AfterAd(*this, callBackDict, json);
}

void IOS_AdController::OnAdReady(const std::string& scene) {
    AdCallbacks::OnAdReady(*this, OnADcallReadyBackDict, scene);
}

namespace {
// The message names equal the defaults of _AfterAd and _OnAdReady; change them together.
const auto kReg = lf::Register<IOS_AdController>("IOS_AdController")
                      .Field("ControllerName", &IOS_AdController::ControllerName)
                      .Field("_AfterAd", &IOS_AdController::_AfterAd)
                      .Field("_OnAdReady", &IOS_AdController::_OnAdReady)
                      .Field("AndroidGetConfig", &IOS_AdController::AndroidGetConfig)
                      .Message("AfterAd", &IOS_AdController::AfterAd)
                      .Message("OnAdReady", &IOS_AdController::OnAdReady);
}  // namespace
