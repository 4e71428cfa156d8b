// The virtual camera driving the scene's camera: the noise stage's gains, damped following, the
// offset extension, target groups, aiming and priorities.
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/rig/CameraBrain.h"
#include "engine/rig/CameraOffset.h"
#include "engine/rig/NoiseStage.h"
#include "engine/rig/TargetGroup.h"
#include "engine/rig/VirtualCamera.h"
#include "tests/engine/rig/RigFixture.h"

namespace lf::test {
namespace {

// Drives a scene's camera through virtual camera rigs and checks where it ends up. The fixture
// makes the camera; each test adds a rig, gives it targets or extra components, runs frames and
// then reads the camera's transform or its screen projection. Nothing moves the camera directly,
// so a change to a rig or target shows only after the next frame has run. The tests therefore
// always step time between a change and its check.
class CameraRig : public RigScene {
protected:
    CameraRig() {
        GameObject& cam = scene().CreateGameObject("Main Camera");
        cam.tag("MainCamera");
        camera = &cam.AddComponent<Camera>();
    }
    // The default place is one unit up and five back, so a rig that is not turned looks along +Z
    // over the origin.
    VirtualCamera& Rig(const std::string& name, const glm::vec3& position = {0.0f, 1.0f, -5.0f}) {
        GameObject& go = scene().CreateGameObject(name);
        go.transform().position(position);
        return go.AddComponent<VirtualCamera>();
    }
    // A bare object with only a transform, enough to be followed, aimed at or put in a group.
    Transform& Target(const std::string& name, const glm::vec3& position) {
        GameObject& go = scene().CreateGameObject(name);
        go.transform().position(position);
        return go.transform();
    }
    glm::vec3 CameraPosition() const { return camera->transform().position(); }
    Camera* camera = nullptr;
};

struct NoiseCase {
    const char* name;
    float amplitudeGain;
    float frequencyGain;
};

// Takes the scene from the rig fixture and only the parameter from the test interface, so the
// plain rig tests stay unparameterised.
class CameraNoise : public CameraRig, public ::testing::WithParamInterface<NoiseCase> {};

// A still rig; for two seconds the camera's displacement from the rig and its turn are
// measured. Gains 0 leave it exactly still; the hit shake (amplitude 10, frequency 2) moves it,
// but never past the sum of the channels' amplitudes times the gain.
TEST_P(CameraNoise, GainsScaleTheShakeWithinItsBound) {
    const NoiseCase& k = GetParam();
    VirtualCamera& rig = Rig("Rig");
    // The stage has to sit on the rig's own object, which is where the rig looks it up.
    NoiseStage& noise = rig.gameObject().AddComponent<NoiseStage>();
    noise.amplitudeGain = k.amplitudeGain;
    noise.frequencyGain = k.frequencyGain;
    EXPECT_EQ(rig.noise(), &noise);
    glm::vec3 moved(0.0f), turned(0.0f);
    float crossings = 0.0f, last = 0.0f;
    for (int i = 0; i < 120; ++i) {
        Run(1.0 / 60);
        // The inverse rotation turns the world displacement into the rig's own axes, since the
        // bounds are given per axis in that space.
        const glm::vec3 local = glm::inverse(rig.transform().rotation()) * (CameraPosition() - rig.transform().position());
        moved = glm::max(moved, glm::abs(local));
        // What remains after removing the rig's rotation is the noise's turn alone. It is small,
        // so its Euler angles can be compared axis by axis.
        const glm::quat turn = glm::inverse(rig.transform().rotation()) * camera->transform().rotation();
        turned = glm::max(turned, glm::abs(glm::degrees(glm::eulerAngles(turn))));
        // Counts changes of side along x. The first frame has no earlier sample to compare with
        // and is skipped.
        if (i > 0 && (local.x > 0.0f) != (last > 0.0f)) ++crossings;
        last = local.x;
    }
    const glm::vec3 bound = noise.positionBound(), turnBound = noise.rotationBound();
    // Compared exactly, without a tolerance: zero amplitude must add nothing at all, even while
    // the frequency gain is 2. The shake checks below would fail here, as nothing can exceed a
    // quarter of a zero bound.
    if (k.amplitudeGain == 0.0f) {
        EXPECT_EQ(moved, glm::vec3(0.0f));
        EXPECT_EQ(turned, glm::vec3(0.0f));
        return;
    }
    for (int axis = 0; axis < 3; ++axis) {
        // The small allowance covers rounding only. The lower limit matters as much, because a
        // camera that never moved would also stay within the bound.
        EXPECT_LE(moved[axis], bound[axis] + 1e-5f) << axis;
        EXPECT_GT(moved[axis], 0.25f * bound[axis]) << axis << ": it really shakes";
        EXPECT_LE(turned[axis], turnBound[axis] + 1e-3f) << axis;
        EXPECT_GT(turned[axis], 0.25f * turnBound[axis]) << axis;
    }
    // Sideways, a 2.1 Hz and a 5.3 Hz layer at frequency gain 2: many swings in two seconds.
    EXPECT_GT(crossings, 8.0f);
    EXPECT_NEAR(bound.x, 10.0f * 0.018f, 1e-5f) << "the default channels' sideways reach";
}

INSTANTIATE_TEST_SUITE_P(Gains, CameraNoise,
                         ::testing::Values(NoiseCase{"Still", 0.0f, 0.0f}, NoiseCase{"FrozenClock", 0.0f, 2.0f},
                                           NoiseCase{"HitShake", 10.0f, 2.0f}),
                         [](const auto& info) { return info.param.name; });

TEST_F(CameraRig, FollowSnapsWhenLiveThenCatchesUpWithItsDamping) {
    Transform& target = Target("Pelvis", {0.0f, 0.5f, 0.0f});
    VirtualCamera& rig = Rig("Rig");
    rig.follow = Ref<Transform>(target);
    // Added to the target's position: 0.5 + 1 gives height 1.5, at depth -4.
    rig.followOffset = {0.0f, 1.0f, -4.0f};
    rig.damping = glm::vec3(0.5f);
    Run(1.0 / 60);
    // The rig starts at (0, 1, -5), so damping from there would leave the camera short of this
    // place.
    EXPECT_LT(glm::distance(CameraPosition(), glm::vec3(0.0f, 1.5f, -4.0f)), 1e-5f) << "no damping on the first frame";

    target.position({1.0f, 0.5f, 0.0f});
    Run(1.0 / 60);
    const float first = CameraPosition().x;
    EXPECT_GT(first, 0.0f);
    // Closing 95% of the gap in 0.5 s at a steady rate closes about 9.5% in one frame of 1/60 s,
    // under the 0.15 allowed.
    EXPECT_LT(first, 0.15f) << "one frame closes a little of the gap";
    // The frame already run is subtracted, so exactly one damping time has passed since the target
    // moved.
    Run(0.5 - 1.0 / 60);
    EXPECT_NEAR(CameraPosition().x, 0.95f, 0.01f) << "95% of the gap after the damping time";
    Run(1.0);
    // Three damping times have now passed, which leaves 0.05 cubed, about 0.0001 of the gap.
    EXPECT_NEAR(CameraPosition().x, 1.0f, 0.002f);
    EXPECT_NEAR(CameraPosition().y, 1.5f, 1e-4f) << "the other axes stay put";
}

TEST_F(CameraRig, OffsetShiftsAlongTheCameraAxesWithoutMovingTheRig) {
    VirtualCamera& rig = Rig("Rig", {0.0f, 2.0f, -6.0f});
    // The rig is turned so that its axes differ from the world's; otherwise an offset applied in
    // world space would pass too.
    rig.transform().eulerAngles({20.0f, 30.0f, 0.0f});
    rig.gameObject().AddComponent<CameraOffset>().offset = {0.5f, -0.2f, 1.0f};
    EXPECT_NE(rig.cameraOffset(), nullptr);
    // Several frames are run on purpose: an offset written back into the rig would add up from
    // frame to frame and fail the last check.
    Run(0.2);
    const glm::vec3 expected =
        rig.transform().position() + rig.transform().rotation() * glm::vec3(0.5f, -0.2f, 1.0f);
    EXPECT_LT(glm::distance(CameraPosition(), expected), 1e-5f);
    EXPECT_LT(glm::distance(rig.transform().position(), glm::vec3(0.0f, 2.0f, -6.0f)), 1e-5f);
}

// A followed group is centred and framed: spread its members and the camera backs off so both
// stay on screen; members that are gone, inactive or of weight 0 do not count.
TEST_F(CameraRig, TargetGroupIsCentredAndFramed) {
    Transform& a = Target("A", {-0.5f, 0.5f, 0.0f});
    Transform& b = Target("B", {0.5f, 0.5f, 0.0f});
    Transform& hidden = Target("Hidden", {30.0f, 0.5f, 0.0f});
    hidden.gameObject().SetActive(false);
    Transform& groupObject = Target("Group", {0.0f, 0.0f, 0.0f});
    TargetGroup& group = groupObject.gameObject().AddComponent<TargetGroup>();
    // The hidden object stands at x = 30, so counting it even once at weight 1 would pull the
    // centre from 0 to about 10. The empty reference must be skipped without being followed.
    group.targets = {{Ref<Transform>(a), 1.0f, 0.2f}, {Ref<Transform>(), 1.0f, 0.0f}, {Ref<Transform>(hidden), 1.0f, 0.0f},
                     {Ref<Transform>(b), 1.0f, 0.2f}, {Ref<Transform>(hidden), 0.0f, 0.0f}};
    VirtualCamera& rig = Rig("Rig");
    rig.follow = Ref<Transform>(groupObject);
    rig.followOffset = {0.0f, 0.0f, -3.0f};
    // Without damping the camera reaches its new distance within one frame, so a single step after
    // each change is enough.
    rig.damping = glm::vec3(0.0f);
    EXPECT_EQ(rig.targetGroup(), &group);
    // The centre is right before any frame has run, so it is worked out from the members when
    // asked for.
    EXPECT_LT(glm::distance(group.center(), glm::vec3(0.0f, 0.5f, 0.0f)), 1e-5f);

    auto onScreen = [&](const Transform& t) {
        glm::vec3 s = camera->WorldToScreenPoint(t.position());
        // Depth is tested first because a point behind the camera can still project to coordinates
        // inside the picture.
        return s.z > 0.0f && s.x >= 0.0f && s.x <= float(camera->pixelWidth()) && s.y >= 0.0f &&
               s.y <= float(camera->pixelHeight());
    };
    Run(1.0 / 60);
    const float near = glm::distance(CameraPosition(), group.center());
    EXPECT_NEAR(near, 3.0f, 1e-4f) << "a small group keeps the offset's distance";
    a.position({-4.0f, 0.5f, 0.0f});
    b.position({4.0f, 0.5f, 0.0f});
    Run(1.0 / 60);
    // Distance is measured from the members' centre, not the group object, which stays at the
    // origin. The half spread grows from 0.5 to 4, so the offset's 3 units no longer hold both.
    EXPECT_GT(glm::distance(CameraPosition(), group.center()), 3.0f * near);
    EXPECT_TRUE(onScreen(a));
    EXPECT_TRUE(onScreen(b));
    EXPECT_NEAR(CameraPosition().x, 0.0f, 1e-4f);
}

TEST_F(CameraRig, LookAtAimsTheCameraAtItsTarget) {
    // Placed to the side of and below the rig's straight view, so it reaches the middle of the
    // screen only if the camera turns. With no follow target, the rig stays where it was put.
    Transform& target = Target("Head", {1.5f, 0.8f, 2.0f});
    VirtualCamera& rig = Rig("Rig", {0.0f, 2.0f, -4.0f});
    rig.lookAt = Ref<Transform>(target);
    Run(1.0 / 60);
    glm::vec3 s = camera->WorldToScreenPoint(target.position());
    EXPECT_NEAR(s.x, camera->pixelWidth() * 0.5f, 0.5f);
    EXPECT_NEAR(s.y, camera->pixelHeight() * 0.5f, 0.5f);
}

TEST_F(CameraRig, HighestPriorityDrivesAndHandsOverWhenDisabled) {
    VirtualCamera& low = Rig("Low", {-3.0f, 1.0f, -5.0f});
    VirtualCamera& high = Rig("High", {3.0f, 1.0f, -5.0f});
    high.priority = 20;
    Run(1.0 / 60);
    EXPECT_TRUE(high.isLive());
    EXPECT_FALSE(low.isLive());
    EXPECT_NEAR(CameraPosition().x, 3.0f, 1e-5f);
    // The brain is a system of the scene that the test never adds itself, and its live rig must
    // agree with the rigs' own flags.
    CameraBrain* brain = scene().FindSystem<CameraBrain>();
    ASSERT_NE(brain, nullptr);
    EXPECT_EQ(brain->live(), &high);

    // Only the component is switched off and its object stays active, which is enough to give up
    // control on the next frame.
    high.enabled(false);
    Run(1.0 / 60);
    EXPECT_TRUE(low.isLive());
    // A blend would leave x somewhere between 3 and -3 after one frame.
    EXPECT_NEAR(CameraPosition().x, -3.0f, 1e-5f) << "a cut, not a pan";
}

}  // namespace
}  // namespace lf::test
