/*
 * Passes ad, analytics, rating and vibration requests to a native class and brings its answers
 * back to the game's callbacks. ShowAd and isAdReady store callbacks by scene in two dictionaries;
 * afterAd and onAdReady later take them out through AdCallbacks. Awake claims the static reference
 * and Start binds the native class, so a request made between the two finds no class. With loadAd
 * off, ads and readiness are answered here without the native side.
 */
#include "game/sdk/AdController.h"

#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/Vibration.h"

lf::Ref<AdController> AdController::I;

void AdController::Awake() {
    // A second controller destroys its own object and leaves before touching the shared reference,
    // so the first one and its stored callbacks stay in force.
    if (I && I.get() != this) {
        lf::Object::Destroy(&gameObject());
        return;
    }
    I = this;
    if (lf::Scene* scene = gameObject().scene()) scene->DontDestroyOnLoad(gameObject());
    gameObject().name(ControllerName);
}

void AdController::Start() {
    androidClass = AndroidClassName.empty() ? lf::NativeClass() : lf::NativeBridge::Bind(AndroidClassName);
}

void AdController::ShowAd(const std::string& scene, AdAction succ, AdAction fail, AdAction error,
                          const std::string& para) {
    // emplace does not overwrite an existing key, so the old entry must go first; otherwise the
    // callbacks of an earlier request would answer this ad.
    callBackDict.erase(scene);
    callBackDict.emplace(scene, AdResultActions{std::move(succ), std::move(fail), std::move(error)});
    lf::Log::Info("showAd__" + AndroidShowAd + "__scene:" + scene + "__paras:" + para);
    // Builds the same text a native result has, such as {"scene":"level","status":"Success"}, and
    // sends it through afterAd, so the success callback and the removal of the entry follow the
    // usual path.
    if (!loadAd) {
        afterAd("{\"scene\":\"" + scene + "\",\"status\":\"Success\"}");
        return;
    }
    if (!androidClass) return;
    androidClass.Call(AndroidShowAd, scene, para);
}

bool AdController::isAdReady(const std::string& scene, AdAction onSuccess) {
    if (loadAd) {
        // The method name is tested before the call, so a missing class or name counts as not
        // ready without calling anything.
        bool ready =
            androidClass && !AndroidIsAdReady.empty() && androidClass.CallBool(AndroidIsAdReady, scene);
        if (!ready) {
            // Only one callback waits per scene; asking again replaces the earlier one.
            OnADcallReadyBackDict.erase(scene);
            OnADcallReadyBackDict.emplace(scene, std::move(onSuccess));
            return false;
        }
    }
    if (onSuccess) onSuccess();
    return true;
}

void AdController::Event(const std::string& name, const std::string& jsonStr) {
    lf::Log::Info("触发数据埋点|" + name + "|" + jsonStr);
    if (AndroidEventFunc.empty() || !androidClass) return;
    androidClass.Call(AndroidEventFunc, name, jsonStr);
}

std::optional<std::string> AdController::GetOnlineValue() {
    lf::Log::Info("获取在线参数");
    // The method name is tested first, so with neither name nor class the answer is the empty
    // text, not the absent value.
    if (AndroidGetConfig.empty()) return std::string();
    if (!androidClass) return std::nullopt;
    return androidClass.CallString(AndroidGetConfig);
}

void AdController::PlayRate(const std::string& jsonStr) {
    lf::Log::Info("触发评分接口");
    if (AndroidRateFunc.empty() || !androidClass) return;
    androidClass.Call(AndroidRateFunc, jsonStr);
}

void AdController::Vibrate(int strong, int milliseconds) {
    lf::Log::Info("Vibrate !!! strong:{0},millisSeconds:{1},AndroidFuncName:{2}", strong, milliseconds,
                  AndroidVibrateFunc);
    // Only an empty method name selects the device's own vibration. A name without a bound class
    // does nothing.
    if (AndroidVibrateFunc.empty()) {
        lf::Vibration::VibrateDefault();
        return;
    }
    if (!androidClass) return;
    androidClass.Call(AndroidVibrateFunc, strong, milliseconds);
}

void AdController::OpenIconBox() {
    if (!loadAd || !androidClass || AndroidIconBox.empty()) return;
    androidClass.Call(AndroidIconBox);
}

void AdController::afterAd(const std::string& json) {
    AdCallbacks::AfterAd(*this, callBackDict, json);
}

void AdController::onAdReady(const std::string& scene) {
    if (!loadAd) return;
    AdCallbacks::OnAdReady(*this, OnADcallReadyBackDict, scene);
}

void AdController::OnGetConfigured(const std::string& json) {
    if (!loadAd) return;
    lf::Log::Info("OnGetConfigured__" + json);
    // Empty text keeps the current configuration without a warning. Other text replaces it only
    // after parsing succeeds.
    if (json.empty()) return;
    std::string error;
    if (auto config = AndroidConfig::Parse(json, error))
        androidConfig = *config;
    else
        lf::Log::Warning("OnGetConfigured: configuration kept, the text does not parse: " + error);
}

namespace {
const auto kReg = lf::Register<AdController>("AdController")
                      .Field("loadAd", &AdController::loadAd)
                      .Field("AndroidClassName", &AdController::AndroidClassName)
                      .Field("AndroidRateFunc", &AdController::AndroidRateFunc)
                      .Field("AndroidEventFunc", &AdController::AndroidEventFunc)
                      .Field("AndroidVibrateFunc", &AdController::AndroidVibrateFunc)
                      .Field("ControllerName", &AdController::ControllerName)
                      .Field("AndroidIsAdReady", &AdController::AndroidIsAdReady)
                      .Field("AndroidShowAd", &AdController::AndroidShowAd)
                      .Field("AndroidIconBox", &AdController::AndroidIconBox)
                      .Field("AndroidGetConfig", &AdController::AndroidGetConfig)
                      .Message("afterAd", &AdController::afterAd)
                      .Message("onAdReady", &AdController::onAdReady)
                      .Message("OnGetConfigured", &AdController::OnGetConfigured);
// The comma expression adds the reset during static initialization. Dropping the reference lets
// the next controller's Awake claim it.
const bool kReset = (lf::StaticResets::Add([] { AdController::I.reset(); }), true);
}  // namespace
