// Level props: the shock effects, the lightning path, the fan, the resetting crate, the rocking
// prop, the frame lock, and knives bound to bones.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/rig/Animator.h"
#include "engine/time/Time.h"
#include "game/art/ContorlPlayShandian.h"
#include "game/art/ElectricShock.h"
#include "game/gameplay/Body.h"
#include "game/gameplay/KnifeCricleBoneBind.h"
#include "game/gameplay/LockFrame.h"
#include "tests/game/gameplay/GameplayScene.h"

namespace gameplaytest {
namespace {

class Hazards : public GameplayScene {
protected:
    void HitWith(Human& human, const std::string& other) {
        lf::GameObject* o = h().scene().Find(other);
        lf::Collision c;
        c.collider = lf::Ref<lf::Collider>(o->GetComponentInChildren<lf::Collider>());
        c.gameObject = lf::Ref<lf::GameObject>(o);
        c.impulse = {0.0f, 200.0f, 0.0f};
        Bone(human, kHead).GetComponent<Body>()->OnCollisionEnter(c);
    }
    lf::ParticleSystem& Sparks() { return *h().scene().Find("Sparks")->GetComponent<lf::ParticleSystem>(); }
    lf::ParticleSystem& Bolt() { return *h().scene().Find("Lightning")->GetComponent<lf::ParticleSystem>(); }
};

TEST_F(Hazards, ShockEffectsPlayOnlyAfterASocketDeathAndTheSparksOnceForASecond) {
    Boot("Levels/Level2");
    h().StepSeconds(1.1);
    HitWith(Character(), "Stage_Ground");  // an ordinary death
    h().StepSeconds(1.0);
    EXPECT_FALSE(Sparks().isPlaying());
    EXPECT_FALSE(Bolt().isPlaying());

    Boot("Levels/Level2");
    h().StepSeconds(1.1);
    HitWith(Character(), "Socket");
    EXPECT_TRUE(Character().isElectricShock);
    h().StepFrames(2);
    EXPECT_TRUE(Sparks().isPlaying());
    h().StepGameSeconds(1.05);
    EXPECT_FALSE(Sparks().isPlaying());  // one second of game time, and never again
    h().StepSeconds(2.0);
    EXPECT_FALSE(Sparks().isPlaying());
    EXPECT_TRUE(h().scene().Find("Sparks")->GetComponent<ElectricShock>()->isUse);
    EXPECT_TRUE(Bolt().isPlaying());  // the lightning keeps hopping in loop mode
}

TEST_F(Hazards, AShockHitDuringProtectionStillMakesALaterDeathAShock) {
    Boot("Levels/Level2");
    h().StepSeconds(1.1);
    Character().isProtect = true;
    HitWith(Character(), "Socket");
    EXPECT_TRUE(Character().status);
    Character().isProtect = false;
    HitWith(Character(), "Stage_Ground");
    h().StepFrames(2);
    EXPECT_TRUE(Sparks().isPlaying());
}

TEST_F(Hazards, TheLightningPathStepsThroughItsPoints) {
    Boot("Levels/Level2");
    auto& path = *h().scene().Find("LightningPath")->GetComponent<ContorlPlayShandian>();
    lf::Transform& bolt = h().scene().Find("Lightning")->transform();
    Character().status = false;
    Character().isElectricShock = true;
    h().engine().clock().maximumDeltaTime = 2.0f;
    struct Case {
        bool loop;
        int flag;
        float frame;
        int expectFlag;
        int pointVisited;
        float passtime;
    };
    const Case cases[] = {
        {true, 0, 1.2f, 2, 2, 0.2f},   // a long frame performs two steps and keeps 0.2 s
        {true, 2, 0.6f, 0, 0, 0.1f},   // from the last point the next step goes to point 0
        {false, 0, 1.6f, 3, 2, 0.1f},  // once through: points 0, 1, 2 in turn
    };
    for (const Case& c : cases) {
        path.isLoop = c.loop;
        path.flag = c.flag;
        path.passtime = 0.0f;
        h().engine().Frame(c.frame);
        EXPECT_EQ(path.flag, c.expectFlag);
        EXPECT_NEAR(path.passtime, c.passtime, 1e-4);
        EXPECT_LT(glm::length(bolt.position() - path.posArr[size_t(c.pointVisited)]->position()), 1e-4);
    }
    h().engine().Frame(0.6f);  // after the last point the once-through effect stops
    EXPECT_FALSE(Bolt().isPlaying());
}

TEST_F(Hazards, TheFanPushesBodiesUpAndTheCrateSnapsBackEveryTenSeconds) {
    Boot("Levels/Level3");
    lf::GameObject& crate = *h().scene().Find("Crate");
    glm::vec3 start = crate.transform().position();
    // Drop a loose part into the updraft: it rises.
    lf::GameObject& ball = h().scene().CreateGameObject("Ball", LevelRoot::I->content.get());
    ball.transform().position(h().scene().Find("FanWind")->transform().position() + glm::vec3(0, -0.8f, 0));
    ball.AddComponent<lf::Rigidbody>().mass(0.5f);
    ball.AddComponent<lf::BoxCollider>();
    float y0 = ball.transform().position().y;
    h().StepSeconds(0.5);
    EXPECT_GT(ball.transform().position().y, y0 + 0.3f);

    crate.GetComponent<lf::Rigidbody>()->velocity({3.0f, 4.0f, 0.0f});
    h().StepSeconds(9.0);  // about 9.6 s after the level's set-up
    EXPECT_GT(glm::length(crate.transform().position() - start), 0.2f);
    h().StepSeconds(0.6);  // the reset at 10 s put it back, at rest
    EXPECT_LT(glm::length(crate.transform().position() - start), 0.02f);
    EXPECT_LT(glm::length(crate.GetComponent<lf::Rigidbody>()->velocity()), 0.1f);
}

TEST_F(Hazards, TheRockingPropStopsAfterItsTimeAndTheFrameLockGoes) {
    Boot("Levels/Level2");
    auto& rock = *h().scene().Find("Boxer")->GetComponent<lf::Animator>();
    EXPECT_FALSE(rock.GetBool("StopRock"));
    h().StepSeconds(4.6);  // created about 0.1 s into the boot's 0.2 s
    EXPECT_FALSE(rock.GetBool("StopRock"));
    h().StepSeconds(0.4);
    EXPECT_TRUE(rock.GetBool("StopRock"));

    lf::GameObject& lock = h().scene().CreateGameObject("Lock");
    lf::Time::targetFrameRate(30);
    lock.AddComponent<LockFrame>();
    lf::Ref<lf::GameObject> ref(lock);
    h().StepFrames(1);
    EXPECT_EQ(lf::Time::targetFrameRate(), 60);
    h().StepSeconds(0.3);
    EXPECT_FALSE(ref);
}

TEST_F(Hazards, AKnifeBindsToItsBoneAndTearsOffOnlyAboveItsBreakForce) {
    Boot("Levels/Level1");
    lf::GameObject& knife = *h().scene().Find("HandKnife");
    EXPECT_EQ(knife.GetComponent<KnifeCricleBoneBind>(), nullptr);  // it bound and removed itself
    auto* joint = knife.GetComponent<lf::ConfigurableJoint>();
    ASSERT_NE(joint, nullptr);
    lf::Transform& forearm =
        Bone(Character(), "Model/Bip001 Pelvis/Bip001 Spine/Bip001 R UpperArm/Bip001 R Forearm");
    EXPECT_EQ(joint->connectedBody().get(), forearm.GetComponent<lf::Rigidbody>());
    EXPECT_FLOAT_EQ(joint->breakForce(), 7000.0f);
    EXPECT_EQ(h().log().Count("自动绑骨Bip001 R Forearm"), 1);

    // Hold the forearm still so the whole pull goes through the joint.
    forearm.GetComponent<lf::Rigidbody>()->isKinematic(true);
    auto& pull = knife.AddComponent<lf::ConstantForce>();
    pull.force({6900.0f, 0.0f, 0.0f});
    lf::Ref<lf::ConfigurableJoint> ref(joint);
    h().StepSeconds(0.3);
    EXPECT_TRUE(ref);
    pull.force({7100.0f, 0.0f, 0.0f});
    h().StepSeconds(0.1);
    EXPECT_FALSE(ref);
}

TEST(KnifeBinding, WithoutAJointSetTheLastUnconnectedOneIsBound) {
    lf::Engine engine;
    auto& prop = engine.scene().CreateGameObject("Prop");
    prop.AddComponent<lf::Rigidbody>();
    auto& a = prop.AddComponent<lf::ConfigurableJoint>();
    auto& b = prop.AddComponent<lf::ConfigurableJoint>();
    auto& used = prop.AddComponent<lf::ConfigurableJoint>();
    auto& other = engine.scene().CreateGameObject("Other");
    used.connectedBody(lf::Ref<lf::Rigidbody>(other.AddComponent<lf::Rigidbody>()));
    auto& bind = prop.AddComponent<KnifeCricleBoneBind>();
    bind.Bind();  // no character: it picks the joint but finds no bone
    EXPECT_EQ(bind.configurableJoint.get(), &b);
    (void)a;
}

}  // namespace
}  // namespace gameplaytest
