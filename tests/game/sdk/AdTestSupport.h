#pragma once

// Shared set-up of the ad tests: a bare engine that delivers native messages, a fake native
// SDK class, captured log lines, and controllers built from small templates.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/platform/NativeBridge.h"
#include "game/sdk/AdController.h"
#include "tests/support/FakeNative.h"
#include "tests/support/Harness.h"

namespace adtest {

using lftest::FakeNative;

/// Counts how often each callback of one ad request ran.
struct Outcome {
    int succ = 0, fail = 0, error = 0;
    AdAction Succ() {
        return [this] { ++succ; };
    }
    AdAction Fail() {
        return [this] { ++fail; };
    }
    AdAction Error() {
        return [this] { ++error; };
    }
    std::string Text() const {
        return std::to_string(succ) + "/" + std::to_string(fail) + "/" + std::to_string(error);
    }
};

class AdFixture : public ::testing::Test {
protected:
    AdFixture() {
        lftest::ResetStatics();
        lf::Log::SetConsole(false);
        engine.Module<lf::NativeMessageModule>();
    }
    ~AdFixture() override { lf::Log::SetConsole(true); }

    /// Instantiates a template from JSON text (kept alive by the fixture).
    lf::GameObject& Spawn(const std::string& json) {
        auto prefab = std::make_shared<lf::PrefabAsset>();
        lf::PrefabReader::ReadPrefab(lf::Json::parse(json), "test.prefab.json", *prefab);
        prefabs.push_back(prefab);
        return lf::Instantiate(*prefab->root());
    }
    /// A controller wired to the fake SDK class; `extra` adds or replaces fields (JSON members).
    AdController& SpawnController(bool loadAd, const std::string& extra = "") {
        std::string fields = std::string(R"("type": "AdController", "loadAd": )") +
                             (loadAd ? "true" : "false") + R"(, "AndroidClassName": ")" + fake.className() +
                             R"(", "AndroidShowAd": "showAd",
            "AndroidIsAdReady": "isAdReady", "AndroidEventFunc": "logEvent", "AndroidGetConfig": "getConfig",
            "AndroidRateFunc": "rate", "AndroidVibrateFunc": "vibrate", "AndroidIconBox": "iconBox")";
        lf::Json component = lf::Json::parse("{" + fields + "}");
        if (!extra.empty()) component.update(lf::Json::parse("{" + extra + "}"));
        lf::Json prefab = {{"name", "AdController"}, {"components", lf::Json::array({component})}};
        return *Spawn(prefab.dump()).GetComponent<AdController>();
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60);
    }

    lf::Engine engine;
    FakeNative fake;
    lf::Log::Capture log;
    std::vector<std::shared_ptr<lf::PrefabAsset>> prefabs;
};

}  // namespace adtest
