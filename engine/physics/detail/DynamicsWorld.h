#pragma once

// Bullet's discrete world with two changes the engine relies on, shared with the benchmark
// baseline so both sides simulate the same thing:
// - Kinematic bodies are solved where the step starts. Code moves a kinematic body to where it
//   should be after the step; Bullet would solve joints and contacts against that end pose while
//   the dynamic bodies still stand at the start, so everything driven by it ran a step ahead of
//   the pose it reports. Here the solver sees it at the start pose with the velocity of the move,
//   and it reaches the end pose when the step is done, as the dynamic bodies do.
// - Long convex bodies (capsules, long boxes) sweep their ends too. Bullet sweeps one sphere at
//   the centre of mass, so a limb moving end-on reaches half its length past a thin obstacle
//   before anything stops it. Each end sweeps the same sphere along its own path (a spinning
//   limb's arc in short chords), and a turning box's corners sweep points; each adds a contact
//   ahead of its hit for the solver and, if the solver still lets it through, clamps the motion
//   at the hit like Bullet's own sweep. When one probe meets a surface the others get contacts
//   ahead on it too, so the limb cannot turn its other end into it. The sweeps, the one at the
//   centre included, cast against the objects the body's path reaches, gathered once per step,
//   exactly against static boxes, spheres and planes (detail/SweepCast). A body is never stopped
//   by the dynamic bodies joined to it, directly or through its chain: a limb stopped part-way
//   by its own figure while its parent moved on tore the joint open. Contacts ahead between
//   them stay.

#include <vector>

#include "engine/physics/detail/Bullet.h"
#include "engine/physics/detail/SweepCast.h"

namespace lf::detail {

class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* config);

    /// Sweeps at the ends of long bodies (default on); off leaves Bullet's sphere at the centre
    /// of mass alone.
    void sweepEnds(bool on) { sweepEnds_ = on; }
    bool sweepEnds() const { return sweepEnds_; }

    int stepSimulation(btScalar timeStep, int maxSubSteps, btScalar fixedTimeStep) override;

protected:
    void saveKinematicState(btScalar timeStep) override;
    void createPredictiveContacts(btScalar timeStep) override;
    void integrateTransforms(btScalar timeStep) override;

private:
    static constexpr int kMaxProbes = 10;
    static constexpr int kMaxChords = 8;
    /// What a long body sweeps besides its centre: a sphere at each end and, for a box, a point
    /// just inside each corner, which a turning box leads with. In its centre-of-mass frame.
    struct Probes {
        btVector3 local[kMaxProbes];
        btScalar radius[kMaxProbes] = {};
        int count = 0;
        btScalar reach = 0;  // of the farthest probe from the centre of mass
    };
    /// The body's poses over the step at its current velocities: a spinning body's probes are
    /// swept along chords of their arcs.
    struct Path {
        btTransform pose[kMaxChords + 1];
        int chords = 1;
        btScalar angle = 0;  // turned in the step, radians
    };
    struct Hit {
        btVector3 start{0, 0, 0}, centre{0, 0, 0},
            normal{0, 0, 0};  // the probe at the start and at the hit, the surface normal
        const btCollisionObject* object = nullptr;
    };
    static bool ProbesOf(const btRigidBody& body, Probes& probes);
    static void PathOf(btRigidBody& body, const Probes& probes, btScalar timeStep, Path& path);
    /// How many of the probes sweep on this path: the corners only while the body turns.
    static int ActiveProbes(const Probes& probes, const Path& path);
    /// Gathers what the body can touch along its path, up to `reach` meters from its centre of mass.
    void GatherAlong(const btRigidBody& body, const Path& path, btScalar reach);
    /// Earliest hit of one probe along the path: the fraction of the step (1: no hit). Probes
    /// moving less than `minMotion` are not swept; surfaces approached by less than
    /// `allowedPenetration` are not hits.
    btScalar SweepProbe(const Path& path, const Probes& probes, int probe, btScalar minMotion,
                        btScalar allowedPenetration, Hit& hit) const;
    /// A contact ahead of a probe's hit for the solver.
    void AddContactAhead(btRigidBody& body, const btVector3& local, const Hit& hit);
    /// Integrates one body, clamping its motion at the first hit of its sweeps.
    void Integrate(btRigidBody& body, btScalar timeStep);

    SweepCast cast_;
    struct Moved {
        btRigidBody* body;
        btTransform end;
    };
    std::vector<Moved> kinematic_;
    bool sweepEnds_ = true;
};

}  // namespace lf::detail
