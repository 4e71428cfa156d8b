// What code asks of and tells the rig: the animator's states and its clock in a state, a target
// group's members, and a rig told to skip its damping after a teleport.
#include "engine/render/Camera.h"
#include "engine/rig/Animator.h"
#include "engine/rig/AnimatorController.h"
#include "engine/rig/TargetGroup.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/time/Time.h"
#include "tests/engine/rig/RigFixture.h"

namespace lf::test {
namespace {

class RigQueries : public RigScene {
protected:
    Transform& Object(const std::string& name, const glm::vec3& position = glm::vec3(0.0f)) {
        GameObject& go = scene().CreateGameObject(name);
        go.transform().position(position);
        return go.transform();
    }
};

TEST_F(RigQueries, AnimatorKnowsItsControllersStatesOnly) {
    Animator& animator = Object("Rocker").gameObject().AddComponent<Animator>();
    EXPECT_FALSE(animator.HasState("rock")) << "no controller yet";
    animator.controller = Resources::Load<AnimatorController>("Animations/Rock");
    ASSERT_TRUE(animator.controller);
    struct Case {
        const char* state;
        bool known;
    };
    for (Case c : {Case{"rock", true}, Case{"still", true}, Case{"Rock", false}, Case{"dance", false},
                   Case{"", false}}) {
        SCOPED_TRACE(c.state);
        EXPECT_EQ(animator.HasState(c.state), c.known);
    }
}

// The state clock runs on game time times the animator's speed, stands still while time is
// stopped, and starts again from 0 in every state entered.
TEST_F(RigQueries, AnimatorStateTimeFollowsScaledGameTimeAndRestartsPerState) {
    struct Case {
        float speed, timeScale;
        int frames;
        float stateTime;  // seconds after those frames
    };
    const Case cases[] = {
        {1.0f, 1.0f, 30, 0.5f}, {2.0f, 1.0f, 30, 1.0f}, {1.0f, 0.5f, 60, 0.5f},
        {1.0f, 0.0f, 60, 0.0f}, {0.0f, 1.0f, 60, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("speed " + std::to_string(c.speed) + ", time scale " + std::to_string(c.timeScale));
        Animator& animator = Object("Rocker").gameObject().AddComponent<Animator>();
        animator.controller = Resources::Load<AnimatorController>("Animations/Rock");
        animator.speed = c.speed;
        Run(1.0 / 60);  // its first update
        const float start = animator.stateTime();
        Time::timeScale(c.timeScale);
        engine.Advance(c.frames / 60.0);
        Time::timeScale(1.0f);
        EXPECT_NEAR(animator.stateTime() - start, c.stateTime, 1e-4f);

        animator.Play("still");
        EXPECT_EQ(animator.stateTime(), 0.0f) << "a state entered starts at 0";
        Object::DestroyImmediate(&animator.gameObject());
    }
}

// A sequence of member edits, each followed by the group's members, centre and radius.
TEST_F(RigQueries, TargetGroupMembersAreAddedUpdatedAndRemovedOnce) {
    Transform& a = Object("A", {-2.0f, 0.0f, 0.0f});
    Transform& b = Object("B", {2.0f, 0.0f, 0.0f});
    Transform& outsider = Object("Outsider", {9.0f, 0.0f, 0.0f});
    TargetGroup& group = Object("Group", {0.0f, 5.0f, 0.0f}).gameObject().AddComponent<TargetGroup>();
    enum class Op { Add, Remove };
    struct Step {
        const char* name;
        Op op;
        Transform* member;
        float weight, radius;
        size_t count;
        int indexOfB;
        glm::vec3 center;
        float groupRadius;
    };
    const Step steps[] = {
        {"add A", Op::Add, &a, 1.0f, 0.0f, 1, -1, {-2, 0, 0}, 0.0f},
        {"add B, heavier", Op::Add, &b, 3.0f, 2.5f, 2, 1, {1, 0, 0}, 3.5f},
        {"add B again: updated, not doubled", Op::Add, &b, 1.0f, 0.0f, 2, 1, {0, 0, 0}, 2.0f},
        {"remove one that is not a member", Op::Remove, &outsider, 0, 0, 2, 1, {0, 0, 0}, 2.0f},
        {"remove A", Op::Remove, &a, 0, 0, 1, 0, {2, 0, 0}, 0.0f},
        {"remove A again", Op::Remove, &a, 0, 0, 1, 0, {2, 0, 0}, 0.0f},
        {"remove B: empty, the group's own place", Op::Remove, &b, 0, 0, 0, -1, {0, 5, 0}, 0.0f},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.op == Op::Add)
            group.AddMember(*s.member, s.weight, s.radius);
        else
            group.RemoveMember(*s.member);
        EXPECT_EQ(group.targets.size(), s.count);
        EXPECT_EQ(group.FindMember(b), s.indexOfB);
        EXPECT_EQ(group.FindMember(outsider), -1);
        EXPECT_LT(glm::distance(group.center(), s.center), 1e-5f);
        EXPECT_NEAR(group.radius(), s.groupRadius, 1e-5f);
        EXPECT_EQ(group.IsEmpty(), s.count == 0);
    }
}

// A damped rig follows a target that jumps 10 m: the next frame it is still on its way, unless
// it was told to snap, and a snap lasts one update only.
TEST_F(RigQueries, SnapToTargetSkipsTheDampingForOneUpdate) {
    GameObject& cam = scene().CreateGameObject("Main Camera");
    cam.tag("MainCamera");
    cam.AddComponent<Camera>();
    Transform& target = Object("Target");
    VirtualCamera& rig = Object("Rig", {0.0f, 1.0f, -5.0f}).gameObject().AddComponent<VirtualCamera>();
    rig.follow = Ref<Transform>(target);
    rig.lookAt = Ref<Transform>(target);
    Run(0.5);  // became live (a snap of its own) and settled
    auto goal = [&] { return target.position() + rig.followOffset; };
    ASSERT_LT(glm::distance(rig.transform().position(), goal()), 1e-3f);

    struct Case {
        bool snap;
        bool atGoal;  // the frame after the jump
    };
    float x = 0.0f;
    for (Case c : {Case{false, false}, Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.snap ? "snapped" : "damped");
        x += 10.0f;
        target.position({x, 0.0f, 0.0f});
        if (c.snap) rig.SnapToTarget();
        Run(1.0 / 60);
        const float gap = glm::distance(rig.transform().position(), goal());
        const glm::vec3 aim = rig.transform().rotation() * glm::vec3(0, 0, 1);
        const float aimError = glm::degrees(std::acos(
            std::min(1.0f, glm::dot(aim, glm::normalize(target.position() - rig.transform().position())))));
        if (c.atGoal) {
            EXPECT_LT(gap, 1e-4f);
            EXPECT_LT(aimError, 0.01f);
        } else {
            EXPECT_GT(gap, 5.0f);
            EXPECT_GT(aimError, 1.0f);
        }
        Run(1.0);  // settle before the next jump
    }
}

}  // namespace
}  // namespace lf::test
