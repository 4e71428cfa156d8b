// The puppet on the game's characters: standing posed, going limp when dead or disabled, and
// keeping its joints inside their limits when shaken hard.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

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

// How far past its limits any joint of a character gets, held by the head on the drag's spring
// (2000 N/m, 5 cm slack) and whipped along a figure of eight for 3 s, with the worst joint and
// time.
struct Slip {
    float degrees = 0.0f;
    std::string where;
};

Slip ShakeSlip(Engine& engine, const char* prefab, bool alive, float hertz, float amplitude) {
    Scene& scene = engine.scene();
    BuildGround(scene);
    GameObject* c = SpawnCharacter(scene, prefab, {0.0f, 1.0f, 0.0f});
    if (!c) throw std::runtime_error(std::string("no prefab ") + prefab);
    RagdollPuppet& puppet = *PuppetOf(*c);
    puppet.GetComponent<Animator>()->Play("fail");
    if (!alive) puppet.state = PuppetState::Dead;
    for (ConstantForce* f : c->GetComponentsInChildren<ConstantForce>()) f->enabled(false);
    GameObject& handle = scene.CreateGameObject("Handle");
    Transform& head = *puppet.FindBone("Bip001 Head");
    handle.transform().position(head.position());
    handle.AddComponent<Rigidbody>().isKinematic(true);
    auto& spring = handle.AddComponent<SpringJoint>();
    spring.connectedBody(head.GetComponent<Rigidbody>());
    spring.spring(2000.0f);
    spring.maxDistance(0.05f);
    auto& shaker = handle.AddComponent<Shaker>();
    shaker.centre = head.position();
    shaker.hertz = hertz;
    shaker.amplitude = amplitude;

    Slip worst;
    for (int i = 0; i < 180; ++i) {
        engine.Advance(1.0 / 60);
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
            if (over > worst.degrees)
                worst = {over,
                         b.transform->gameObject().name() + " at " + std::to_string(float(i) / 60.0f) + " s"};
        }
    }
    if (glm::length(head.GetComponent<Rigidbody>()->velocity()) < 1.0f)
        worst.where += " (the shake did not move it)";
    return worst;
}

class PuppetShake : public RigScene, public ::testing::WithParamInterface<std::tuple<const char*, bool>> {};

// Whipped at 0.3 m and 2 Hz, every joint stays within 5 degrees of its limits (Bullet's limits
// are soft). With joints solved from zero impulse every step, as Bullet does, they gave up to 8
// degrees here at their 20 iterations and 16 at the world's 10.
TEST_P(PuppetShake, JointLimitsHoldUnderAHardShake) {
    const auto& [prefab, alive] = GetParam();
    const Slip slip = ShakeSlip(engine, prefab, alive, 2.0f, 0.3f);
    EXPECT_LT(slip.degrees, 5.0f) << "degrees past a limit, at " << slip.where;
    EXPECT_EQ(slip.where.find("did not move"), std::string::npos) << slip.where;
}

INSTANTIATE_TEST_SUITE_P(Cases, PuppetShake,
                         ::testing::Combine(::testing::Values(kHumanHD, kHumanPixel), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(ModelName(std::get<0>(info.param))) +
                                    (std::get<1>(info.param) ? "_Alive" : "_Dead");
                         });

// The slip is chaotic: one shake proves little, so the band of frantic shakes around the one
// above (1.7 to 2.3 Hz, 0.25 to 0.35 m; both figures, alive and dead: 60 shakes) is measured as a
// whole and each shake's slip is recorded as a test property (worst_slip_<case>). The median is
// 3.7 degrees at the joints' 20 iterations and 10.4 at the world's 10. The worst shakes (up to 50
// degrees) come from limbs that the continuous collision stops part-way through a step against
// another part of the figure, which no joint setting holds.
TEST_F(RigScene, PuppetShakeBandKeepsEveryShakeUnderThirteenDegreesAndTheMedianUnderThreeAndAHalf) {
    struct Shake {
        float hertz, amplitude;
    };
    std::vector<Shake> band;
    for (float hertz : {1.7f, 1.85f, 2.0f, 2.15f, 2.3f})
        for (float amplitude : {0.25f, 0.3f, 0.35f}) band.push_back({hertz, amplitude});
    std::vector<float> slips;
    for (const char* prefab : {kHumanHD, kHumanPixel})
        for (bool alive : {false, true})
            for (const Shake& s : band) {
                Engine each;
                const Slip slip = ShakeSlip(each, prefab, alive, s.hertz, s.amplitude);
                EXPECT_EQ(slip.where.find("did not move"), std::string::npos) << slip.where;
                slips.push_back(slip.degrees);
                char name[96];
                std::snprintf(name, sizeof name, "worst_slip_%s_%s_%.2fHz_%.2fm", ModelName(prefab),
                              alive ? "alive" : "dead", s.hertz, s.amplitude);
                RecordProperty(name, std::to_string(slip.degrees) + " deg, " + slip.where);
            }
    std::vector<float> sorted = slips;
    std::sort(sorted.begin(), sorted.end());
    const float median = 0.5f * (sorted[sorted.size() / 2 - 1] + sorted[sorted.size() / 2]);
    const auto within = std::count_if(slips.begin(), slips.end(), [](float d) { return d < 5.0f; });
    RecordProperty("median_slip_deg", std::to_string(median));
    RecordProperty("shakes_within_5_deg", int(within));
    EXPECT_LT(median, 3.5f) << "degrees past a limit, median over " << slips.size() << " shakes";
    // A limb stopped part-way through a step by its own figure tore a joint open by tens of
    // degrees; without that the worst shake stays near the solver's own slip.
    EXPECT_LT(sorted.back(), 13.0f) << "degrees past a limit, worst of " << slips.size() << " shakes";
    EXPECT_GE(within, 45) << "of " << slips.size() << " shakes within 5 degrees";
}

}  // namespace
}  // namespace lf::test
