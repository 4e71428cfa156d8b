// Colliders: which body each one belongs to, building their shapes, and the objects of static
// colliders and triggers.

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Shapes.h"
#include "engine/physics/detail/WorldState.h"

namespace lf::detail {

namespace {
// The tolerance is absolute and tested per component. A NaN on either side makes the test false,
// so it counts as a difference.
bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(1e-5f)));
}
// For unit quaternions the dot product is the cosine of half the angle between them, so this limit
// lets through about 0.16 degrees. The absolute value is needed because q and -q are the same
// rotation.
bool Near(const glm::quat& a, const glm::quat& b) {
    return std::abs(glm::dot(a, b)) > 1.0f - 1e-6f;
}

// The binary search needs a list already sorted by id, so appending to it elsewhere would break
// later insertions.
void InsertById(std::vector<ColliderRecord*>& list, ColliderRecord* c) {
    auto at = std::lower_bound(list.begin(), list.end(), c, [](auto* x, auto* y) { return x->id < y->id; });
    list.insert(at, c);
}

}  // namespace

// Walks from the collider's own transform towards the root, so the nearest Rigidbody wins. One
// without a record is passed over and the search goes on above it; null means the collider is
// static.
BodyRecord* WorldState::FindBody(const Collider& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->record_) return rb->record_;
    return nullptr;
}

void WorldState::EnsureShape(ColliderRecord& c) {
    if (c.shape && !c.shapeDirty) return;
    std::string problem;
    // Kept so that CheckCollider can later tell whether the scale built into the shape is still
    // current.
    c.scale = c.collider->transform().lossyScale();
    BuiltShape built = BuildShape(c.collider->shape(), c.scale, problem);
    // A reported problem does not end the build: whatever came back is stored, and Attach tests
    // for a null shape.
    if (!problem.empty())
        Log::Error(fmt::format("{} on '{}': {}", c.collider->typeName(), c.collider->name(), problem));
    c.shape = std::move(built.shape);
    c.center = built.center;
    c.volume = built.volume;
    c.inertiaPerMass = built.inertiaPerMass;
    c.minRadius = built.minRadius;
    // Cleared even if no shape came back; the null shape alone makes the next call try again.
    c.shapeDirty = false;
}

void WorldState::ResolveAttachments() {
    attachmentsDirty_ = false;
    for (auto& up : colliders_) {
        ColliderRecord& c = *up;
        BodyRecord* body = FindBody(*c.collider);
        // A detached collider has a null body, which equals the result for a static one. Without
        // the attached test it would be skipped and never enter the world.
        if (c.attached && body == c.body) continue;
        if (c.attached) Detach(c);
        Attach(c, body);
    }
}

// Expects a detached record. A solid on a body gets no object of its own: it joins the body's list
// and marks the body for rebuilding. Static colliders and triggers get their own object here.
void WorldState::Attach(ColliderRecord& c, BodyRecord* body) {
    c.attached = true;
    c.body = body;
    c.trigger = c.collider->isTrigger();
    c.layer = c.collider->gameObject().layer();
    c.tag = ObjectTag{body, &c, c.layer, c.trigger, false};
    if (body && !c.trigger) {
        InsertById(body->solids, &c);
        body->dirty = true;
        return;
    }
    if (body) InsertById(body->triggers, &c);
    EnsureShape(c);
    // The collider stays attached without an object, which Detach and PlaceOwnObject allow for.
    if (!c.shape) return;
    if (c.trigger) {
        auto obj = std::make_unique<btCollisionObject>();
        obj->setCollisionShape(c.shape.get());
        obj->setCollisionFlags(
            btCollisionObject::CF_NO_CONTACT_RESPONSE |
            (body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT));
        // A static trigger only needs its bounds refreshed when it is moved.
        if (!body) obj->setActivationState(ISLAND_SLEEPING);
        c.object = std::move(obj);
    } else {
        // Zero mass makes the body static in Bullet. Friction and bounciness are copied at this
        // point, not read again by the object.
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, c.shape.get());
        info.m_friction = c.collider->friction();
        info.m_restitution = c.collider->bounciness();
        c.object = std::make_unique<btRigidBody>(info);
    }
    // The tag lives inside the record, so the record must keep its address as long as the object
    // exists.
    c.object->setUserPointer(&c.tag);
    // Posed before it is added, so that the broadphase starts with the right bounds.
    PlaceOwnObject(c);
    // Triggers fail the upcast and are added with an explicit group. Bullet's default mask for
    // static rigid bodies leaves out the static group, so a static trigger does not pair with
    // them, while a trigger on a body can.
    if (auto* rb = btRigidBody::upcast(c.object.get()))
        world_->addRigidBody(rb);
    else
        world_->addCollisionObject(c.object.get(),
                                   body ? btBroadphaseProxy::DefaultFilter : btBroadphaseProxy::StaticFilter,
                                   btBroadphaseProxy::AllFilter);
    c.inWorld = true;
    // Bullet widens bounds by its contact threshold only when it refreshes them.
    world_->updateSingleAabb(c.object.get());
}

