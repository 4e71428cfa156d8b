// The start scene (or a fixture scene) booted headless over a content folder that adds the
// framework fixtures (tests/fixtures/fw) under "Fixtures/": small views and dialogs the managers
// can open by name, and under "Scenes/" the scene FwLook, which shows every framework layer at
// once for a screenshot.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "tests/support/Harness.h"

namespace fwtest {

class FwScene : public ::testing::Test {
protected:
    void SetUp() override { Boot("Main"); }
    /// Boots `scene` from the game's scenes or the fixture scenes.
    void Boot(const std::string& scene) {
        harness_.reset();
        lftest::GameHarness::Options o;
        o.scene = scene;
        o.fixtures = std::filesystem::path(LF_FIXTURES_DIR) / "fw";
        harness_ = std::make_unique<lftest::GameHarness>(o);
    }
    void TearDown() override { harness_.reset(); }

    lftest::GameHarness& h() { return *harness_; }
    /// Runs whole frames of 1/60 s until `seconds` of real time have passed.
    void Step(double seconds) { harness_->StepSeconds(seconds); }

private:
    std::unique_ptr<lftest::GameHarness> harness_;
};

inline bool Alive(const lf::Ref<lf::GameObject>& r) {
    return r.get() != nullptr && !r->destroying();
}

}  // namespace fwtest
