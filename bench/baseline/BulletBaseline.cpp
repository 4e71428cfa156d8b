/*
 * Builds a number of identical ragdolls and a static floor straight into a Bullet world, then
 * steps that world and reads the poses back. The constructor does all the set-up: it places the
 * parts, adds the bodies, then joins them. Bodies, world matrices and rotations share one index,
 * ragdoll number times parts per ragdoll plus part number, and both the joints and the pose
 * readers depend on it. The order in which bodies enter the Bullet world is a different one, by
 * depth in the ragdoll.
 */
#include "bench/baseline/BulletBaseline.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/physics/detail/DynamicsWorld.h"
#include "engine/physics/detail/JointFrames.h"
#include "engine/physics/detail/JointSolver.h"
#include "engine/physics/detail/Shapes.h"
#include "engine/physics/detail/WorldConfig.h"

namespace lf {

using namespace detail;

// Bullet keeps raw pointers to all of these, so the member order matters: members are destroyed in
// reverse, which lets the world go before its solver, broadphase, dispatcher and configuration.
struct BulletBaseline::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;  // ragdoll by ragdoll, part by part
    std::vector<std::unique_ptr<btGeneric6DofSpring2Constraint>> constraints;
    std::unique_ptr<btRigidBody> floor;

    // Runs while every member is still alive. Constraints leave first because they refer to the
    // bodies, and the world must hold no body by the time the owning vectors free them.
    ~Impl() {
        for (auto& c : constraints) dynamics->removeConstraint(c.get());
        for (auto& b : bodies) dynamics->removeRigidBody(b.get());
        dynamics->removeRigidBody(floor.get());
    }
};

