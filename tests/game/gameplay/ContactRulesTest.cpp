// The contact rules of body parts: the impulse threshold, the first second, walls, the same
// character, sockets, protection, cutting every joint; and the death's own effects.
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/rig/Animator.h"
#include "engine/rig/NoiseStage.h"
#include "engine/rig/RagdollPuppet.h"
#include "game/gameplay/Body.h"
#include "game/manager/StorageManager.h"
#include "tests/game/gameplay/GameplayScene.h"

namespace gameplaytest {
namespace {

class ContactRules : public GameplayScene {
protected:
    void SetUp() override { Boot("Fixtures/Levels/ContactFixture"); }
    /// A contact of `part` with the collider of the object `other`, of `impulse` newton seconds.
    void Hit(lf::Transform& part, const std::string& other, float impulse) {
        lf::GameObject* o = h().scene().Find(other);
        ASSERT_NE(o, nullptr) << other;
        lf::Collision c;
        c.collider = lf::Ref<lf::Collider>(o->GetComponentInChildren<lf::Collider>());
        c.gameObject = lf::Ref<lf::GameObject>(o);
        c.impulse = glm::vec3(0.0f, impulse, 0.0f);
        part.GetComponent<Body>()->OnCollisionEnter(c);
    }
    static bool Free(lf::Transform& part) {
        auto* j = part.GetComponent<lf::ConfigurableJoint>();
        for (int i = 0; i < 6; ++i)
            if (j->motion(i) != lf::ConfigurableJointMotion::Free) return false;
        return true;
    }
    Human& First() { return *h().scene().Find("Character")->GetComponentInChildren<Human>(); }
    Human& Second() { return *h().scene().Find("Second")->GetComponentInChildren<Human>(); }
};

TEST_F(ContactRules, OnlyAnImpulseAboveTheThresholdAfterTheFirstSecondKills) {
    Human& a = First();
    lf::Transform& head = Bone(a, kHead);
    Hit(head, "Stage_Ground", 500.0f);  // within the first second: ignored, however hard
    EXPECT_TRUE(a.status);
    EXPECT_FALSE(Free(head));
    h().StepSeconds(1.0);
    Hit(head, "Stage_Ground", 40.0f);  // exactly the threshold does not kill
    EXPECT_TRUE(a.status);
    Hit(head, "Stage_Ground", 40.01f);
    EXPECT_FALSE(a.status);
    EXPECT_TRUE(Free(head));                                            // the hit part comes loose ...
    EXPECT_FALSE(Free(Bone(a, "Model/Bip001 Pelvis/Bip001 L Thigh")));  // ... only that one
    auto* puppet = a.GetComponentInChildren<lf::RagdollPuppet>();
    EXPECT_EQ(puppet->state, lf::PuppetState::Dead);
    EXPECT_EQ(puppet->mode, lf::PuppetMode::Disabled);
    EXPECT_FALSE(a.animator->enabled());
    // The dead body glows on its own material copy; the other character does not.
    EXPECT_TRUE(a.body->materials()[0]->IsKeywordEnabled("_EMISSION"));
    EXPECT_FALSE(Second().body->sharedMaterials()[0]->IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(h().log().Count("Ad_LogicLayer-->Vibrate(strong:1000,milliseconds:400)"), 1);
}

TEST_F(ContactRules, WallsNeverHurtButNamesThatOnlyLookLikeWallsDo) {
    h().StepSeconds(1.1);
    for (const char* name : {"Wall", "WallBack2"}) {
        Hit(Bone(First(), kHead), name, 400.0f);
        EXPECT_TRUE(First().status) << name;
    }
    Hit(Bone(First(), kHead), "Wal", 400.0f);
    EXPECT_FALSE(First().status);
    Hit(Bone(Second(), kHead), "wallX", 400.0f);
    EXPECT_FALSE(Second().status);
}

TEST_F(ContactRules, PartsOfOneCharacterIgnoreEachOtherButTwoCharactersCanKill) {
    h().StepSeconds(1.1);
    Human& a = First();
    lf::Transform& head = Bone(a, kHead);
    lf::Collision own;
    own.collider = lf::Ref<lf::Collider>(Bone(a, "Model/Bip001 Pelvis").GetComponent<lf::Collider>());
    own.gameObject = lf::Ref<lf::GameObject>(Bone(a, "Model/Bip001 Pelvis").gameObject());
    own.impulse = {0, 300, 0};
    head.GetComponent<Body>()->OnCollisionEnter(own);
    EXPECT_TRUE(a.status);
    lf::Collision other = own;
    other.collider = lf::Ref<lf::Collider>(Bone(Second(), kHead).GetComponent<lf::Collider>());
    other.gameObject = lf::Ref<lf::GameObject>(Bone(Second(), kHead).gameObject());
    head.GetComponent<Body>()->OnCollisionEnter(other);
    EXPECT_FALSE(a.status);
}

TEST_F(ContactRules, SocketsMarkShocksAndProtectionFreesThePartWithoutKilling) {
    h().StepSeconds(1.1);
    Human& a = First();
    a.isProtect = true;
    lf::Transform& arm = Bone(a, "Model/Bip001 Pelvis/Bip001 Spine/Bip001 L UpperArm");
    Hit(arm, "Plug", 100.0f);
    EXPECT_TRUE(a.status);           // protected: no death ...
    EXPECT_TRUE(Free(arm));          // ... but the part is cut
    EXPECT_TRUE(a.isElectricShock);  // and the socket hit is remembered
    a.isProtect = false;
    Hit(Bone(a, kHead), "Stage_Ground", 100.0f);
    EXPECT_FALSE(a.status);
    Human& b = Second();
    Hit(Bone(b, kHead), "Stage_Ground", 100.0f);
    EXPECT_FALSE(b.isElectricShock);
}

TEST_F(ContactRules, CutAllFreesEveryJointAndTheWinTestRunsOncePerDeath) {
    h().StepSeconds(1.1);
    GameManager::I->cutAll = true;
    Human& a = First();
    Hit(Bone(a, kHead), "Stage_Ground", 100.0f);
    for (Body* b : a.GetComponentsInChildren<Body>()) {
        if (b->GetComponent<lf::ConfigurableJoint>()) {
            EXPECT_TRUE(Free(b->transform())) << b->name();
        }
    }
    EXPECT_TRUE(Free(Bone(a, kHead)));
    // A part of a dead character landing on the floor gives a short vibration.
    Hit(Bone(a, "Model/Bip001 Pelvis/Bip001 L Thigh"), "Stage_Ground", 1.0f);
    EXPECT_EQ(h().log().Count("Ad_LogicLayer-->Vibrate(strong:1000,milliseconds:15)"), 1);
    Hit(Bone(a, "Model/Bip001 Pelvis/Bip001 L Thigh"), "Wal", 1.0f);
    EXPECT_EQ(h().log().Count("Ad_LogicLayer-->Vibrate(strong:1000,milliseconds:15)"), 1);
    // One character is still alive: the check 2 s later completes nothing.
    h().StepSeconds(2.2);
    EXPECT_EQ(h().log().CountContaining("scene:completeLevel"), 0);
    Hit(Bone(Second(), kHead), "Stage_Ground", 100.0f);
    h().StepGameSeconds(2.2);  // the win test counts game time
    EXPECT_EQ(h().log().CountContaining("scene:completeLevel"), 1);
}

TEST_F(ContactRules, VibrationOffShakesNeitherTheDeviceNorTheCamera) {
    h().StepSeconds(1.1);
    GameManager::I->vibrateStatus(false);
    Hit(Bone(First(), kHead), "Stage_Ground", 100.0f);
    EXPECT_FALSE(First().status);
    EXPECT_EQ(h().log().CountContaining("Vibrate(strong:"), 0);
    EXPECT_EQ(LevelRoot::I->noiseProfile->amplitudeGain, 0.0f);
}

}  // namespace
}  // namespace gameplaytest
