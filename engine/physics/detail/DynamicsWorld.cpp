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
// Share of the motion threshold above which an end sweeps for contacts ahead.
constexpr btScalar kAheadShare = 0.25f;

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

bool DynamicsWorld::ProbesOf(const btRigidBody& body, Probes& probes) {
    const btScalar radius = body.getCcdSweptSphereRadius();
    if (radius <= 0) return false;
    const btCollisionShape* shape = body.getCollisionShape();
    int axis = 0;
    btScalar reach = 0;
    btVector3 half(0, 0, 0);
    const bool box = shape->getShapeType() == BOX_SHAPE_PROXYTYPE;
    switch (shape->getShapeType()) {
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto* capsule = static_cast<const btCapsuleShape*>(shape);
            axis = capsule->getUpAxis();
            reach = capsule->getHalfHeight();
            break;
        }
        case BOX_SHAPE_PROXYTYPE: {
            half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
            axis = half.maxAxis();
            reach = half[axis] - half[half.minAxis()];
            break;
        }
        default:
            return false;
    }
    // A short body is covered by the sphere at its centre.
    if (reach < radius) return false;
    const btScalar sphere = std::max(radius, body.getCcdMotionThreshold() - kEndSkin);
    probes.count = 0;
    for (btScalar side : {btScalar(1), btScalar(-1)}) {
        btVector3 end(0, 0, 0);
        end[axis] = side * reach;
        probes.local[probes.count] = end;
        probes.radius[probes.count++] = sphere;
    }
    if (box) {
        // The corners lie outside the end spheres (by up to 0.7 of the half thickness for a
        // square end): a box turning end over end meets a surface with them first. Points just
        // inside stay clear of what the box rests on. They sweep against static and kinematic
        // objects only: between limbs the end spheres do as before.
        const btVector3 in = half - btVector3(kEndSkin, kEndSkin, kEndSkin);
        for (int k = 0; k < 8; ++k)
            probes.local[probes.count++] =
                btVector3(k & 1 ? in.x() : -in.x(), k & 2 ? in.y() : -in.y(), k & 4 ? in.z() : -in.z());
    }
    probes.reach = 0;
    for (int i = 0; i < probes.count; ++i) probes.reach = std::max(probes.reach, probes.local[i].length());
    return true;
}

void DynamicsWorld::PathOf(btRigidBody& body, const Probes& probes, btScalar timeStep, Path& path) {
    path.pose[0] = body.getWorldTransform();
    path.angle = body.getAngularVelocity().length() * timeStep;
    path.chords = 1;
    if (path.angle > 0 && probes.reach > 0) {
        const btScalar maxAngle = btSqrt(8 * kMaxSag / probes.reach);
        path.chords = std::clamp(int(std::ceil(path.angle / maxAngle)), 1, kMaxChords);
    }
    for (int k = 1; k <= path.chords; ++k)
        body.predictIntegratedTransform(timeStep * btScalar(k) / btScalar(path.chords), path.pose[k]);
}

int DynamicsWorld::ActiveProbes(const Probes& probes, const Path& path) {
    // A box's corners lead its end spheres only when it turns: moving straight, the spheres reach
    // every surface its ends meet first.
    return path.angle * probes.reach > kEndSkin ? probes.count : std::min(probes.count, 2);
}

void DynamicsWorld::GatherAlong(const btRigidBody& body, const Path& path, btScalar reach) {
    btVector3 min = path.pose[0].getOrigin(), max = min;
    min.setMin(path.pose[path.chords].getOrigin());
    max.setMax(path.pose[path.chords].getOrigin());
    const btVector3 grow(reach, reach, reach);
    cast_.Gather(*this, body, min - grow, max + grow);
}

