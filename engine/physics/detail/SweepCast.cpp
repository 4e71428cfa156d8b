#include "engine/physics/detail/SweepCast.h"

#include <algorithm>
#include <cmath>

namespace lf::detail {

namespace {
constexpr btScalar kParallel = 1e-12f;

class Gatherer : public btBroadphaseAabbCallback {
public:
    Gatherer(btCollisionWorld& world, const btCollisionObject& body,
             std::vector<const btCollisionObject*>& out)
        : world_(world), body_(body), mine_(body.getBroadphaseHandle()), out_(out) {}

    bool process(const btBroadphaseProxy* proxy) override {
        if (proxy == mine_ || !(proxy->m_collisionFilterGroup & mine_->m_collisionFilterMask) ||
            !(mine_->m_collisionFilterGroup & proxy->m_collisionFilterMask))
            return true;
        btOverlappingPairCache* pairs = world_.getBroadphase()->getOverlappingPairCache();
        if (pairs->getOverlapFilterCallback() &&
            !pairs->needsBroadphaseCollision(const_cast<btBroadphaseProxy*>(proxy),
                                             const_cast<btBroadphaseProxy*>(mine_)))
            return true;
        auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (other == &body_ || !other->hasContactResponse()) return true;
        btDispatcher* dispatcher = world_.getDispatcher();
        if (dispatcher->needsCollision(&body_, other) && dispatcher->needsResponse(&body_, other))
            out_.push_back(other);
        return true;
    }

private:
    btCollisionWorld& world_;
    const btCollisionObject& body_;
    const btBroadphaseProxy* mine_;
    std::vector<const btCollisionObject*>& out_;
};

// First t in [0, 1] at which p + d t is on the sphere (c, r), starting outside it.
bool RaySphere(const btVector3& p, const btVector3& d, const btVector3& c, btScalar r, btScalar& t) {
    const btVector3 m = p - c;
    const btScalar b = m.dot(d);
    const btScalar k = m.length2() - r * r;
    if (k > 0 && b > 0) return false;
    const btScalar a = d.length2();
    const btScalar disc = b * b - a * k;
    if (disc < 0 || a < kParallel) return false;
    const btScalar hit = (-b - btSqrt(disc)) / a;
    if (hit < 0 || hit > 1) return false;
    t = hit;
    return true;
}

// First t in [0, 1] at which p + d t is on the capsule around segment [a, b] of radius r,
// starting outside it.
bool RayCapsule(const btVector3& p, const btVector3& d, const btVector3& a, const btVector3& b, btScalar r,
                btScalar& t) {
    bool hit = false;
    btScalar best = 2;
    const btVector3 ab = b - a, m = p - a;
    const btScalar dd = ab.length2(), md = m.dot(ab), nd = d.dot(ab);
    const btScalar A = dd * d.length2() - nd * nd;
    const btScalar C = dd * (m.length2() - r * r) - md * md;
    if (A > kParallel && C > 0) {  // not along the axis, starting outside the side
        const btScalar B = dd * m.dot(d) - nd * md;
        const btScalar disc = B * B - A * C;
        if (disc < 0) return false;  // misses the infinite cylinder, so the capsule too
        const btScalar s = (-B - btSqrt(disc)) / A;
        const btScalar along = md + s * nd;
        if (s >= 0 && s <= 1 && along >= 0 && along <= dd) {
            best = s;
            hit = true;
        }
    }
    btScalar s;
    if (RaySphere(p, d, a, r, s) && s < best) best = s, hit = true;
    if (RaySphere(p, d, b, r, s) && s < best) best = s, hit = true;
    if (hit) t = best;
    return hit;
}

// A sphere of radius r from p along d against a box of half extents e at the origin: the point
// against the box grown by r with rounded edges and corners.
bool CastAtBox(const btVector3& p, const btVector3& d, const btVector3& e, btScalar r, btScalar& t,
               btVector3& n) {
    const btVector3 c(std::clamp(p.x(), -e.x(), e.x()), std::clamp(p.y(), -e.y(), e.y()),
                      std::clamp(p.z(), -e.z(), e.z()));
    const btVector3 out = p - c;
    const btScalar dist2 = out.length2();
    if (dist2 == 0) {
        // Inside: out through the nearest face.
        int axis = 0;
        btScalar depth = e[0] - std::abs(p[0]);
        for (int i = 1; i < 3; ++i)
            if (e[i] - std::abs(p[i]) < depth) depth = e[i] - std::abs(p[i]), axis = i;
        n = btVector3(0, 0, 0);
        n[axis] = p[axis] < 0 ? -1 : 1;
        t = 0;
        return true;
    }
    if (dist2 < r * r) {
        n = out / btSqrt(dist2);
        t = 0;
        return true;
    }
    btScalar lo = 0, hi = 1;
    int entry = -1;
    for (int i = 0; i < 3; ++i) {
        const btScalar grown = e[i] + r;
        if (std::abs(d[i]) < kParallel) {
            if (std::abs(p[i]) > grown) return false;
            continue;
        }
        btScalar t1 = (-grown - p[i]) / d[i], t2 = (grown - p[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > lo) lo = t1, entry = i;
        hi = std::min(hi, t2);
        if (lo > hi) return false;
    }
    const btVector3 q = p + d * lo;
    int outside = 0;
    for (int i = 0; i < 3; ++i) outside += std::abs(q[i]) > e[i] ? 1 : 0;
    if (entry >= 0 && outside <= 1) {  // a face
        n = btVector3(0, 0, 0);
        n[entry] = q[entry] < 0 ? -1 : 1;
        t = lo;
        return true;
    }
    // An edge or a corner: the capsules along the edges that meet at the nearest corner.
    btVector3 corner;
    for (int i = 0; i < 3; ++i) corner[i] = q[i] < 0 ? -e[i] : e[i];
    bool hit = false;
    btScalar best = 2;
    for (int i = 0; i < 3; ++i) {
        if (outside == 2 && std::abs(q[i]) > e[i]) continue;  // an edge: only the one along the inside axis
        btVector3 other = corner;
        other[i] = -corner[i];
        btScalar s;
        if (RayCapsule(p, d, corner, other, r, s) && s < best) best = s, hit = true;
    }
    if (!hit) return false;
    const btVector3 h = p + d * best;
    const btVector3 near(std::clamp(h.x(), -e.x(), e.x()), std::clamp(h.y(), -e.y(), e.y()),
                         std::clamp(h.z(), -e.z(), e.z()));
    const btVector3 off = h - near;
    if (off.length2() <= SIMD_EPSILON * SIMD_EPSILON) return false;
    n = off.normalized();
    t = best;
    return true;
}

bool CastAtSphere(const btVector3& p, const btVector3& d, const btVector3& centre, btScalar radius,
                  btScalar r, btScalar& t, btVector3& n) {
    const btScalar reach = radius + r;
    const btVector3 m = p - centre;
    if (m.length2() < reach * reach) {
        if (m.length2() <= SIMD_EPSILON) return false;
        n = m.normalized();
        t = 0;
        return true;
    }
    if (!RaySphere(p, d, centre, reach, t)) return false;
    n = (p + d * t - centre).normalized();
    return true;
}

bool CastAtPlane(const btVector3& p, const btVector3& d, const btVector3& normal, btScalar constant,
                 btScalar r, btScalar& t, btVector3& n) {
    const btScalar s0 = normal.dot(p) - constant, s1 = normal.dot(p + d) - constant;
    n = normal;
    if (s0 < r) {
        t = 0;
        return true;
    }
    if (s1 >= r) return false;
    t = (s0 - r) / (s0 - s1);
    return true;
}

// Bullet's convex cast for the shapes the exact casts do not cover.
class Closest : public btCollisionWorld::ClosestConvexResultCallback {
public:
    using ClosestConvexResultCallback::ClosestConvexResultCallback;
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
};

bool CastAtShape(const btCollisionObject& object, const btVector3& from, const btVector3& to, btScalar r,
                 btScalar& t, btVector3& n) {
    const btCollisionShape* shape = object.getCollisionShape();
    const btTransform& pose = object.getWorldTransform();
    // Exact against what the solver does not move. A moving body keeps Bullet's cast, so the
    // contacts ahead between limbs stay as they were (a shaken figure's joint limits are
    // sensitive to them).
    switch (object.isStaticOrKinematicObject() ? shape->getShapeType() : -1) {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 p = pose.invXform(from);
            const btVector3 d = pose.invXform(to) - p;
            // Bullet's box is its inner box rounded by the margin.
            auto* box = static_cast<const btBoxShape*>(shape);
            btVector3 local;
            if (!CastAtBox(p, d, box->getImplicitShapeDimensions(), r + box->getMargin(), t, local))
                return false;
            n = pose.getBasis() * local;
            return true;
        }
        case SPHERE_SHAPE_PROXYTYPE:
            return CastAtSphere(from, to - from, pose.getOrigin(),
                                static_cast<const btSphereShape*>(shape)->getRadius(), r, t, n);
        case STATIC_PLANE_PROXYTYPE: {
            auto* plane = static_cast<const btStaticPlaneShape*>(shape);
            const btVector3 normal = pose.getBasis() * plane->getPlaneNormal();
            return CastAtPlane(from, to - from, normal,
                               plane->getPlaneConstant() + normal.dot(pose.getOrigin()), r, t, n);
        }
        default:
            break;
    }
    btSphereShape sphere(r);
    Closest result(from, to);
    btCollisionWorld::objectQuerySingle(&sphere, btTransform(btQuaternion::getIdentity(), from),
                                        btTransform(btQuaternion::getIdentity(), to),
                                        const_cast<btCollisionObject*>(&object), shape, pose, result, 0);
    if (!result.hasHit() || result.m_closestHitFraction >= 1) return false;
    t = result.m_closestHitFraction;
    n = result.m_hitNormalWorld;
    return true;
}
}  // namespace

void SweepCast::Gather(btCollisionWorld& world, const btCollisionObject& body, const btVector3& min,
                       const btVector3& max) {
    objects_.clear();
    Gatherer gatherer(world, body, objects_);
    world.getBroadphase()->aabbTest(min, max, gatherer);
}

void SweepCast::DropJoinedTo(const btRigidBody& body) {
    if (objects_.empty() || body.getNumConstraintRefs() == 0) return;
    // The bodies reached through enabled joints, walking on through dynamic ones only: a limb
    // pinned to a static or kinematic body is not joined through it to whatever else is.
    chain_.clear();
    chain_.push_back(&body);
    for (std::size_t i = 0; i < chain_.size(); ++i) {
        const btRigidBody& at = *chain_[i];
        for (int c = 0; c < at.getNumConstraintRefs(); ++c) {
            const btTypedConstraint* joint = const_cast<btRigidBody&>(at).getConstraintRef(c);
            if (!joint->isEnabled()) continue;
            const btRigidBody* other =
                &joint->getRigidBodyA() == &at ? &joint->getRigidBodyB() : &joint->getRigidBodyA();
            if (other->isStaticOrKinematicObject() ||
                std::find(chain_.begin(), chain_.end(), other) != chain_.end())
                continue;
            chain_.push_back(other);
        }
    }
    if (chain_.size() == 1) return;
    std::erase_if(objects_, [this](const btCollisionObject* object) {
        return std::find(chain_.begin() + 1, chain_.end(), object) != chain_.end();
    });
}

bool SweepCast::Cast(const btVector3& from, const btVector3& to, btScalar radius, btScalar allowedPenetration,
                     bool fixedOnly, SweepHit& hit) const {
    const btVector3 motion = to - from;
    btVector3 min = from, max = from;
    min.setMin(to);
    max.setMax(to);
    const btVector3 grow(radius, radius, radius);
    min -= grow;
    max += grow;
    hit = SweepHit{};
    for (const btCollisionObject* object : objects_) {
        if (fixedOnly && !object->isStaticOrKinematicObject()) continue;
        // Only what the cast's own box touches (the gathered set covers the whole step).
        const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
        if (!TestAabbAgainstAabb2(min, max, proxy->m_aabbMin, proxy->m_aabbMax)) continue;
        btScalar t;
        btVector3 n;
        if (!CastAtShape(*object, from, to, radius, t, n) || t >= hit.fraction) continue;
        // A surface moved along or away from is no hit (Bullet's rule for its sweeps).
        if (n.dot(motion) >= -allowedPenetration) continue;
        hit.fraction = t;
        hit.normal = n;
        hit.object = object;
    }
    return hit.object != nullptr;
}

}  // namespace lf::detail
