#include "engine/physics/detail/DynamicsWorld.h"

#include <algorithm>
#include <cmath>

namespace lf::detail {

namespace {
// A spinning end is swept along chords of its arc, each close enough to the arc that the swept
// sphere still covers the end: the chord of an arc of angle a at radius R sags R a^2 / 8.
constexpr btScalar kMaxSag = 0.002f;  // meters
// The spheres at the ends are this much smaller than the body's thinnest half extent (its
// continuous-collision motion threshold), so they stay clear of surfaces the body rests on.
constexpr btScalar kEndSkin = 0.0025f;  // meters
constexpr int kMaxChords = 8;
// Share of the motion threshold above which an end sweeps for contacts ahead.
constexpr btScalar kAheadShare = 0.25f;

// Bullet's rules for a continuous-collision sweep: never the body itself, only objects it
// collides with and responds to, and no hit on a surface it moves along or away from.
class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepCallback(const btCollisionObject* me, const btVector3& from, const btVector3& to,
                  btOverlappingPairCache* pairs, btDispatcher* dispatcher, btScalar allowedPenetration)
        : ClosestConvexResultCallback(from, to),
          me_(me),
          pairs_(pairs),
          dispatcher_(dispatcher),
          allowedPenetration_(allowedPenetration) {
        m_collisionFilterGroup = me->getBroadphaseHandle()->m_collisionFilterGroup;
        m_collisionFilterMask = me->getBroadphaseHandle()->m_collisionFilterMask;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        if (result.m_hitCollisionObject == me_ || !result.m_hitCollisionObject->hasContactResponse())
            return 1;
        if (result.m_hitNormalLocal.dot(m_convexToWorld - m_convexFromWorld) >= -allowedPenetration_)
            return 1;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (proxy->m_clientObject == me_ || !ClosestConvexResultCallback::needsCollision(proxy)) return false;
        if (pairs_->getOverlapFilterCallback() &&
            !pairs_->needsBroadphaseCollision(proxy,
                                              const_cast<btBroadphaseProxy*>(me_->getBroadphaseHandle())))
            return false;
        auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return dispatcher_->needsCollision(me_, other) && dispatcher_->needsResponse(me_, other);
    }

private:
    const btCollisionObject* me_;
    btOverlappingPairCache* pairs_;
    btDispatcher* dispatcher_;
    btScalar allowedPenetration_;
};
}  // namespace

DynamicsWorld::DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                             btConstraintSolver* solver, btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {}

int DynamicsWorld::stepSimulation(btScalar timeStep, int maxSubSteps, btScalar fixedTimeStep) {
    kinematic_.clear();
    int steps = btDiscreteDynamicsWorld::stepSimulation(timeStep, maxSubSteps, fixedTimeStep);
    // The kinematic bodies finish their move with the step.
    for (const Moved& m : kinematic_) {
        m.body->setWorldTransform(m.end);
        m.body->setInterpolationWorldTransform(m.end);
        if (m.body->getBroadphaseHandle()) updateSingleAabb(m.body);
    }
    kinematic_.clear();
    return steps;
}

void DynamicsWorld::saveKinematicState(btScalar timeStep) {
    if (timeStep == btScalar(0)) return;
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
        if (!body || !body->isKinematicObject() || body->getActivationState() == ISLAND_SLEEPING) continue;
        if (body->getMotionState()) body->getMotionState()->getWorldTransform(body->getWorldTransform());
        // The interpolation pose is where the last step left the body; the world pose is where
        // code put it since.
        const btTransform start = body->getInterpolationWorldTransform();
        const btTransform end = body->getWorldTransform();
        btVector3 linear, angular;
        btTransformUtil::calculateVelocity(start, end, timeStep, linear, angular);
        body->setLinearVelocity(linear);
        body->setAngularVelocity(angular);
        body->setInterpolationLinearVelocity(linear);
        body->setInterpolationAngularVelocity(angular);
        if (start == end) continue;
        body->setWorldTransform(start);
        kinematic_.push_back({body, end});
    }
}

bool DynamicsWorld::EndsOf(const btRigidBody& body, Ends& ends) {
    const btScalar radius = body.getCcdSweptSphereRadius();
    if (radius <= 0) return false;
    const btCollisionShape* shape = body.getCollisionShape();
    int axis = 0;
    btScalar reach = 0;
    switch (shape->getShapeType()) {
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto* capsule = static_cast<const btCapsuleShape*>(shape);
            axis = capsule->getUpAxis();
            reach = capsule->getHalfHeight();
            break;
        }
        case BOX_SHAPE_PROXYTYPE: {
            btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
            axis = half.maxAxis();
            reach = half[axis] - half[half.minAxis()];
            break;
        }
        default:
            return false;
    }
    // A short body is covered by the sphere at its centre.
    if (reach < radius) return false;
    ends.local[0] = ends.local[1] = btVector3(0, 0, 0);
    ends.local[0][axis] = reach;
    ends.local[1][axis] = -reach;
    ends.reach = reach;
    return true;
}

