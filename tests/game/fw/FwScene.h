// The start scene booted headless over a content folder that adds the framework fixtures
// (tests/fixtures/fw) under "Fixtures/": small views and dialogs the managers can open by name.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "tests/support/Harness.h"

namespace fwtest {

class FwScene : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        content_ = std::make_unique<lftest::TempDir>();
        for (const auto& e : fs::directory_iterator(lftest::ContentDir()))
            fs::create_directory_symlink(e.path(), content_->path() / e.path().filename());
        fs::create_directory_symlink(fs::path(LF_FIXTURES_DIR) / "fw", content_->path() / "Fixtures");
        lftest::GameHarness::Options o;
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
