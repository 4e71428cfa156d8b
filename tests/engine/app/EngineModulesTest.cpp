#include <gtest/gtest.h>

#include "engine/app/Engine.h"

namespace lf::test {
namespace {

template <int Order>
struct CountingModule : EngineModule {
    int begins = 0, ends = 0;
    int order() const override { return Order; }
    void BeginFrame() override { ++begins; }
    void EndFrame() override { ++ends; }
};
using Early = CountingModule<-50>;
using After = CountingModule<10>;
using Last = CountingModule<20>;

// Creates a module that sorts before it from inside the module pass, as a message handler
// playing the first sound of a run does.
struct Spawner : CountingModule<0> {
    void BeginFrame() override {
        CountingModule<0>::BeginFrame();
        Engine::Current()->Module<Early>();
    }
};

TEST(EngineModules, ModuleCreatedDuringTheModulePassJoinsFromTheNextFrame) {
    Engine engine;
    auto& spawner = engine.Module<Spawner>();
    auto& after = engine.Module<After>();
    auto& last = engine.Module<Last>();
    engine.Frame(1.0 / 60.0);
    // Every module that existed ran once; none twice, none skipped.
    EXPECT_EQ(spawner.begins, 1);
    EXPECT_EQ(after.begins, 1);
    EXPECT_EQ(last.begins, 1);
    Early* early = engine.FindModule<Early>();
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(early->begins, 0);
    EXPECT_EQ(early->ends, 1);
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(early->begins, 1);
    EXPECT_EQ(last.begins, 2);
}

}  // namespace
}  // namespace lf::test
