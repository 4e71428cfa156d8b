// The character between held, falling and landed; its skins; its protection; the kept model of
// the art set.
#include "engine/physics/Collider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/rig/Animator.h"
#include "engine/time/Time.h"
#include "game/gameplay/HumanSelect.h"
#include "tests/game/gameplay/GameplayScene.h"

namespace gameplaytest {
namespace {

// Drives one character through release and landing, protection and skins in a booted level, then
// boots a level per art style to see which model is kept. Releasing a held character sets
// isWaitFall, zeroes its constant forces and keeps their values in changeForces. A downward check
// in later frames finds the floor, gives the forces back and clears both.
class CharacterCycle : public GameplayScene {
protected:
    void SetUp() override { Boot("Fixtures/Levels/BladeFixture"); }
};

TEST_F(CharacterCycle, ReleasedTwiceWithoutLandingKeepsTheFirstSavedForcesAndLandingRestoresThem) {
    Human& human = Character();
    ASSERT_FALSE(human.constantForces.empty());
    std::vector<glm::vec3> original;
    for (auto& f : human.constantForces) original.push_back(f->force());
    human.IsHang(true);
    EXPECT_EQ(human.animator->currentState(), "fail");
    human.IsHang(false);
    for (auto& f : human.constantForces) EXPECT_EQ(f->force(), glm::vec3(0.0f));
    human.IsHang(true);
    // The forces are already zero here. Saving them again would overwrite the real values, and the
    // landing would then restore zeros.
    human.IsHang(false);  // a second release before landing saves nothing new
    ASSERT_TRUE(human.changeForces);
    EXPECT_EQ(*human.changeForces, original);
    h().StepSeconds(0.5);  // it stands on the floor: the landing ray finds it
    EXPECT_FALSE(human.isWaitFall);
    EXPECT_FALSE(human.changeForces);
    for (size_t i = 0; i < original.size(); ++i) EXPECT_EQ(human.constantForces[i]->force(), original[i]);
    EXPECT_EQ(human.animator->currentState(), "idle");
    // Two releases still make one landing, so the message appears once.
    EXPECT_EQ(h().log().Count("即将落地，播放idle"), 1);
}

TEST_F(CharacterCycle, TheLandingRayIgnoresTriggersAndThePlayerLayer) {
    Human& human = Character();
    lf::GameObject& ground = *h().scene().Find("Stage_Ground");
    auto* groundCollider = ground.GetComponent<lf::Collider>();
    // The landing check goes on at time scale 0, as the last step of this test shows, so frames
    // alone are enough to exercise it.
    lf::Time::timeScale(0.0f);  // no physics steps: the character stays where it stands
    human.IsHang(true);
    human.IsHang(false);
    groundCollider->isTrigger(true);
    h().StepFrames(3);
    EXPECT_TRUE(human.isWaitFall);
    groundCollider->isTrigger(false);
    ground.layer(Human::playerLayer);  // like another character's body
    h().StepFrames(3);
    EXPECT_TRUE(human.isWaitFall);
    // This is the control: with the floor solid and on layer 0 again, one frame is enough, so the
    // earlier waits were due to the trigger flag and the layer.
    ground.layer(0);
    h().StepFrames(1);
    EXPECT_FALSE(human.isWaitFall);
    lf::Time::timeScale(1.0f);
}

TEST_F(CharacterCycle, ProtectionLastsItsTimeAndBlocksDeath) {
    Human& human = Character();
    // It has to be set before Start, which turns it into the running protection.
    human.protectedTime = 3.0f;
    human.Start();  // the set-up again, with a protection
    EXPECT_TRUE(human.isProtect);
    h().StepSeconds(2.9);
    EXPECT_TRUE(human.isProtect);
    // A blocked death leaves status true, meaning alive. At 2.9 s the protection still holds; at
    // 3.1 s it has run out and the same call kills.
    human.Death();
    EXPECT_TRUE(human.status);
    h().StepSeconds(0.2);
    EXPECT_FALSE(human.isProtect);
    human.Death();
    EXPECT_FALSE(human.status);
}

TEST_F(CharacterCycle, SkinsFollowTheStoreAndAnUnknownSkinWearsTheFirst) {
    Human& human = Character();
    GameManager::I->skinId(9);
    // Storing the id alone is not relied on to change the look; UpdateSkin applies it to the
    // material and the decorations.
    human.UpdateSkin();
    EXPECT_EQ(human.body->sharedMaterial()->resourcePath(), "Materials/Skins/Body_9");
    EXPECT_TRUE(human.skins[9].decorations[0]->activeSelf());
    EXPECT_FALSE(human.skins[1].decorations[0]->activeSelf());
    GameManager::I->skinId(42);
    human.UpdateSkin();
    EXPECT_EQ(human.body->sharedMaterial()->resourcePath(), "Materials/Skins/Body_0");
    // The fallback also has to switch off what the previous skin wore, or skin 9's decoration
    // would stay on a body with the first material.
    EXPECT_FALSE(human.skins[9].decorations[0]->activeSelf());
    EXPECT_EQ(h().log().CountContaining("has no skin 42"), 1);
}

TEST(CharacterStyle, TheKeptModelFollowsTheArtSet) {
    for (std::string style : {"hd", "pixel"}) {
        lftest::GameHarness::Options o;
        o.scene = "LevelTest";
        o.style = style;
        // The style is fixed when the harness is built, so each pass makes its own, and it is torn
        // down before the next one starts.
        lftest::GameHarness h(o);
        h.StepSeconds(0.3);
        HumanSelect* select = h.scene().FindObjectOfType<HumanSelect>();
        ASSERT_NE(select, nullptr);
        EXPECT_EQ(select->usedModel.get(), style == "hd" ? select->oldModel.get() : select->newModel.get());
        // A reference to a destroyed object tests as false, so this checks that the rejected model
        // was destroyed and not just hidden.
        EXPECT_FALSE(style == "hd" ? select->newModel : select->oldModel);  // the other one is gone
        Human* human = select->usedModel->GetComponent<Human>();
        ASSERT_NE(human, nullptr);
        // The two sets keep their first skin under different paths, so this also catches the right
        // model wearing the other set's material.
        std::string expected = style == "hd" ? "Materials/Skins/Body_0" : "SkinIcon/Materials/ios_Body_0";
        EXPECT_EQ(human->body->sharedMaterial()->resourcePath(), expected) << style;
    }
}

}  // namespace
}  // namespace gameplaytest