// Both variants get the same scene; only the solver and world classes differ. The solver is made
// first because the world takes its raw pointer.
BulletBaseline::BulletBaseline(int ragdolls, const RagdollDesc& desc, Dynamics dynamics)
    : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    if (dynamics == Dynamics::Engine) {
        m.solver = std::make_unique<JointSolver>();
        m.dynamics = std::make_unique<DynamicsWorld>(&m.dispatcher, &m.broadphase, m.solver.get(), &m.config);
    } else {
        m.solver = std::make_unique<btSequentialImpulseConstraintSolver>();
        m.dynamics = std::make_unique<btDiscreteDynamicsWorld>(&m.dispatcher, &m.broadphase, m.solver.get(),
                                                               &m.config);
    }
    // The step length the bodies are configured for. Step takes its own dt, so another length
    // there leaves this set-up at 0.02 s.
    const float dt = 0.02f;
    ConfigureWorld(*m.dynamics, btVector3(0.0f, -9.81f, 0.0f));
    std::string problem;

    // The floor of BuildBoxFloor: a 20 x 1 x 20 m box with its top at y = 0.
    ColliderShape floorShape;
    floorShape.size = glm::vec3(20.0f, 1.0f, 20.0f);
    BuiltShape floor = BuildShape(floorShape, glm::vec3(1.0f), problem);
    // Zero mass makes the body static in Bullet, so it needs no inertia.
    btRigidBody::btRigidBodyConstructionInfo floorInfo(0.0f, nullptr, floor.shape.get());
    floorInfo.m_friction = 0.6f;
    floorInfo.m_restitution = 0.0f;
    m.floor = std::make_unique<btRigidBody>(floorInfo);
    // The box is 1 m thick and centred on its origin, so a centre at -0.5 puts the top at -0.5 +
    // 0.5 = 0.
    m.floor->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0.0f, -0.5f, 0.0f)));
    m.shapes.push_back(std::move(floor.shape));
    m.dynamics->addRigidBody(m.floor.get());
    // Static bounds are not refreshed each step (ConfigureWorld): widen them by the contact
    // threshold once, as the engine does for a static collider.
    m.dynamics->updateSingleAabb(m.floor.get());

    // Poses are worked out with the same matrix and quaternion arithmetic as the engine's
    // transforms, so both sides start from bit-identical states.
    struct Part {
        btRigidBody* body;
        int depth;
    };
    std::vector<Part> parts;
    std::vector<glm::mat4> worlds;     // world matrix of every part object
    std::vector<glm::quat> rotations;  // world rotation of every part object
    for (int r = 0; r < ragdolls; ++r) {
        // Index of this ragdoll's first part, which turns the parent numbers of the description
        // into indices of the shared vectors. With 11 parts, ragdoll 2 starts at 22.
        const size_t first = worlds.size();
        const glm::quat rootRotation = glm::normalize(RagdollSceneRotation(r));
        // A parent has to come before its children in the description, since its matrix and
        // rotation are read here.
        for (const RagdollPartDesc& p : desc.parts) {
            // Pivots are given in the ragdoll's space, so a child's offset is the difference: a
            // pivot at y = 1.3 under a parent at 1.0 gives 0.3. Only the root takes the scene
            // position and rotation; children inherit both through the parent's matrix.
            glm::vec3 local = p.parent >= 0 ? p.pivot - desc.parts[size_t(p.parent)].pivot
                                            : RagdollScenePosition(r) + p.pivot;
            glm::quat localRotation = p.parent >= 0 ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f) : rootRotation;
            glm::mat4 world = glm::translate(glm::mat4(1.0f), local) * glm::mat4_cast(localRotation) *
                              glm::scale(glm::mat4(1.0f), glm::vec3(1.0f));
            glm::quat q = localRotation;
            if (p.parent >= 0) {
                world = worlds[first + size_t(p.parent)] * world;
                q = rotations[first + size_t(p.parent)] * q;
            }
            worlds.push_back(world);
            rotations.push_back(q);

            BuiltShape s = BuildShape(p.shape, glm::vec3(1.0f), problem);
            btVector3 inertia = ToBt(s.inertiaPerMass * p.mass);
            btRigidBody::btRigidBodyConstructionInfo info(p.mass, nullptr, s.shape.get(), inertia);
            info.m_friction = 0.6f;
            info.m_restitution = 0.0f;
            auto body = std::make_unique<btRigidBody>(info);
            glm::vec3 position(world[3]);
            // Bullet places a body by its centre of mass, not by the part's origin, so the shape's
            // centre is turned into world space and added. A centre of (0, 0.2, 0) on a part
            // turned 90 degrees about z moves the body by (-0.2, 0, 0).
            body->setCenterOfMassTransform(ToBt(q, position + q * s.center));
            ConfigureDynamicBody(*body, 0.0f, 0.05f, 0.005f, dt, s.shape->isConvex() ? s.minRadius : 0.0f);
            int depth = 0;
            // Counts the ancestors: 0 for a root, 1 for its child, 2 for a grandchild.
            for (int i = p.parent; i >= 0; i = desc.parts[size_t(i)].parent) ++depth;
            parts.push_back({body.get(), depth});
            m.shapes.push_back(std::move(s.shape));
            m.bodies.push_back(std::move(body));
        }
    }
    // The engine adds bodies parents first, in creation order within a depth.
    std::stable_sort(parts.begin(), parts.end(),
                     [](const Part& a, const Part& b) { return a.depth < b.depth; });
    // The sort runs across all ragdolls, so every root goes in before the first child. The bodies
    // vector keeps its own order, which the joint indices below need.
    for (const Part& p : parts) {
        m.dynamics->addRigidBody(p.body);
        p.body->setGravity(m.dynamics->getGravity());
    }

    const size_t perRagdoll = desc.parts.size();
    for (int r = 0; r < ragdolls; ++r) {
        for (const RagdollJointDesc& j : desc.joints) {
            // For ragdoll 2 with 11 parts, part 4 is body 2 * 11 + 4 = 26. The part of a joint
            // must have a parent, because a root's -1 is no index.
            const size_t own = size_t(r) * perRagdoll + size_t(j.part);
            const size_t parent = size_t(r) * perRagdoll + size_t(desc.parts[size_t(j.part)].parent);
            // The joint's anchor is the part's origin; the connected anchor is that point in the
            // parent's frame (automatic configuration), taken there and back as the engine does.
            glm::vec3 anchor(worlds[own][3]);
            glm::vec3 connectedLocal(glm::inverse(worlds[parent]) * glm::vec4(anchor, 1.0f));
            glm::vec3 connected(worlds[parent] * glm::vec4(connectedLocal, 1.0f));
            // The part's rotation relative to its parent in the starting pose. Multiplying the
            // parent's basis by it makes both joint frames line up in world space, so the joint
            // angles start at zero.
            glm::quat start = glm::conjugate(rotations[parent]) * rotations[own];
            glm::quat basis = JointBasis(j.axis, j.secondaryAxis);
            // Joint frames are relative to the centre of mass, hence the inverse body transform
            // applied to the world anchor.
            btTransform frameOwn(ToBt(basis),
                                 m.bodies[own]->getCenterOfMassTransform().inverse() * ToBt(anchor));
            btTransform frameParent(ToBt(start * basis),
                                    m.bodies[parent]->getCenterOfMassTransform().inverse() * ToBt(connected));
            auto c = std::make_unique<btGeneric6DofSpring2Constraint>(*m.bodies[parent], *m.bodies[own],
                                                                      frameParent, frameOwn, RO_XYZ);
            JointLimits limits;
            // Axes 0 to 2 are linear and hold the anchor points together; 3 to 5 are angular and
            // turn within the limits below.
            for (int i = 0; i < 3; ++i) limits.motion[i] = ConfigurableJointMotion::Locked;
            for (int i = 3; i < 6; ++i) limits.motion[i] = ConfigurableJointMotion::Limited;
            limits.lowAngularX = j.lowAngularX;
            limits.highAngularX = j.highAngularX;
            limits.angularY = j.angularY;
            limits.angularZ = j.angularZ;
            SetJointLimits(*c, limits);
            // The flag turns off collision between the two linked bodies.
            m.dynamics->addConstraint(c.get(), true);
            m.constraints.push_back(std::move(c));
        }
    }
}

// Defined here because the unique_ptr needs the complete Impl to delete it.
BulletBaseline::~BulletBaseline() = default;

void BulletBaseline::Step(float dt) {
    // Zero substeps selects Bullet's variable step: one step of exactly dt, with no time
    // accumulated or interpolated.
    impl_->dynamics->stepSimulation(dt, 0, dt);
}

std::vector<glm::vec3> BulletBaseline::BodyPositions() const {
    std::vector<glm::vec3> out;
    for (auto& b : impl_->bodies) out.push_back(detail::ToGlm(b->getCenterOfMassPosition()));
    return out;
}

std::vector<glm::quat> BulletBaseline::BodyRotations() const {
    std::vector<glm::quat> out;
    for (auto& b : impl_->bodies) out.push_back(detail::ToGlm(b->getWorldTransform().getRotation()));
    return out;
}

// The floor is kept apart from the bodies, so it is not counted.
int BulletBaseline::bodyCount() const {
    return int(impl_->bodies.size());
}
int BulletBaseline::constraintCount() const {
    return int(impl_->constraints.size());
}

}  // namespace lf