btScalar DynamicsWorld::SweepEnd(btRigidBody& body, const Ends& ends, int end, btScalar timeStep,
                                 btScalar minMotion, btScalar allowedPenetration, Hit& hit) {
    const btVector3& local = ends.local[end];
    const btVector3 from = body.getWorldTransform() * local;
    btTransform to;
    body.predictIntegratedTransform(timeStep, to);
    const btScalar angle = body.getAngularVelocity().length() * timeStep;
    const btScalar motion = std::max((to * local - from).length(), angle * ends.reach);
    if (motion <= minMotion) return 1;

    int chords = 1;
    if (angle > 0) {
        const btScalar maxAngle = btSqrt(8 * kMaxSag / ends.reach);
        chords = std::clamp(int(std::ceil(angle / maxAngle)), 1, kMaxChords);
    }
    btSphereShape sphere(std::max(body.getCcdSweptSphereRadius(), body.getCcdMotionThreshold() - kEndSkin));
    btVector3 a = from;
    for (int k = 0; k < chords; ++k) {
        btVector3 b = to * local;
        if (k + 1 < chords) {
            btTransform pose;
            body.predictIntegratedTransform(timeStep * btScalar(k + 1) / btScalar(chords), pose);
            b = pose * local;
        }
        if ((b - a).length2() > SIMD_EPSILON) {
            SweepCallback result(&body, a, b, getBroadphase()->getOverlappingPairCache(), getDispatcher(),
                                 allowedPenetration);
            convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), a),
                            btTransform(btQuaternion::getIdentity(), b), result);
            if (result.hasHit() && result.m_closestHitFraction < 1) {
                hit.start = from;
                hit.centre = a + (b - a) * result.m_closestHitFraction;
                hit.normal = result.m_hitNormalWorld;
                hit.object = result.m_hitCollisionObject;
                return (btScalar(k) + result.m_closestHitFraction) / btScalar(chords);
            }
        }
        a = b;
    }
    return 1;
}

void DynamicsWorld::createPredictiveContacts(btScalar timeStep) {
    btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
    if (!sweepEnds_ || !getDispatchInfo().m_useContinuous) return;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (!body->isActive() || body->isStaticOrKinematicObject() ||
            body->getCcdSquareMotionThreshold() <= 0)
            continue;
        Ends ends;
        if (!EndsOf(*body, ends)) continue;
        // Contacts ahead are cheap to have and never stop a body by themselves, so ends moving
        // a quarter of the motion threshold get them, into any surface they approach: a limb
        // that hit something and turns on against it is held there, where Bullet's discrete
        // contacts (a few millimetres ahead) would let its swinging end a step into it.
        const btScalar minMotion = kAheadShare * body->getCcdMotionThreshold();
        for (int e = 0; e < 2; ++e) {
            Hit hit;
            if (SweepEnd(*body, ends, e, timeStep, minMotion, 0, hit) >= 1) continue;
            // A contact ahead of the hit, as Bullet adds for its own sweep, at the end's sphere:
            // the solver lets the end close the gap along the normal and no further.
            const btVector3 gap = hit.centre - hit.start;
            btPersistentManifold* manifold = m_dispatcher1->getNewManifold(body, hit.object);
            m_predictiveManifolds.push_back(manifold);
            btManifoldPoint point(ends.local[e], hit.object->getWorldTransform().inverse() * hit.centre,
                                  hit.normal, gap.dot(-hit.normal));
            btManifoldPoint& added = manifold->getContactPoint(manifold->addManifoldPoint(point, true));
            added.m_combinedRestitution = 0;
            added.m_combinedFriction = gCalculateCombinedFrictionCallback(body, hit.object);
            added.m_positionWorldOnA = hit.start;
            added.m_positionWorldOnB = hit.centre;
        }
    }
}

void DynamicsWorld::integrateTransforms(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) Integrate(*m_nonStaticRigidBodies[i], timeStep);
}

void DynamicsWorld::Integrate(btRigidBody& body, btScalar timeStep) {
    body.setHitFraction(1);
    if (!body.isActive() || body.isStaticOrKinematicObject()) return;
    btTransform predicted;
    body.predictIntegratedTransform(timeStep, predicted);
    btScalar fraction = 1;
    if (getDispatchInfo().m_useContinuous && body.getCcdSquareMotionThreshold() > 0 &&
        body.getCollisionShape()->isConvex()) {
        // Bullet's sweep: a sphere at the centre of mass.
        const btVector3 from = body.getWorldTransform().getOrigin();
        if ((predicted.getOrigin() - from).length2() > body.getCcdSquareMotionThreshold()) {
            SweepCallback result(&body, from, predicted.getOrigin(),
                                 getBroadphase()->getOverlappingPairCache(), getDispatcher(),
                                 getDispatchInfo().m_allowedCcdPenetration);
            btSphereShape sphere(body.getCcdSweptSphereRadius());
            btTransform to = predicted;
            to.setBasis(body.getWorldTransform().getBasis());
            convexSweepTest(&sphere, body.getWorldTransform(), to, result);
            if (result.hasHit() && result.m_closestHitFraction < 1) fraction = result.m_closestHitFraction;
        }
        Ends ends;
        if (sweepEnds_ && EndsOf(body, ends))
            for (int e = 0; e < 2; ++e) {
                Hit hit;
                fraction = std::min(fraction, SweepEnd(body, ends, e, timeStep, body.getCcdMotionThreshold(),
                                                       getDispatchInfo().m_allowedCcdPenetration, hit));
            }
    }
    if (fraction < 1) {
        // Stopped at the hit; the contact there takes over in the next step.
        body.setHitFraction(fraction);
        body.predictIntegratedTransform(timeStep * fraction, predicted);
        body.setHitFraction(0);
    }
    body.proceedToTransform(predicted);
}

}  // namespace lf::detail
