// The content check (`limbfall --check-content`): a table of small broken levels, each rejected
// with its file and JSON path, a level with two faults listing both, a level that does not load
// reported with the loader's error, the command line's output and exit status, and the shipped
// content.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>

#include "engine/assets/ContentError.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "game/tool/ContentCheck.h"
#include "tests/support/Harness.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(LF_FIXTURES_DIR) / "levelcheck";

std::string Lines(const std::vector<ContentCheckFault>& faults) {
    std::string s;
    for (auto& f : faults) s += f.Line() + "\n";
    return s;
}

// The game's content with the fixtures mounted as "Fixtures/".
class ContentChecks : public ::testing::Test {
protected:
    void SetUp() override {
        lftest::ResetStatics();
        lf::Log::SetConsole(false);
        lftest::OverlayContent(lftest::ContentDir(), kFixtures, overlay.path());
        lf::Resources::SetContentRoot(overlay.path());
    }
    void TearDown() override {
        lf::Resources::SetContentRoot(lftest::ContentDir());
        lf::Log::SetConsole(true);
    }
    static std::vector<ContentCheckFault> CheckFixture(const std::string& name) {
        ContentCheck check;
        check.CheckLevel("Fixtures/Levels/" + name);
        return check.faults();
    }
    lftest::TempDir overlay;
};

// The fixture every broken one is made from: a room enclosed by walls, floor and ceiling, with a
// crate, a character and a bound knife in the rays' way (hits on them do not count).
TEST_F(ContentChecks, TheSoundFixturePassesEveryRule) {
    auto faults = CheckFixture("Good");
    EXPECT_TRUE(faults.empty()) << Lines(faults);
}

TEST_F(ContentChecks, EachBrokenFixtureIsRejectedWithItsFileAndPath) {
    struct Case {
        const char* fixture;
        const char* path;
        const char* says;
    };
    const Case cases[] = {
        {"NoCamera", "", "no virtual camera"},
        {"NoGround", "", "no floor (an object named \"Stage_Ground\")"},
        {"NoWall", "", "no wall (an object whose name begins with \"Wall\")"},
        {"NoPixelModel", "/children/9/overrides/0/fields/HumanSelect/newModel", "has no pixel model"},
        {"BadKnifeBone", "/children/10/components/3/bindBoneName",
         "no bone \"Bip001 R Hand\" on Character (KnifeCricleBoneBind)"},
        {"BadWeldBone", "/components/1/humanBoneCombines/0/boneName2",
         "no bone \"Bip001 Neck\" on Character (HumanBoneCombine)"},
        {"BadCameraBone", "/components/1/cameraFollow/boneName",
         "no bone \"Bip001 Jaw\" on Character (CameraFollow)"},
        {"ShortSkins", "/children/9/overrides/0/fields/Human/skins",
         "(2 entries) lacks catalogue skins 2 \"Lime\", 3 \"Berry\""},
        {"KnifeOnDefault", "/children/10/layer", "is on layer \"Default\""},
        {"GapInWall", "/components/0", "open towards +x: 72 of 216 rays escape"},
        {"CharacterOutside", "/children/9", "character \"Character\" starts outside the LevelBounds box"},
        {"NoBounds", "", "no LevelBounds on the level root"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        auto faults = CheckFixture(c.fixture);
        ASSERT_EQ(faults.size(), 1u) << Lines(faults);
        EXPECT_EQ(faults[0].file, std::string("content/Fixtures/Levels/") + c.fixture + ".prefab.json");
        EXPECT_EQ(faults[0].path, c.path);
        EXPECT_NE(faults[0].message.find(c.says), std::string::npos) << faults[0].message;
    }
}

TEST_F(ContentChecks, EveryFaultOfALevelIsListed) {
    auto faults = CheckFixture("TwoFaults");
    ASSERT_EQ(faults.size(), 2u) << Lines(faults);
    const std::string file = "content/Fixtures/Levels/TwoFaults.prefab.json";
    EXPECT_EQ(faults[0].Line(), file +
                                    ": /children/10/components/3/bindBoneName: no bone \"Bip001 R Hand\" on "
                                    "Character (KnifeCricleBoneBind)");
    EXPECT_EQ(faults[1].Line(), file + ": no floor (an object named \"Stage_Ground\") in the level");
}

TEST_F(ContentChecks, ALevelThatDoesNotLoadIsReportedWithTheLoadersOwnError) {
    auto faults = CheckFixture("DoesNotLoad");
    ASSERT_EQ(faults.size(), 1u) << Lines(faults);
    try {
        lf::Resources::Load<lf::PrefabAsset>("Fixtures/Levels/DoesNotLoad");
        FAIL() << "the fixture loads";
    } catch (const lf::ContentError& e) {
        EXPECT_EQ(faults[0].Line(), e.what());
    }
    EXPECT_EQ(faults[0].path, "/children/10/components/3/breakForse");
}

using lftest::CommandRun;

CommandRun CheckContent(const fs::path& content) {
    return lftest::RunLimbfall("--check-content --content " + content.string());
}

// A content folder of the game's resources with only the given fixture levels in Levels/ and a
// small start scene that lists Levels/Good.
void MakeContent(const fs::path& into, std::initializer_list<const char*> levels) {
    for (const auto& e : fs::directory_iterator(lftest::ContentDir()))
        if (e.path().filename() != "Levels" && e.path().filename() != "Scenes")
            fs::create_directory_symlink(e.path(), into / e.path().filename());
    fs::create_directories(into / "Levels");
    fs::create_directories(into / "Scenes");
    for (const char* l : levels)
        fs::copy_file(kFixtures / "Levels" / (std::string(l) + ".prefab.json"),
                      into / "Levels" / (std::string(l) + ".prefab.json"));
    fs::copy_file(kFixtures / "StartScene" / "Main.scene.json", into / "Scenes" / "Main.scene.json");
}

TEST(ContentCheckCommand, ListsEveryFaultAndExitsWithStatusTwoOrZero) {
    lftest::TempDir broken;
    MakeContent(broken.path(), {"Good", "TwoFaults"});
    CommandRun r = CheckContent(broken.path());
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(
        r.output.find("content/Levels/TwoFaults.prefab.json: /children/10/components/3/bindBoneName: no bone "
                      "\"Bip001 R Hand\" on Character"),
        std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("content/Levels/TwoFaults.prefab.json: no floor"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("2 faults in 2 level templates and 1 scenes"), std::string::npos) << r.output;

    lftest::TempDir clean;
    MakeContent(clean.path(), {"Good"});
    r = CheckContent(clean.path());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("0 faults in 1 level templates and 1 scenes"), std::string::npos) << r.output;
}

// The shipped levels and scenes. Switch on once the shipped levels carry LevelBounds and are
// enclosed, and their bound props are on "Ignore Raycast".
TEST(ShippedContent, PassesTheContentCheck) {
    lftest::ResetStatics();
    lf::Resources::SetContentRoot(lftest::ContentDir());
    lf::Log::SetConsole(false);
    ContentCheck check;
    check.CheckAll();
    lf::Log::SetConsole(true);
    EXPECT_TRUE(check.faults().empty()) << Lines(check.faults());
}

}  // namespace
