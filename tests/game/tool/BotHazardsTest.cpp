// What the bot sees of the hazard levels: each saw, crusher, spike bed and barrel is one target
// however many colliders it has; the bouncer is a tool, dropped onto when something lethal hangs
// over it.
#include <gtest/gtest.h>

#include <string>

#include "game/tool/BotPlanner.h"
#include "game/tool/BotSight.h"
#include "tests/support/Harness.h"

namespace {

TEST(BotSightHazards, EachDeviceIsOneTargetAndTheBouncerATool) {
    struct Case {
        int level;
        const char* name;  ///< a target the bot must see
        int devices;       ///< lethal devices in the level
        float minWidth;    ///< of that target's box, meters
    } cases[] = {
        {21, "Blade", 1, 0.65f},             // the saw's disc
        {22, "Head", 1, 0.85f},              // the crusher's block
        {23, "SpikeFloor", 1, 1.0f},         // two dozen spikes, one bed
        {24, "CeilingSpikesLeft", 2, 1.0f},  // two beds side by side; the bouncer under them is not a target
        {25, "Barrel2", 5, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // A fresh player at that level, as the bot's runs start.
        lftest::TempDir data;
        data.Write("UserStorageInfo.json", "{\"lv\": " + std::to_string(c.level) + "}");
        lftest::GameHarness::Options o;
        o.scene = "Main";
        o.dataDir = data.path();
        lftest::GameHarness h(o);
        h.StepSeconds(2.0);
        BotSight sight;
        ASSERT_TRUE(sight.Look());
        int devices = 0, launches = 0;
        bool seen = false;
        for (const auto& hz : sight.hazards()) {
            if (hz.kind == BotSight::Hazard::Kind::Launch) {
                EXPECT_EQ(hz.name, "Zone");
                ++launches;
            }
            if (hz.kind != BotSight::Hazard::Kind::Device) continue;
            EXPECT_NE(hz.name, "Zone") << "the bouncer hurts no one";
            ++devices;
            if (hz.name == c.name) {
                seen = true;
                EXPECT_GE(hz.box.max.x - hz.box.min.x, c.minWidth);
            }
        }
        EXPECT_TRUE(seen);
        EXPECT_EQ(devices, c.devices);
        EXPECT_EQ(launches, c.level == 24 ? 1 : 0);
        // Over the bouncer hang spikes: among the moves, drops onto it from high up.
        int drops = 0;
        for (const BotMove& m : BotPlanner::Candidates(sight, 0))
            if (m.key.rfind("launch:", 0) == 0) {
                ++drops;
                EXPECT_TRUE(m.drop);
                EXPECT_GT(m.approach.y, 2.0f);
            }
        EXPECT_EQ(drops > 0, c.level == 24);
    }
}

}  // namespace