btScalar DynamicsWorld::SweepProbe(const Path& path, const Probes& probes, int probe, btScalar minMotion,
                                   btScalar allowedPenetration, Hit& hit) const {
    const btVector3& local = probes.local[probe];
    const btVector3 from = path.pose[0] * local;
    const btScalar motion =
        std::max((path.pose[path.chords] * local - from).length(), path.angle * local.length());
    if (motion <= minMotion) return 1;
    btVector3 a = from;
    for (int k = 0; k < path.chords; ++k) {
        const btVector3 b = path.pose[k + 1] * local;
        SweepHit cast;
        if ((b - a).length2() > SIMD_EPSILON &&
            cast_.Cast(a, b, probes.radius[probe], allowedPenetration, probes.radius[probe] == 0, cast)) {
            hit.start = from;
            hit.centre = a + (b - a) * cast.fraction;
            hit.normal = cast.normal;
            hit.object = cast.object;
            return (btScalar(k) + cast.fraction) / btScalar(path.chords);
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
        Probes probes;
        if (!ProbesOf(*body, probes)) continue;
        // Contacts ahead are cheap to have and never stop a body by themselves, so probes moving
        // a quarter of the motion threshold get them, into any surface they approach: a limb
        // that hit something and turns on against it is held there, where Bullet's discrete
        // contacts (a few millimetres ahead) would let its swinging end a step into it.
        const btScalar minMotion = kAheadShare * body->getCcdMotionThreshold();
        // No probe moves farther than this in the step.
        if ((body->getLinearVelocity().length() + body->getAngularVelocity().length() * probes.reach) *
                timeStep <=
            minMotion)
            continue;
        Path path;
        PathOf(*body, probes, timeStep, path);
        const int count = ActiveProbes(probes, path);
        bool gathered = false, held = false;
        bool ahead[kMaxProbes] = {};
        Hit first;
        btScalar reach = 0;  // the farthest any probe moves in the step
        for (int e = 0; e < count; ++e) {
            const btVector3& local = probes.local[e];
            const btVector3 from = path.pose[0] * local;
            const btScalar motion =
                std::max((path.pose[path.chords] * local - from).length(), path.angle * local.length());
            reach = std::max(reach, motion);
            if (motion <= minMotion) continue;
            if (!gathered) {
                GatherAlong(*body, path, probes.reach + body->getCcdMotionThreshold());
                gathered = true;
            }
            if (cast_.empty()) break;
            Hit hit;
            if (SweepProbe(path, probes, e, minMotion, 0, hit) >= 1) continue;
            AddContactAhead(*body, local, hit);
            if (!held) first = hit;
            held = ahead[e] = true;
        }
        if (!held) continue;
        // Once the solver holds one probe at a surface, the body turns about it and the others
        // may swing into the same surface though their own paths led away: each gets a contact
        // ahead on the static or kinematic surface in that direction too, as far out as a probe
        // moves in the step.
        for (int e = 0; e < count; ++e) {
            if (ahead[e]) continue;
            const btVector3 from = path.pose[0] * probes.local[e];
            SweepHit cast;
            if (!cast_.Cast(from, from - first.normal * reach, probes.radius[e], 0, true, cast)) continue;
            Hit hit;
            hit.start = from;
            hit.centre = from - first.normal * (reach * cast.fraction);
            hit.normal = cast.normal;
            hit.object = cast.object;
            AddContactAhead(*body, probes.local[e], hit);
        }
    }
}

void DynamicsWorld::AddContactAhead(btRigidBody& body, const btVector3& local, const Hit& hit) {
    // As Bullet adds for its own sweep, at the probe: the solver lets it close the gap along the
    // normal and no further.
    const btVector3 gap = hit.centre - hit.start;
    btPersistentManifold* manifold = m_dispatcher1->getNewManifold(&body, hit.object);
    m_predictiveManifolds.push_back(manifold);
    btManifoldPoint point(local, hit.object->getWorldTransform().inverse() * hit.centre, hit.normal,
                          gap.dot(-hit.normal));
    btManifoldPoint& added = manifold->getContactPoint(manifold->addManifoldPoint(point, true));
    added.m_combinedRestitution = 0;
    added.m_combinedFriction = gCalculateCombinedFrictionCallback(&body, hit.object);
    added.m_positionWorldOnA = hit.start;
    added.m_positionWorldOnB = hit.centre;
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
        const btScalar threshold = body.getCcdMotionThreshold();
        const btScalar allowed = getDispatchInfo().m_allowedCcdPenetration;
        const btVector3 from = body.getWorldTransform().getOrigin();
        const btScalar linear = (predicted.getOrigin() - from).length();
        const bool centre = linear * linear > body.getCcdSquareMotionThreshold();
        // The probes sweep when one of them may move farther than the threshold.
        Probes probes;
        const bool ends = sweepEnds_ && ProbesOf(body, probes) &&
                          linear + body.getAngularVelocity().length() * timeStep * probes.reach > threshold;
        if (centre || ends) {
            Path path;
            if (ends) {
                PathOf(body, probes, timeStep, path);
            } else {
                path.pose[0] = body.getWorldTransform();
                path.pose[1] = predicted;
            }
            GatherAlong(body, path, std::max(probes.reach, body.getCcdSweptSphereRadius()) + threshold);
            // A limb stopped part-way by another part of its own figure tears the joint between
            // them open while its parent moves on: between joined bodies only the contacts
            // ahead and the solver act, never a stop.
            cast_.DropJoinedTo(body);
            SweepHit hit;
            // Bullet's sweep: a sphere at the centre of mass.
            if (centre &&
                cast_.Cast(from, predicted.getOrigin(), body.getCcdSweptSphereRadius(), allowed, false, hit))
                fraction = hit.fraction;
            if (ends && !cast_.empty())
                for (int e = 0; e < ActiveProbes(probes, path); ++e) {
                    Hit probeHit;
                    fraction = std::min(fraction, SweepProbe(path, probes, e, threshold, allowed, probeHit));
                }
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
