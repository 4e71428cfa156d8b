#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/NativeBridge.h"

namespace lftest {

/// A stand-in native SDK class for tests. Registered under a test class name with the seven
/// methods an ad controller calls, it records every call, answers isAdReady per scene (false
/// unless set) and the online parameters as set, and sends the controller's messages by hand.
/// Messages arrive on the next frame, as the native side's do. Unregistered when destroyed.
class FakeNative {
public:
    static constexpr const char* kClassName = "com.limbfall.test.FakeSdk";
    /// The method names, to set on a controller.
    static constexpr const char* kShowAd = "showAd";
    static constexpr const char* kIsAdReady = "isAdReady";
    static constexpr const char* kLogEvent = "logEvent";
    static constexpr const char* kGetConfig = "getConfig";
    static constexpr const char* kRate = "rate";
    static constexpr const char* kVibrate = "vibrate";
    static constexpr const char* kIconBox = "iconBox";

    /// `objectName` is where the messages go.
    explicit FakeNative(std::string className = kClassName, std::string objectName = "AdController");
    ~FakeNative();
    FakeNative(const FakeNative&) = delete;
    FakeNative& operator=(const FakeNative&) = delete;

    const std::string& className() const { return className_; }

    /// Every call so far as "method(arg,arg)", strings as they are, integers in decimal.
    const std::vector<std::string>& calls() const { return calls_; }
    int Count(std::string_view method) const;
    void ClearCalls() { calls_.clear(); }
    /// Number of times the class was bound.
    int binds() const { return binds_; }

    /// What isAdReady answers for `scene`.
    void ready(const std::string& scene, bool value) { ready_[scene] = value; }
    /// What the online-parameter method answers.
    void onlineValue(std::string value) { onlineValue_ = std::move(value); }

    /// Sends afterAd with {"scene":scene,"status":status}.
    void SendAfterAd(const std::string& scene, const std::string& status);
    /// Sends afterAd with any text.
    void SendAfterAdText(const std::string& text);
    void SendOnAdReady(const std::string& scene);
    void SendConfigured(const std::string& json);

private:
    void Record(std::string_view method, const std::vector<lf::NativeArg>& args);

    std::string className_;
    std::string objectName_;
    std::vector<std::string> calls_;
    std::map<std::string, bool> ready_;
    std::string onlineValue_;
    int binds_ = 0;
};

}  // namespace lftest
