// How the game levels feel under a finger: random flicks never throw the character out of the
// room or strand it out of reach, a still pointer holds the body still, a character that does
// leave the room restarts the level, landings ignore props the character carries, posing forces
// never hold a released character up, and the pull line lives only as long as the drag.
#include <algorithm>

#include "engine/core/Layers.h"
#include "engine/physics/ConstantForce.h"
#include "engine/render/LineRenderer.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "tests/game/gameplay/Flicks.h"
#include "tests/game/gameplay/GameplayScene.h"

namespace gameplaytest {
namespace {

class Feel : public GameplayScene {
protected:
    /// Lets the level start (past the first second, when contacts do not count yet).
    void BootLevel(const std::string& level) {
        Boot(level);
        h().StepSeconds(1.2);
    }
    LevelRoot& root() { return *LevelRoot::I; }
    bool ToastShows(const std::string& text) {
        for (lf::Text* t : h().scene().FindObjectsOfType<lf::Text>())
            if (t->text() == text && t->gameObject().activeInHierarchy()) return true;
        return false;
    }
};

const char* const kLevels[] = {"Levels/Level1", "Levels/Level2", "Levels/Level3"};

class FeelFlicks : public Feel, public ::testing::WithParamInterface<int> {};

// 1,000 flicks of random parts in random directions at up to a fast swipe's speed, each driven
// from where the previous one left the character (seeded: every run plays the same flicks).
TEST_P(FeelFlicks, ThousandRandomFlicksNeitherThrowTheCharacterOutNorLeaveItOutOfReach) {
    const int level = GetParam();
    BootLevel(kLevels[level - 1]);
    ASSERT_NE(root().content->GetChild(0)->gameObject().GetComponent<LevelBounds>(), nullptr)
        << "the level has no bounds to judge by";
    flicks::Runner runner(h().engine(), root(), 1000u + uint32_t(level));
    flicks::Tally t = runner.Run(1000);
    EXPECT_EQ(t.flicks, 1000);
    EXPECT_EQ(t.outOfBounds, 0);
    EXPECT_EQ(t.stuck, 0);
    EXPECT_EQ(h().log().CountContaining("restarting it"), 0);
    RecordProperty("unsettled", t.unsettled);
    RecordProperty("missed", t.missed);
}
INSTANTIATE_TEST_SUITE_P(Levels, FeelFlicks, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return "Level" + std::to_string(i.param);
                         });

TEST_F(Feel, AStillPointerAfterADragHoldsTheHandleAndTheBodyStill) {
    struct Case {
        const char* level;
        const char* part;
        glm::vec3 to;  // where the pointer is dragged, on the wall
    };
    const Case cases[] = {
        {"Levels/Level1", kHead, {-0.3f, 2.6f, 0.0f}},
        {"Levels/Level1", "Model/Bip001 Pelvis", {0.8f, 1.8f, 0.0f}},
        {"Levels/Level2", kHead, {0.2f, 2.4f, 0.0f}},
        {"Levels/Level3", kHead, {-0.4f, 2.2f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.level) + " " + c.part);
        BootLevel(c.level);
        Human& human = Character();
        lf::Transform& part = Bone(human, c.part);
        lftest::DragBot bot = Bot();
        bot.Press(part.position());
        ASSERT_TRUE(root().isDragging());
        bot.MoveOver(c.to, 30);
        bot.Hold(20);  // the drag itself is over; from here the finger rests
        const glm::vec3 start = root().handle->position();
        float drift = 0.0f;
        const lf::Camera& camera = *root().camera;
        for (int f = 0; f < 120; ++f) {
            bot.Hold(1);
            drift = std::max(drift, glm::length(root().handle->position() - start));
            const glm::vec3 s = camera.WorldToScreenPoint(part.position());
            ASSERT_TRUE(s.x >= 0 && s.y >= 0 && s.x <= camera.pixelWidth() && s.y <= camera.pixelHeight())
                << "the dragged part left the screen";
        }
        EXPECT_LT(drift, 0.02f);
        EXPECT_LT(glm::length(part.position() - start), 0.6f);  // the body hangs on the handle
        bot.Release();
        TearDown();
    }
}

TEST_F(Feel, ACharacterOutOfTheRoomRestartsTheLevelWithAToastAndNeverWinsIt) {
    BootLevel("Levels/Level1");
    Human& human = Character();
    lf::GameObject* before = &root().content->GetChild(0)->gameObject();
    human.transform().position(human.transform().position() +
                               glm::vec3(0.0f, -8.0f, -4.0f));  // past the floor
    h().StepFrames(2);
    EXPECT_EQ(h().log().CountContaining("left level 'Level1(Clone)'"), 1);
    EXPECT_TRUE(ToastShows(LevelRoot::kOutOfBoundsMessage));
    h().StepSeconds(0.3);
    ASSERT_EQ(root().content->childCount(), 1);
    EXPECT_NE(&root().content->GetChild(0)->gameObject(), before);  // a fresh instance of the level
    Human& again = Character();
    EXPECT_TRUE(again.status);
    const auto* bounds = root().content->GetChild(0)->gameObject().GetComponent<LevelBounds>();
    ASSERT_NE(bounds, nullptr);
    EXPECT_TRUE(bounds->Contains(flicks::PelvisOf(again)->position()));
    h().StepSeconds(3.0);
    EXPECT_EQ(GameManager::I->lv(), 1);
    EXPECT_EQ(h().log().CountContaining("scene:completeLevel"), 0);
    EXPECT_EQ(h().log().CountContaining("restarting it"), 1);
}

TEST_F(Feel, TheLandingRayLooksThroughTheKnifeTheCharacterCarries) {
    BootLevel("Levels/Level1");
    Human& human = Character();
    lf::GameObject& knife = *h().scene().Find("HandKnife");
    EXPECT_EQ(knife.layer(), lf::Layers::kIgnoreRaycast);
    lf::Time::timeScale(0.0f);  // no physics steps: everything stays where it is put
    human.transform().position(human.transform().position() + glm::vec3(0.0f, 3.0f, 0.0f));
    knife.transform().position(human.rayBody->position() + glm::vec3(0.0f, -0.4f, 0.0f));
    human.IsHang(true);
    human.IsHang(false);
    h().StepFrames(3);
    EXPECT_TRUE(human.isWaitFall);      // the knife under it is no ground
    knife.layer(lf::Layers::kDefault);  // the same knife as a loose prop would be ground
    h().StepFrames(1);
    EXPECT_FALSE(human.isWaitFall);
    lf::Time::timeScale(1.0f);
}

TEST_F(Feel, PosingForcesNeverHoldAReleasedCharacterUpButStayWhileItIsHeld) {
    // Released at rest with the landing ray already on the floor below, or above it.
    const float lifts[] = {0.45f, 0.6f, 1.0f};
    for (float lift : lifts) {
        SCOPED_TRACE(lift);
        BootLevel("Levels/Level1");
        Human& human = Character();
        std::vector<glm::vec3> posed;
        for (auto& f : human.constantForces) posed.push_back(f->force());
        lf::Transform& pelvis = *flicks::PelvisOf(human);
        const float standing = pelvis.position().y;
        lftest::DragBot bot = Bot();
        bot.Press(Bone(human, kHead).position());
        bot.MoveOver(Bone(human, kHead).position() + glm::vec3(0.0f, lift, 0.0f), 20);
        bot.Hold(90);
        for (size_t i = 0; i < posed.size(); ++i) EXPECT_EQ(human.constantForces[i]->force(), posed[i]);
        const float released = pelvis.position().y;
        ASSERT_GT(released, standing + 0.3f);
        bot.Release();
        // Free fall to the standing height takes sqrt(2 d / g); allow a little for the legs.
        const float fall = std::sqrt(2.0f * (released - standing) / 9.81f);
        h().StepSeconds(fall + 0.15f);
        EXPECT_LT(pelvis.position().y, standing + 0.12f) << "released at " << released;
        // From the highest lift the landing rebounds (pelvis 10 cm over standing a second after
        // the release) and the support under the landing ray scales the forces for a moment.
        h().StepSeconds(1.5);
        EXPECT_FALSE(human.isWaitFall);
        for (size_t i = 0; i < posed.size(); ++i) EXPECT_EQ(human.constantForces[i]->force(), posed[i]);
        TearDown();
    }
}

TEST_F(Feel, ThePullLineShowsOnlyWhileADragIsHeld) {
    enum class End { Release, Restart, NextLevel };
    for (End end : {End::Release, End::Restart, End::NextLevel}) {
        SCOPED_TRACE(int(end));
        BootLevel("Levels/Level1");
        lf::LineRenderer& line = *root().lineRenderer;
        EXPECT_FALSE(line.enabled());
        lftest::DragBot bot = Bot();
        bot.Press(Bone(Character(), kHead).position());
        bot.MoveOver({0.0f, 1.6f, 0.0f}, 10);
        EXPECT_TRUE(line.enabled());
        EXPECT_LT(glm::length(line.GetPosition(1) - root().handle->position()), 1e-4f);
        if (end == End::Release) {
            bot.Release();
        } else {
            if (end == End::NextLevel) {
                root().levelPrefabList.push_back(
                    lf::Ref<lf::GameObject>(lf::Resources::LoadPrefab("Levels/Level2")));
                GameManager::I->lv(2);
            }
            root().Init();
            h().StepSeconds(0.3);
            bot.Release();
        }
        EXPECT_FALSE(line.enabled());
        EXPECT_FALSE(root().handle->gameObject().activeSelf());
        EXPECT_FALSE(root().isDragging());
        EXPECT_TRUE(root().virtualCamera->follow);  // the camera follows the level again
        TearDown();
    }
}

}  // namespace
}  // namespace gameplaytest
