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
        namespace fs = std::filesystem;
        harness_.reset();
        content_ = std::make_unique<lftest::TempDir>();
        const fs::path game = lftest::ContentDir(), fixtures = fs::path(LF_FIXTURES_DIR) / "fw";
        for (const auto& e : fs::directory_iterator(game))
            if (e.path().filename() != "Scenes")
                fs::create_directory_symlink(e.path(), content_->path() / e.path().filename());
        fs::create_directory_symlink(fixtures, content_->path() / "Fixtures");
        fs::create_directory(content_->path() / "Scenes");
        for (const fs::path& dir : {game / "Scenes", fixtures / "Scenes"})
            for (const auto& e : fs::directory_iterator(dir))
                fs::create_symlink(e.path(), content_->path() / "Scenes" / e.path().filename());
        lftest::GameHarness::Options o;
        o.scene = scene;
        o.contentDir = content_->path().string();
        harness_ = std::make_unique<lftest::GameHarness>(o);
    }
    void TearDown() override {
        harness_.reset();
        lf::Resources::SetContentRoot(lftest::ContentDir());
        content_.reset();
    }

    lftest::GameHarness& h() { return *harness_; }
    /// Runs whole frames of 1/60 s until `seconds` of real time have passed.
    void Step(double seconds) { harness_->StepSeconds(seconds); }

private:
    std::unique_ptr<lftest::TempDir> content_;
    std::unique_ptr<lftest::GameHarness> harness_;
};

inline bool Alive(const lf::Ref<lf::GameObject>& r) {
    return r.get() != nullptr && !r->destroying();
}

}  // namespace fwtest
