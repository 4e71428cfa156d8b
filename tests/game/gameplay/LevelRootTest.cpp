// The level container: template choice, loading errors, the camera shake, completing a level
// once, and the drag step's press, hold and release rules.
#include "engine/core/Layers.h"
#include "engine/input/InputModule.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rig/Animator.h"
#include "engine/rig/NoiseStage.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/fw/Fw.h"
#include "game/gameplay/Drag.h"
#include "game/gameplay/Force.h"
#include "tests/game/gameplay/GameplayScene.h"

namespace gameplaytest {
namespace {

// Boots a level through the shared scene fixture, steps simulated time or injects touches, and
// then checks the state left in LevelRoot, the log and the saved level number. The first group
// drives Init, CameraShake and Check directly; Init returns a task, so frames must be stepped
// before its result can be read. The second group presses, moves and releases through a drag bot
// or the raw input module, then reads the shared joint, handle and dragHit along with the
// character's isHang flag. Order matters there: walls, props, drag targets and covers have to be
// in place before the input that is meant to meet them.
class LevelContainer : public GameplayScene {};

TEST_F(LevelContainer, LevelNumbersPastTheLastTemplateWrapAroundAndLevelsStartStill) {
    Boot("Levels/Level1");
    LevelRoot::I->levelPrefabList = {lf::Ref<lf::GameObject>(lf::Resources::LoadPrefab("Levels/Level1")),
                                     lf::Ref<lf::GameObject>(lf::Resources::LoadPrefab("Levels/Level2")),
                                     lf::Ref<lf::GameObject>(lf::Resources::LoadPrefab("Levels/Level3"))};
    // With three templates the level number maps to (lv - 1) % 3: level 4 gives index 0 (Level1),
    // level 6 gives index 2 (Level3) and level 2 gives index 1 (Level2).
    for (auto [lv, name] : {std::pair{4, "Level1(Clone)"}, {6, "Level3(Clone)"}, {2, "Level2(Clone)"}}) {
        // Non-zero gains are planted before each load, so the zeros checked afterwards can only
        // come from loading the level.
        LevelRoot::I->noiseProfile->amplitudeGain = 7.0f;
        LevelRoot::I->noiseProfile->frequencyGain = 3.0f;
        GameManager::I->lv(lv);
        lf::Task t = LevelRoot::I->Init();
        h().StepSeconds(0.2);
        ASSERT_TRUE(t.done());
        // A single child after repeated loads shows that the previous level instance is gone, not
        // stacked under the new one.
        EXPECT_EQ(LevelRoot::I->content->childCount(), 1);
        EXPECT_EQ(LevelRoot::I->content->GetChild(0)->gameObject().name(), name);
        EXPECT_EQ(LevelRoot::I->noiseProfile->amplitudeGain, 0.0f);
        EXPECT_EQ(LevelRoot::I->noiseProfile->frequencyGain, 0.0f);
    }
}

TEST_F(LevelContainer, ATemplateWithoutAVirtualCameraFailsItsLoadNamingIt) {
    Boot("Fixtures/Levels/BladeFixture");
    // The list is swapped after Boot has loaded a good level, so the failure belongs to the Init
    // call below alone.
    LevelRoot::I->levelPrefabList = {
        lf::Ref<lf::GameObject>(lf::Resources::LoadPrefab("Fixtures/Levels/NoCamera"))};
    lf::Task t = LevelRoot::I->Init();
    h().StepSeconds(0.2);
    EXPECT_TRUE(t.failed());
    EXPECT_EQ(h().log().Count("Level template 'NoCamera' has no virtual camera"), 1);
}

TEST_F(LevelContainer, ShakesEndOnTheirOwnTimerAndAnEarlierTimerEndsALaterShake) {
    Boot("Fixtures/Levels/BladeFixture");
    lf::NoiseStage& noise = *LevelRoot::I->noiseProfile;
    LevelRoot::I->CameraShake(0.4f, 10.0f, 2.0f);
    EXPECT_EQ(noise.amplitudeGain, 10.0f);
    EXPECT_EQ(noise.frequencyGain, 2.0f);
    h().StepSeconds(0.3);
    LevelRoot::I->CameraShake(0.4f, 5.0f, 1.0f);
    EXPECT_EQ(noise.amplitudeGain, 5.0f);
    // 0.3 + 0.15 = 0.45 s is past the first shake's end at 0.4 s but well before the second's own
    // end at 0.3 + 0.4 = 0.7 s.
    h().StepSeconds(0.15);  // the first timer ends the second shake early
    EXPECT_EQ(noise.amplitudeGain, 0.0f);
    EXPECT_EQ(noise.frequencyGain, 0.0f);
}

TEST_F(LevelContainer, ALevelCompletesOnceEvenWhenItsCheckPassesTwice) {
    Boot("Fixtures/Levels/BladeFixture");
    h().StepSeconds(1.1);
    Character().isProtect = false;
    Character().Death();
    h().StepSeconds(2.1);  // the death's own check completes the level; the level ad is showing
    EXPECT_EQ(ViewManager::I->curName(), "GameView(Clone)");
    LevelRoot::I->Check();  // a second character's check in the same window
    LevelRoot::I->Check();
    EXPECT_EQ(h().log().CountContaining("scene:completeLevel"), 1);
    // Level 1 advances to 2 and stays there; a repeated completion would have moved it further.
    EXPECT_EQ(GameManager::I->lv(), 2);
}

class DragStep : public GameplayScene {
protected:
    void SetUp() override { Boot("Fixtures/Levels/BladeFixture"); }
};

TEST_F(DragStep, APressWithoutAWallMakesNoJointButTheReleaseStillLetsTheCharacterFall) {
    Human& human = Character();
    // On this layer the wall is missed by the press ray, while the character in front of it can
    // still be hit.
    h().scene().Find("WallBack")->layer(lf::Layers::kIgnoreRaycast);
    lftest::DragBot bot = Bot();
    bot.Press(Bone(human, kHead).position());
    EXPECT_FALSE(LevelRoot::I->joint);
    EXPECT_TRUE(human.isHang);
    // The press still picked the part: it is what the release lets go of.
    ASSERT_TRUE(LevelRoot::I->dragHit.collider);
    EXPECT_EQ(LevelRoot::I->dragHit.gameObject->GetComponentInParent<Human>(), &human);
    EXPECT_EQ(human.animator->currentState(), "fail");
    bot.Release();
    EXPECT_FALSE(human.isHang);
    EXPECT_EQ(h().log().Count("被选中False"), 1);
    EXPECT_EQ(h().log().Count("关闭人物恒力"), 1);  // it started to fall (and landed at once)
}

TEST_F(DragStep, TheHandleStaysWhereItWasOnHoldFramesOverNoWall) {
    Human& human = Character();
    lftest::DragBot bot = Bot();
    bot.Press(Bone(human, kHead).position());
    bot.MoveOver({0.0f, 1.5f, 0.0f}, 10);
    // Taken while the wall still answers the ray; the later moves aim at a different point, so a
    // handle that followed them would no longer match.
    glm::vec3 last = LevelRoot::I->handle->position();
    h().scene().Find("WallBack")->layer(lf::Layers::kIgnoreRaycast);
    bot.MoveOver({0.5f, 2.0f, 0.0f}, 10);
    EXPECT_EQ(LevelRoot::I->handle->position(), last);
    EXPECT_TRUE(LevelRoot::I->joint);
    bot.Release();
}

TEST_F(DragStep, ADragTargetPullsTheTargetsBodyAnchoredInItsOwnSpace) {
    Human& human = Character();
    lf::Transform& head = Bone(human, kHead);
    lf::Transform& pelvis = Bone(human, "Model/Bip001 Pelvis");
    // Every draggable part gets the same target, so the result does not depend on which collider
    // the press hits first.
    for (Drag* d : human.GetComponentsInChildren<Drag>()) d->target = lf::Ref<lf::Transform>(pelvis);
    lf::Time::timeScale(0.0f);  // no physics step: the pelvis stays where the press saw it
    lftest::DragBot bot = Bot();
    bot.Press(head.position());
    lf::Time::timeScale(1.0f);
    ASSERT_TRUE(LevelRoot::I->joint);
    EXPECT_EQ(LevelRoot::I->joint->connectedBody().get(), pelvis.GetComponent<lf::Rigidbody>());
    glm::vec3 grabbed = LevelRoot::I->dragHit.point;
    glm::vec3 handle = LevelRoot::I->handle->position();
    // The anchor lies a tenth of the way from the grabbed point to the handle: a grab at z = -0.2
    // with the handle at z = 0 would give z = -0.18.
    glm::vec3 anchorWorld = grabbed + 0.1f * (handle - grabbed);
    glm::vec3 stored = LevelRoot::I->joint->connectedAnchor();
    EXPECT_LT(glm::length(stored - pelvis.InverseTransformPoint(anchorWorld)), 1e-4f);
    // If the pelvis itself had been hit, the connected body would match even with the target
    // ignored.
    EXPECT_NE(&LevelRoot::I->dragHit.collider->gameObject(), &pelvis.gameObject());  // another part was hit
    EXPECT_FLOAT_EQ(LevelRoot::I->joint->spring(), 2000.0f);
    EXPECT_FLOAT_EQ(LevelRoot::I->joint->maxDistance(), 0.05f);
}

TEST_F(DragStep, AForceObjectAnywhereInTheHitsSpinsAndMakesNoJoint) {
    Human& human = Character();
    lf::Transform& head = Bone(human, kHead);
    // A spinning prop right behind the head, between it and the wall.
    lf::GameObject& prop = h().scene().CreateGameObject("Prop", LevelRoot::I->content.get());
    prop.transform().position(head.position() + glm::vec3(0.0f, 0.0f, 0.25f));
    // Without gravity the prop stays behind the head during the frame stepped before the press.
    prop.AddComponent<lf::Rigidbody>().useGravity(false);
    prop.AddComponent<lf::BoxCollider>();
    prop.AddComponent<Force>();
    h().StepFrames(1);
    lftest::DragBot bot = Bot();
    bot.Press(head.position());
    EXPECT_FALSE(LevelRoot::I->joint);
    EXPECT_FALSE(LevelRoot::I->handle->gameObject().activeSelf());
    glm::vec3 w = prop.GetComponent<lf::Rigidbody>()->angularVelocity();
    // The spin is about the x axis: 38 to 42 is accepted there, while y must stay within 0.001 of
    // zero.
    EXPECT_NEAR(w.x, 40.0f, 2.0f);
    EXPECT_NEAR(w.y, 0.0f, 1e-3);
    EXPECT_EQ(h().log().Count("Prop"), 1);
    EXPECT_TRUE(human.isHang);  // the part in front was still pressed
}

TEST_F(DragStep, ATouchOverTheUiIsLeftToTheUiEntirely) {
    Human& human = Character();
    lf::GameObject& cover = lf::GameObject::CreateUI("Cover", &Fw::canvas->transform());
    auto& rt = static_cast<lf::RectTransform&>(cover.transform());
    // Anchors from 0 to 1 with zero offsets stretch the cover over its whole parent, so it lies
    // over the head wherever that projects.
    rt.anchorMin({0, 0});
    rt.anchorMax({1, 1});
    rt.offsetMin({0, 0});
    rt.offsetMax({0, 0});
    cover.AddComponent<lf::Image>().color(lf::Color(0, 0, 0, 0.01f));
    h().StepFrames(1);
    lftest::DragBot bot = Bot();
    glm::vec2 at = bot.ScreenOf(Bone(human, kHead).position());
    h().engine().Module<lf::InputModule>().PressTouch(0, at);
    h().StepFrames(2);
    EXPECT_FALSE(human.isHang);
    EXPECT_FALSE(LevelRoot::I->joint);
    lf::Object::DestroyImmediate(&cover);
    // The finger is lifted and a frame stepped so that the next touch counts as a new press; the
    // same screen point then picks the character, which shows that only the cover had held the
    // first touch back.
    h().engine().Module<lf::InputModule>().ReleaseTouch(0, at);
    h().StepFrames(1);
    h().engine().Module<lf::InputModule>().PressTouch(0, at);
    h().StepFrames(1);
    EXPECT_TRUE(human.isHang);
}

}  // namespace
}  // namespace gameplaytest
