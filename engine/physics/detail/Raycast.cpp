// Ray queries against the world.

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Ray.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/WorldState.h"

namespace lf::detail {

namespace {
// A hit before conversion: `fraction` is along the cast segment and `normal` is in world space.
struct Hit {
    ColliderRecord* collider;
    float fraction;
    btVector3 normal;
};

// Collects every hit along the ray (Bullet's ray traversal keeps going while the callback
// leaves the closest fraction at 1). Layers and triggers are filtered per collider, also for
// the children of a compound.
class Collector : public btCollisionWorld::RayResultCallback {
public:
    Collector(uint32_t mask, bool triggers, std::vector<Hit>& hits)
        : mask_(mask), triggers_(triggers), hits_(hits) {}

    // A tag without a collider is a body's own object, whose solids can differ in layer. It passes
    // here and addSingleResult decides per child.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
        auto* tag = static_cast<const ObjectTag*>(obj->getUserPointer());
        if (!tag) return false;
        return tag->collider ? Accepts(*tag->collider) : true;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        auto* tag = static_cast<const ObjectTag*>(r.m_collisionObject->getUserPointer());
        // For a compound, Bullet passes the child's index as the triangle index; -1 means no shape
        // info came with the hit.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRecord* c = ColliderOf(tag, child);
        // Returning the unchanged fraction keeps a rejected hit from shortening the ray.
        if (!c || !Accepts(*c)) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hits_.push_back({c, r.m_hitFraction, n});
        m_collisionObject = r.m_collisionObject;
        return m_closestHitFraction;
    }

private:
    bool Accepts(const ColliderRecord& c) const {
        // The `& 31` keeps the shift within the mask's 32 bits. Layer 3 with mask 8 gives 8 >> 3 =
        // 1 and is accepted.
        return ((mask_ >> (c.layer & 31)) & 1u) && (triggers_ || !c.trigger);
    }
    uint32_t mask_;
    bool triggers_;
    std::vector<Hit>& hits_;
};
}  // namespace

std::vector<RaycastHit> WorldState::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                               QueryTriggerInteraction triggers) {
    Sync();
    std::vector<RaycastHit> out;
    glm::vec3 dir = ray.direction;
    float len = glm::length(dir);
    // Written as `!(x > 0)` so that NaN is refused along with zero and negative values; a zero
    // length would also break the division below.
    if (!(len > 0.0f) || !(maxDistance > 0.0f) || !IsFinite(ToBt(ray.origin))) return out;
    dir /= len;
    // An endless ray ends just past the farthest corner of the world's bounds, which keeps the
    // single-precision hit fractions fine.
    btVector3 lo, hi;
    broadphase_->getBroadphaseAabb(lo, hi);
    float reach = 0.0f;
    // The bits of i choose low or high per axis: i = 5 is high x, low y, high z.
    for (int i = 0; i < 8; ++i) {
        glm::vec3 corner((i & 1) ? hi.x() : lo.x(), (i & 2) ? hi.y() : lo.y(), (i & 4) ? hi.z() : lo.z());
        reach = std::max(reach, glm::length(corner - ray.origin));
    }
    // With a reach of 50 and an infinite maxDistance the ray is 51 long.
    float length = std::min(maxDistance, reach + 1.0f);
    std::vector<Hit> hits;
    Collector collector(layerMask, triggers == QueryTriggerInteraction::Collide, hits);
    world_->rayTest(ToBt(ray.origin), ToBt(ray.origin + dir * length), collector);
    // Hits arrive in traversal order, not by distance. Equal fractions fall back to the collider
    // id, so ties have a fixed order.
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.collider->id < b.collider->id;
    });
    for (const Hit& h : hits) {
        RaycastHit hit;
        Collider& c = *h.collider->collider;
        // A static collider has no body: the hit's rigidbody is then null and its game object is
        // the collider's own.
        Rigidbody* rb = h.collider->body ? h.collider->body->rb : nullptr;
        hit.collider = Ref<Collider>(c);
        hit.rigidbody = Ref<Rigidbody>(rb);
        hit.gameObject = Ref<GameObject>(rb ? &rb->gameObject() : &c.gameObject());
        // The fraction is relative to the shortened `length`, not to maxDistance: 0.5 of a 51 long
        // ray is 25.5.
        hit.distance = h.fraction * length;
        hit.point = ray.origin + dir * hit.distance;
        // A zero normal is passed on as it is, since normalizing it would divide by zero.
        hit.normal = ToGlm(h.normal.length2() > 0 ? h.normal.normalized() : h.normal);
        out.push_back(hit);
    }
    return out;
}

}  // namespace lf::detail
