/*
 * Simulates an ad and analytics SDK on the desktop: it registers native methods with the bridge
 * and answers through messages to the controller named in the settings. An ad scene moves from
 * loading_ to ready_ in BeginFrame, is used up by ShowAd and starts loading again in FinishAd.
 * While an ad runs, showing_ holds its scene, and either a HouseAd overlay or, when there is
 * nothing to draw it in, a timer decides when FinishAd is called.
 */
#include "sdk-desktop/DesktopSdk.h"

#include <stdexcept>
#include <variant>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/NativeBridge.h"
#include "engine/platform/Vibration.h"
#include "engine/time/Time.h"
#include "sdk-desktop/HouseAd.h"
#include "sdk-desktop/SdkPrompt.h"

namespace sdk {

namespace {

// The error text counts arguments from 1: a missing first argument, i = 0, is reported as
// "argument 1". There is no conversion, so a number passed for a string throws too.
const std::string& Text(const std::vector<lf::NativeArg>& args, size_t i, const char* method) {
    if (i >= args.size() || !std::holds_alternative<std::string>(args[i]))
        throw std::invalid_argument(std::string(method) + ": argument " + std::to_string(i + 1) +
                                    " must be a string");
    return std::get<std::string>(args[i]);
}

int32_t Int(const std::vector<lf::NativeArg>& args, size_t i, const char* method) {
    if (i >= args.size() || !std::holds_alternative<int32_t>(args[i]))
        throw std::invalid_argument(std::string(method) + ": argument " + std::to_string(i + 1) +
                                    " must be an integer");
    return std::get<int32_t>(args[i]);
}

// Turns a missing engine into an exception, so the handlers below can use the result without a
// check.
DesktopSdk& Sdk() {
    DesktopSdk* s = DesktopSdk::Current();
    if (!s) throw std::runtime_error("the desktop SDK needs a running engine");
    return *s;
}

// Runs as a static initializer, so the methods are registered without an explicit call. Each
// handler that needs the SDK asks Sdk() at call time instead of keeping a pointer, and so reaches
// the SDK of whichever engine is current.
const bool kRegistered = [] {
    using lf::NativeArg;
    using lf::NativeBridge;
    using lf::NativeValue;
    const std::string cls = DesktopSdk::kClassName;
    NativeBridge::Register(cls, DesktopSdk::kShowAd, [](const std::vector<NativeArg>& a) {
        Sdk().ShowAd(Text(a, 0, DesktopSdk::kShowAd), Text(a, 1, DesktopSdk::kShowAd));
        return NativeValue();
    });
    NativeBridge::Register(cls, DesktopSdk::kIsAdReady, [](const std::vector<NativeArg>& a) {
        return NativeValue(Sdk().IsAdReady(Text(a, 0, DesktopSdk::kIsAdReady)));
    });
    NativeBridge::Register(cls, DesktopSdk::kLogEvent, [](const std::vector<NativeArg>& a) {
        Sdk().LogEvent(Text(a, 0, DesktopSdk::kLogEvent), Text(a, 1, DesktopSdk::kLogEvent));
        return NativeValue();
    });
    NativeBridge::Register(cls, DesktopSdk::kGetOnlineParams, [](const std::vector<NativeArg>&) {
        return NativeValue(Sdk().GetOnlineParams());
    });
    NativeBridge::Register(cls, DesktopSdk::kShowRate, [](const std::vector<NativeArg>& a) {
        Sdk().ShowRate(Text(a, 0, DesktopSdk::kShowRate));
        return NativeValue();
    });
    NativeBridge::Register(cls, DesktopSdk::kVibrate, [](const std::vector<NativeArg>& a) {
        Sdk().Vibrate(Int(a, 0, DesktopSdk::kVibrate), Int(a, 1, DesktopSdk::kVibrate));
        return NativeValue();
    });
    NativeBridge::Register(cls, DesktopSdk::kOpenIconBox, [](const std::vector<NativeArg>&) {
        Sdk().OpenIconBox();
        return NativeValue();
    });
    // Binding the class starts the SDK of the run.
    NativeBridge::OnBind(cls, [] { DesktopSdk::Current(); });
    return true;
}();

}  // namespace

DesktopSdk* DesktopSdk::Current() {
    lf::Engine* e = lf::Engine::Current();
    return e ? &e->Module<DesktopSdk>() : nullptr;
}

DesktopSdk::DesktopSdk()
    : settings_(SdkSettings::Load(lf::DataFolder::Path() / "sdk.json")),
      analytics_(lf::DataFolder::Path() / "analytics.jsonl") {
    lf::Log::Info("DesktopSdk: started (load delay {0} s, ad length {1} s, outcome {2})", settings_.loadDelay,
                  settings_.adLength, settings_.outcome.empty() ? "as watched" : settings_.outcome);
    if (settings_.remoteConfig)
        lf::NativeBridge::SendMessage(settings_.controller, "OnGetConfigured", *settings_.remoteConfig);
    for (const std::string& scene : settings_.scenes) StartLoading(scene);
}

double DesktopSdk::Now() const {
    return lf::Time::unscaledTimeAsDouble();
}

void DesktopSdk::StartLoading(const std::string& scene) {
    // A scene already loading keeps its due time, so repeated questions through IsAdReady do not
    // put it off. Asked at 10 s with a delay of 2 s, it is due at 12 s; asking at 11 s changes
    // nothing.
    if (ready_[scene] || loading_.count(scene)) return;
    loading_[scene] = Now() + settings_.loadDelay;
}

void DesktopSdk::Report(const std::string& scene, const std::string& status) {
    // A forced outcome replaces every status, kBusy and kNotReady included.
    std::string forced = settings_.outcome.empty() ? status : settings_.outcome;
    nlohmann::json result = {{"scene", scene}, {"status", forced}};
    lf::Log::Info("DesktopSdk: ad {0} ends with {1}", scene, forced);
    lf::NativeBridge::SendMessage(settings_.controller, "afterAd",
                                  result.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void DesktopSdk::ShowAd(const std::string& scene, const std::string&) {
    // A second request leaves the running ad alone and does not spend the loaded ad of its own
    // scene.
    if (showing_) {
        Report(scene, kBusy);
        return;
    }
    if (!ready_[scene]) {
        StartLoading(scene);
        Report(scene, kNotReady);
        return;
    }
    // The loaded ad is spent when it starts, not when it ends; FinishAd loads the next one.
    ready_[scene] = false;
    showing_ = scene;
    showingEnds_ = Now() + settings_.adLength;
    lf::Log::Info("DesktopSdk: showing the ad of {0} for {1} s", scene, settings_.adLength);
    if (lf::Scene::Active()) overlay_ = &HouseAd::Show(scene, settings_.adLength, !interactive());
}

bool DesktopSdk::interactive() const {
    // A value set through the setter wins over the default, false included.
    if (interactive_) return *interactive_;
    lf::Engine* e = lf::Engine::Current();
    return e && !e->headless();
}

bool DesktopSdk::IsAdReady(const std::string& scene) {
    if (ready_[scene]) return true;
    StartLoading(scene);
    return false;
}

void DesktopSdk::LogEvent(const std::string& name, const std::string& json) {
    analytics_.Append(Now(), name, json);
}

std::string DesktopSdk::GetOnlineParams() const {
    return settings_.onlineParameters;
}

void DesktopSdk::ShowRate(const std::string& json) {
    lf::Log::Info("DesktopSdk: rating prompt " + json);
    if (interactive() && lf::Scene::Active()) SdkPrompt::ShowRating();
}

void DesktopSdk::Vibrate(int strong, int milliseconds) {
    lf::Log::Info("DesktopSdk: vibrate strong {0} for {1} ms", strong, milliseconds);
    // A strength of 500 becomes 0.5.
    lf::Vibration::Vibrate(milliseconds, float(strong) / 1000.0f);
}

void DesktopSdk::OpenIconBox() {
    lf::Log::Info("DesktopSdk: icon box");
    if (interactive() && lf::Scene::Active()) SdkPrompt::ShowIconBox();
}

void DesktopSdk::FinishAd(bool watchedToEnd) {
    if (!showing_) return;
    // Copied first, because reset destroys the string. showing_ is cleared before the report, so a
    // controller that asks for another ad in answer is not told kBusy.
    std::string scene = *showing_;
    showing_.reset();
    if (HouseAd* ad = overlay_.get()) ad->Dismiss();
    overlay_.reset();
    Report(scene, watchedToEnd ? "Success" : "Fail");
    StartLoading(scene);
}

void DesktopSdk::BeginFrame() {
    double now = Now();
    for (auto it = loading_.begin(); it != loading_.end();) {
        // The small tolerance keeps rounding from delaying an ad by a frame.
        if (it->second > now + 1e-9) {
            ++it;
            continue;
        }
        // The key is copied before erase destroys it, and ready_ is set before the message, so a
        // controller that shows the ad at once finds it ready. Entries added to the map meanwhile
        // leave the iterator valid.
        std::string scene = it->first;
        it = loading_.erase(it);
        ready_[scene] = true;
        lf::NativeBridge::SendMessage(settings_.controller, "onAdReady", scene);
    }
    // Without an overlay (no scene to show it in) the ad plays for its length unseen.
    if (showing_ && !overlay_.wasSet() && now + 1e-9 >= showingEnds_) FinishAd(true);
}

}  // namespace sdk
