// The puppet on the game's characters: standing posed, going limp when dead or disabled, and
// keeping its joints inside their limits when shaken hard.
#include <cmath>

#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/SpringJoint.h"
#include "engine/rig/Animator.h"
#include "engine/rig/JointAngles.h"
#include "engine/time/Time.h"
#include "tests/engine/rig/RigFixture.h"

namespace lf::test {
namespace {

const char* ModelName(const char* prefab) {
    return std::string(prefab) == kHumanHD ? "HD" : "Pixel";
}

class PuppetStand : public RigScene, public ::testing::WithParamInterface<const char*> {};

// Rest height of the pelvis is 0.40 m; standing means it stays within 4 cm of that, in place.
TEST_P(PuppetStand, PosedCharacterStillStandsAfterFiveSeconds) {
    BuildGround(scene());
    GameObject& c = Spawn(GetParam(), {0.3f, 0.0f, -0.2f});
    const glm::vec3 start = Bone(c, "Bip001 Pelvis").position();
    float low = 1.0f, high = 0.0f;
    for (int i = 0; i < 300; ++i) {
        Run(1.0 / 60);
        low = std::min(low, PelvisHeight(c));
        high = std::max(high, PelvisHeight(c));
    }
    const glm::vec3 end = Bone(c, "Bip001 Pelvis").position();
    EXPECT_GT(low, 0.36f);
    EXPECT_LT(high, 0.44f);
    EXPECT_LT(glm::length(glm::vec2(end.x - start.x, end.z - start.z)), 0.1f) << "it stands where it was put";
    EXPECT_LT(Puppet(c).PoseError(), 12.0f) << "in its idle pose";
    EXPECT_EQ(Puppet(c).GetComponent<Animator>()->currentState(), "idle");
}

INSTANTIATE_TEST_SUITE_P(Models, PuppetStand, ::testing::Values(kHumanHD, kHumanPixel),
                         [](const auto& info) { return ModelName(info.param); });

// Code may move a character (a level placing it, a reset): its bodies jump with it in the next
// step, and the muscles must not read the levers of the jump as a pose to fight.
TEST_P(PuppetStand, ATeleportedCharacterKeepsItsPose) {
    BuildGround(scene());
    GameObject& c = Spawn(GetParam());
    Run(0.5);
    Transform& pelvis = Bone(c, "Bip001 Pelvis");
    pelvis.position(pelvis.position() + glm::vec3(3.0f, 4.0f, -2.0f));
    float fastest = 0.0f;
    for (int i = 0; i < 6; ++i) {
        Run(1.0 / 60);
        for (const RagdollPuppet::Bone& b : Puppet(c).bones())
            fastest = std::max(fastest, glm::length(b.body->velocity()));
    }
    EXPECT_LT(fastest, 2.0f) << "m/s: it falls, nothing flies apart";
    EXPECT_LT(Puppet(c).PoseError(), 12.0f);
}

struct LimpCase {
    const char* name;
    PuppetState state;
    PuppetMode mode;
};

class PuppetLimp : public RigScene,
                   public ::testing::WithParamInterface<std::tuple<const char*, LimpCase>> {};

// As a death does: the constant forces stop and the puppet is set dead and disabled (or only one
// of the two). Its twin, alive, loses only the forces. The limp one folds at once, while the
// muscles still hold the twin's pose, and within a second it lies in a heap: its head has come
// down by more than 15 cm and its limbs are far from the pose.
TEST_P(PuppetLimp, DeadOrDisabledGoesLimpAtOnceAndCollapsesWithinOneSecond) {
    const auto& [prefab, kase] = GetParam();
    BuildGround(scene());
    GameObject& c = Spawn(prefab, {-1.0f, 0.0f, 0.0f});
    GameObject& twin = Spawn(prefab, {1.0f, 0.0f, 0.0f});
    Run(0.5);
    for (GameObject* g : {&c, &twin})
        for (ConstantForce* f : g->GetComponentsInChildren<ConstantForce>()) f->enabled(false);
    RagdollPuppet& puppet = Puppet(c);
    const float neck = Bone(c, "Bip001 Head").position().y;
    puppet.state = kase.state;
    puppet.mode = kase.mode;
    EXPECT_FALSE(puppet.isDriving());
    Run(0.3);
    EXPECT_GT(puppet.PoseError(), 2.0f * Puppet(twin).PoseError()) << "the limbs give at once";
    Run(0.7);
    EXPECT_LT(Bone(c, "Bip001 Head").position().y, neck - 0.15f) << "collapsed";
    EXPECT_GT(puppet.PoseError(), 60.0f) << "the limbs folded";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PuppetLimp,
    ::testing::Combine(::testing::Values(kHumanHD, kHumanPixel),
                       ::testing::Values(LimpCase{"DeadAndDisabled", PuppetState::Dead, PuppetMode::Disabled},
                                         LimpCase{"DeadOnly", PuppetState::Dead, PuppetMode::Active},
                                         LimpCase{"DisabledOnly", PuppetState::Alive, PuppetMode::Disabled})),
    [](const auto& info) {
        return std::string(ModelName(std::get<0>(info.param))) + "_" + std::get<1>(info.param).name;
    });

// Moves its object along a figure of eight: 0.3 m at 2 Hz peaks at 3.8 m/s and 5 g, a frantic
// finger.
class Shaker : public Component {
public:
    glm::vec3 centre{0.0f};
    float amplitude = 0.3f;
    float hertz = 2.0f;
    void FixedUpdate() override {
        const float w = 6.2831853f * hertz * Time::fixedTime();
        transform().position(centre + amplitude * glm::vec3(std::sin(w), 0.6f * std::sin(2.0f * w), 0.0f));
    }
};

class PuppetShake : public RigScene, public ::testing::WithParamInterface<std::tuple<const char*, bool>> {};

// Held by the head on the drag's spring (2000 N/m, 5 cm slack) and whipped around, every joint
// stays within 5 degrees of its limits (Bullet's limits are soft). With joints solved from zero
// impulse every step, as Bullet does, they gave up to 8 degrees here at their 20 iterations and
// 16 at the world's 10.
TEST_P(PuppetShake, JointLimitsHoldUnderAHardShake) {
    const auto& [prefab, alive] = GetParam();
    BuildGround(scene());
    GameObject& c = Spawn(prefab, {0.0f, 1.0f, 0.0f});
    RagdollPuppet& puppet = Puppet(c);
    puppet.GetComponent<Animator>()->Play("fail");
    if (!alive) puppet.state = PuppetState::Dead;
    for (ConstantForce* f : c.GetComponentsInChildren<ConstantForce>()) f->enabled(false);
    GameObject& handle = scene().CreateGameObject("Handle");
    Transform& head = Bone(c, "Bip001 Head");
    handle.transform().position(head.position());
    handle.AddComponent<Rigidbody>().isKinematic(true);
    auto& spring = handle.AddComponent<SpringJoint>();
    spring.connectedBody(head.GetComponent<Rigidbody>());
    spring.spring(2000.0f);
    spring.maxDistance(0.05f);
    auto& shaker = handle.AddComponent<Shaker>();
    shaker.centre = head.position();

    float worst = 0.0f;
    std::string where;
    for (int i = 0; i < 180; ++i) {
        Run(1.0 / 60);
        const auto& bones = puppet.bones();
        for (const RagdollPuppet::Bone& b : bones) {
            if (!b.joint) continue;
            const glm::quat rel =
                glm::conjugate(bones[size_t(b.parent)].transform->rotation()) * b.transform->rotation();
            const glm::vec3 a = JointAngles(*b.joint, glm::conjugate(b.restRelative) * rel);
            const ConfigurableJoint& j = *b.joint;
            const float over =
                std::max({j.lowAngularXLimit() - a.x, a.x - j.highAngularXLimit(),
                          std::abs(a.y) - j.angularYLimit(), std::abs(a.z) - j.angularZLimit()});
            if (over > worst) {
                worst = over;
                where = b.transform->gameObject().name() + " at " + std::to_string(float(i) / 60.0f) + " s";
            }
        }
    }
    EXPECT_LT(worst, 5.0f) << "degrees past a limit, at " << where;
    EXPECT_GT(glm::length(head.GetComponent<Rigidbody>()->velocity()), 1.0f) << "the shake is real";
}

INSTANTIATE_TEST_SUITE_P(Cases, PuppetShake,
                         ::testing::Combine(::testing::Values(kHumanHD, kHumanPixel), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(ModelName(std::get<0>(info.param))) +
                                    (std::get<1>(info.param) ? "_Alive" : "_Dead");
                         });

}  // namespace
}  // namespace lf::test
