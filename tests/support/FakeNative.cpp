/*
 * Registers handlers with the native bridge that note each call as text and give answers the test
 * has set. Calls come in through the bridge and end up in one list, which Count searches by method
 * name. In the other direction, the Send methods post text to the object named at construction.
 * The handlers keep a raw pointer to this object, so it must outlive its registration.
 */
#include "tests/support/FakeNative.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace lftest {

FakeNative::FakeNative(std::string className, std::string objectName)
    : className_(std::move(className)), objectName_(std::move(objectName)) {
    using lf::NativeArg;
    using lf::NativeValue;
    // The captured name pointer stays valid because the names are string constants. The empty
    // NativeValue is the answer for methods that have nothing to report.
    auto recordOnly = [this](const char* method) {
        lf::NativeBridge::Register(className_, method, [this, method](const std::vector<NativeArg>& a) {
            Record(method, a);
            return NativeValue();
        });
    };
    for (const char* m : {kShowAd, kLogEvent, kRate, kVibrate, kIconBox}) recordOnly(m);
    lf::NativeBridge::Register(className_, kIsAdReady, [this](const std::vector<NativeArg>& a) {
        Record(kIsAdReady, a);
        const auto* scene = a.empty() ? nullptr : std::get_if<std::string>(&a[0]);
        // A missing or non-string first argument is treated like an unknown scene and answers
        // false. Using find keeps a query from adding entries to the map.
        auto it = scene ? ready_.find(*scene) : ready_.end();
        return NativeValue(it != ready_.end() && it->second);
    });
    lf::NativeBridge::Register(className_, kGetConfig, [this](const std::vector<NativeArg>& a) {
        Record(kGetConfig, a);
        return NativeValue(onlineValue_);
    });
    lf::NativeBridge::OnBind(className_, [this] { ++binds_; });
}

// Unregistering comes first, while the members that the handlers use still exist.
FakeNative::~FakeNative() {
    lf::NativeBridge::Unregister(className_);
}

int FakeNative::Count(std::string_view method) const {
    // The bracket makes the name match whole: "rate(" does not count a call recorded as
    // "rateApp(1)".
    std::string prefix = std::string(method) + "(";
    return int(std::count_if(calls_.begin(), calls_.end(),
                             [&](const std::string& c) { return c.starts_with(prefix); }));
}

// A string "home" and the integer 3 passed to showAd become "showAd(home,3)". Commas inside
// strings are not escaped, and an argument that is neither a string nor an int32_t makes std::get
// throw.
void FakeNative::Record(std::string_view method, const std::vector<lf::NativeArg>& args) {
    std::string text = std::string(method) + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) text += ",";
        if (const auto* s = std::get_if<std::string>(&args[i]))
            text += *s;
        else
            text += std::to_string(std::get<int32_t>(args[i]));
    }
    calls_.push_back(text + ")");
}

void FakeNative::SendAfterAd(const std::string& scene, const std::string& status) {
    SendAfterAdText(nlohmann::json{{"scene", scene}, {"status", status}}.dump());
}

// The text goes out unparsed, so a test can also send malformed JSON.
void FakeNative::SendAfterAdText(const std::string& text) {
    lf::NativeBridge::SendMessage(objectName_, "afterAd", text);
}

void FakeNative::SendOnAdReady(const std::string& scene) {
    lf::NativeBridge::SendMessage(objectName_, "onAdReady", scene);
}

void FakeNative::SendConfigured(const std::string& json) {
    lf::NativeBridge::SendMessage(objectName_, "OnGetConfigured", json);
}

}  // namespace lftest