void WorldState::Detach(ColliderRecord& c) {
    if (BodyRecord* b = c.body) {
        // Uses the flag stored by Attach, since the collider's own setting may have changed and
        // would then point to the wrong list.
        auto& list = c.trigger ? b->triggers : b->solids;
        list.erase(std::remove(list.begin(), list.end(), &c), list.end());
        if (!c.trigger) {
            // The body's shape may hold this collider's shape: take the body out until rebuilt.
            RemoveFromWorld(*b);
            b->body->setCollisionShape(b->empty.get());
            b->compound.reset();
            // With no parts, ColliderOf finds no collider for this body until it is rebuilt.
            b->parts.clear();
            b->dirty = true;
        }
    }
    if (c.object) {
        // The world holds a raw pointer, so the object must leave it before being destroyed.
        if (c.inWorld) world_->removeCollisionObject(c.object.get());
        c.object.reset();
    }
    c.inWorld = false;
    c.body = nullptr;
    c.attached = false;
}

void WorldState::PlaceOwnObject(ColliderRecord& c) {
    if (!c.object) return;
    Transform& t = c.collider->transform();
    glm::quat q = t.rotation();
    // The offset turns with the collider: at (10, 0, 0), turned 90 degrees about y, a center of
    // (1, 0, 0) puts the object at (10, 0, -1).
    btTransform pose = ToBt(q, t.position() + q * c.center);
    // A non-finite pose would corrupt the broadphase bounds, so the object keeps its last one.
    if (!IsFinite(pose)) return;
    c.object->setWorldTransform(pose);
    c.object->setInterpolationWorldTransform(pose);
    if (c.inWorld) world_->updateSingleAabb(c.object.get());
}

void WorldState::CheckCollider(ColliderRecord& c) {
    if (!c.attached) return;
    int layer = c.collider->gameObject().layer();
    if (layer != c.layer) {
        c.layer = layer;
        c.tag.layer = layer;
        if (c.object && c.inWorld) world_->refreshBroadphaseProxy(c.object.get());
    }
    Transform& t = c.collider->transform();
    bool moved = t.hasChanged;
    // Tested before anything else about the move, because the relative pose and the rebuild below
    // assume the body is still the right one.
    if (moved && FindBody(*c.collider) != c.body) {
        attachmentsDirty_ = true;  // re-parented onto or off a body
        return;
    }
    if (moved && c.scale != t.lossyScale()) c.shapeDirty = true;
    if (c.body && !c.trigger) {
        if (c.shapeDirty) {
            c.body->dirty = true;
        } else if (moved && &c.collider->gameObject() != &c.body->rb->gameObject()) {
            Transform& bt = c.body->rb->transform();
            // Compares the pose in the body's frame, so moving both together costs no rebuild: a
            // body at x = 5 with a collider at x = 6, both shifted by 3, still gives 1. The
            // tolerances absorb rounding.
            glm::quat inv = glm::conjugate(bt.rotation());
            if (!Near(inv * (t.position() - bt.position()), c.relPosition) ||
                !Near(inv * t.rotation(), c.relRotation))
                c.body->dirty = true;
        }
        return;
    }
    if (c.shapeDirty) {
        // Detach clears c.body, so it is saved for Attach. The object must go first, as it points
        // at the shape that Attach replaces.
        BodyRecord* body = c.body;
        Detach(c);
        Attach(c, body);
    } else if (moved) {
        PlaceOwnObject(c);
    }
}

}  // namespace lf::detail
