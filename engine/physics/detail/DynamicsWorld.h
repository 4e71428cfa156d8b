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
//   limb's arc in short chords), adds a contact ahead of the hit for the solver and, if the
//   solver still lets it through, clamps the motion at the hit like Bullet's own sweep.

#include <vector>

#include "engine/physics/detail/Bullet.h"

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
    struct Ends {
        btVector3 local[2];
        btScalar reach = 0;  // distance of the ends from the centre of mass
    };
    struct Hit {
        btVector3 start, centre, normal;  // the end at the start and at the hit, the surface normal
        const btCollisionObject* object = nullptr;
    };
    /// The two sphere centres that cover a long body's ends, in its centre-of-mass frame.
    static bool EndsOf(const btRigidBody& body, Ends& ends);
    /// Earliest hit of the swept sphere at one end over the body's motion in the step at its
    /// current velocities: the fraction of the step (1: no hit). Ends moving less than
    /// `minMotion` are not swept; surfaces approached by less than `allowedPenetration` are
    /// not hits.
    btScalar SweepEnd(btRigidBody& body, const Ends& ends, int end, btScalar timeStep, btScalar minMotion,
                      btScalar allowedPenetration, Hit& hit);
    /// Integrates one body, clamping its motion at the first hit of its sweeps.
    void Integrate(btRigidBody& body, btScalar timeStep);

    struct Moved {
        btRigidBody* body;
        btTransform end;
    };
    std::vector<Moved> kinematic_;
    bool sweepEnds_ = true;
};

}  // namespace lf::detail
