/*
 * Mirrors one scene's physics components in a Bullet world. Registration creates a record for each
 * body, collider or joint, stores it in the component's record_ and raises dirty flags; the
 * costlier work waits until the flags are resolved. Step then syncs the world, applies forces,
 * advances Bullet once, writes the results back and calls the event handlers last. Records are
 * owned by unique_ptr, so the raw pointers between them, in Bullet's user pointers and in
 * components hold while the vectors grow, but must be cleared before a record is erased.
 */
#include "engine/physics/detail/WorldState.h"

#include <algorithm>
#include <exception>

#include "engine/core/HandlerCall.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/WorldConfig.h"

namespace lf::detail {

namespace {

// The components that hear about a collider's events: those of its object, then those of its
// body's object when that is another one. Taken as handles, since handlers may remove some.
std::vector<Ref<Component>> Recipients(Collider& c) {
    std::vector<Ref<Component>> out;
    auto add = [&](GameObject& go) {
        for (auto& comp : go.components())
            if (!dynamic_cast<Transform*>(comp.get())) out.emplace_back(comp.get());
    };
    add(c.gameObject());
    // A collider on its body's own object skips this, otherwise each component there would hear
    // the event twice.
    if (Rigidbody* rb = c.attachedRigidbody(); rb && &rb->gameObject() != &c.gameObject())
        add(rb->gameObject());
    return out;
}

// Describes a contact as `self` sees it. Events store one side only, so `flip` produces the other:
// a normal of (0, 1, 0) becomes (0, -1, 0), impulses change sign and the colliders of each point
// swap.
Collision MakeCollision(Collider& self, Collider& other, const glm::vec3& impulse,
                        const std::vector<ContactPoint>& points, bool flip) {
    Collision col;
    col.collider = Ref<Collider>(other);
    Rigidbody* rb = other.attachedRigidbody();
    col.rigidbody = Ref<Rigidbody>(rb);
    col.gameObject = Ref<GameObject>(rb ? &rb->gameObject() : &other.gameObject());
    col.thisCollider = Ref<Collider>(self);
    col.impulse = flip ? -impulse : impulse;
    // Copied, so flipping below leaves the event's own points intact for the other side.
    col.contacts = points;
    if (flip)
        for (ContactPoint& p : col.contacts) {
            p.normal = -p.normal;
            p.impulse = -p.impulse;
            std::swap(p.thisCollider, p.otherCollider);
        }
    return col;
}
}  // namespace

// Bullet asks when it is about to add a pair to its cache, so a pair already cached does not
// notice a later change of tag or layer.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    auto* o0 = static_cast<btCollisionObject*>(proxy0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(proxy1->m_clientObject);
    auto* t0 = static_cast<const ObjectTag*>(o0->getUserPointer());
    auto* t1 = static_cast<const ObjectTag*>(o1->getUserPointer());
    // Objects without a tag are not filtered at all.
    if (!t0 || !t1) return true;
    // The null check matters: two colliders without a body would otherwise count as parts of the
    // same one.
    if (t0->body && t0->body == t1->body) return false;
    if (!t0->body && !t1->body) return false;
    // Triggers are exempt, so a kinematic body still pairs with a static trigger although the
    // solver moves neither.
    if (!t0->trigger && !t1->trigger && !t0->dynamic && !t1->dynamic) return false;
    return Physics::LayersCollide(t0->layer, t1->layer);
}

// The world keeps raw pointers to the four objects made before it. They are declared ahead of it
// in the class, so they are also destroyed after it.
WorldState::WorldState(Scene& scene) : scene_(scene) {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<JointSolver>();
    world_ =
        std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    ConfigureWorld(*world_, ToBt(Physics::gravity()));
    world_->getPairCache()->setOverlapFilterCallback(&filter_);
    settingsVersion_ = Physics::settingsVersion();
}

WorldState::~WorldState() {
    // Bullet objects leave the world before anything is freed.
    for (auto& j : joints_) {
        // Constraints go first because they refer to the bodies removed further down.
        DropConstraint(*j);
        if (j->joint) j->joint->record_ = nullptr;
    }
    for (auto& c : colliders_) {
        if (c->object && c->inWorld) world_->removeCollisionObject(c->object.get());
        c->inWorld = false;
        // Components may outlive the world; the cleared pointer keeps them from reaching a freed
        // record.
        if (c->collider) c->collider->record_ = nullptr;
    }
    for (auto& b : bodies_) {
        if (b->inWorld) world_->removeRigidBody(b->body.get());
        b->inWorld = false;
        if (b->rb) b->rb->record_ = nullptr;
    }
    for (ConstantForce* f : forces_) f->world_ = nullptr;
}

size_t WorldState::jointCount() const {
    return joints_.size();
}

// ---------------------------------------------------------------------------------------------
// Registration

void WorldState::AddBody(Rigidbody& rb) {
    auto rec = std::make_unique<BodyRecord>();
    rec->rb = &rb;
    rec->world = this;
    rec->id = nextId_++;
    rec->empty = std::make_unique<btEmptyShape>();
    // No motion state is given, so poses pass between Bullet and the Transform by explicit copies,
    // the first of them below.
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, rec->empty.get(),
                                                  btVector3(0.1f, 0.1f, 0.1f));
    rec->body = std::make_unique<btRigidBody>(info);
    rec->tag.body = rec.get();
    rec->tag.layer = rb.gameObject().layer();
    rec->body->setUserPointer(&rec->tag);
    Transform& t = rb.transform();
    rec->body->setCenterOfMassTransform(ToBt(t.rotation(), t.position()));
    // Gives lastFinite a valid pose before any step has run.
    rec->lastFinite = rec->body->getWorldTransform();
    rb.record_ = rec.get();
    bodies_.push_back(std::move(rec));
    // A new body can take over colliders that are already registered, changes the parents-first
    // order and may be one that a joint is waiting for.
    attachmentsDirty_ = orderDirty_ = jointsDirty_ = true;
}

void WorldState::RemoveBody(Rigidbody& rb) {
    BodyRecord* b = rb.record_;
    if (!b) return;
    RemoveFromWorld(*b);
    for (auto& j : joints_) {
        if (j->own == b) j->own = nullptr;
        if (j->connected == b) j->connected = nullptr;
    }
    // A copy of both lists, so Detach is free to edit the body's own while the loop runs.
    std::vector<ColliderRecord*> attached = b->solids;
    attached.insert(attached.end(), b->triggers.begin(), b->triggers.end());
    for (ColliderRecord* c : attached) Detach(*c);
    // Every raw pointer to the record in order_ and in other bodies has to go before the erase
    // below frees it.
    order_.erase(std::remove(order_.begin(), order_.end(), b), order_.end());
    for (auto& other : bodies_)
        if (other->parentBody == b) other->parentBody = nullptr;
    orderDirty_ = true;
    bodies_.erase(std::find_if(bodies_.begin(), bodies_.end(), [&](auto& p) { return p.get() == b; }));
    rb.record_ = nullptr;
    // The detached colliders stay registered and get a new owner, or none, when attachments are
    // next resolved.
    attachmentsDirty_ = jointsDirty_ = true;
}

void WorldState::AddCollider(Collider& c) {
    auto rec = std::make_unique<ColliderRecord>();
    rec->collider = &c;
    rec->world = this;
    rec->id = nextId_++;
    // Keeps the flag as last applied, which ColliderChanged compares with the component's current
    // one.
    rec->trigger = c.isTrigger();
    rec->layer = c.gameObject().layer();
    c.record_ = rec.get();
    colliders_.push_back(std::move(rec));
    attachmentsDirty_ = true;
}

void WorldState::RemoveCollider(Collider& c) {
    ColliderRecord* rec = c.record_;
    if (!rec) return;
    Detach(*rec);
    colliders_.erase(
        std::find_if(colliders_.begin(), colliders_.end(), [&](auto& p) { return p.get() == rec; }));
    c.record_ = nullptr;
}

void WorldState::AddJoint(Joint& j) {
    auto rec = std::make_unique<JointRecord>();
    rec->joint = &j;
    rec->world = this;
    rec->id = nextId_++;
    rec->spring = j.isSpring();
    j.record_ = rec.get();
    joints_.push_back(std::move(rec));
    jointsDirty_ = true;
}

void WorldState::RemoveJoint(Joint& j) {
    JointRecord* rec = j.record_;
    if (!rec) return;
    DropConstraint(*rec);
    joints_.erase(std::find_if(joints_.begin(), joints_.end(), [&](auto& p) { return p.get() == rec; }));
    j.record_ = nullptr;
}

void WorldState::AddConstantForce(ConstantForce& f) {
    // Registering the same force twice has no effect, so it cannot be applied twice in a step.
    if (std::find(forces_.begin(), forces_.end(), &f) == forces_.end()) forces_.push_back(&f);
}

void WorldState::RemoveConstantForce(ConstantForce& f) {
    forces_.erase(std::remove(forces_.begin(), forces_.end(), &f), forces_.end());
}

void WorldState::BodyChanged(BodyRecord& b) {
    b.dirty = true;
}

void WorldState::ColliderChanged(ColliderRecord& c) {
    c.shapeDirty = true;
    // A body lists solids and triggers separately, so a changed flag means leaving one list for
    // the other. Detach runs while c.trigger still holds the old kind; the collider is attached
    // again when attachments are resolved.
    if (c.trigger != c.collider->isTrigger()) {
        Detach(c);
        c.trigger = c.collider->isTrigger();
        attachmentsDirty_ = true;
    } else if (c.body) {
        // The body is built from its colliders' shapes, so it must be rebuilt too. A collider
        // without a body needs only shapeDirty.
        c.body->dirty = true;
    }
}

void WorldState::JointChanged(JointRecord& j) {
    j.dirty = true;
    jointsDirty_ = true;
}

// ---------------------------------------------------------------------------------------------
// The step

void WorldState::Step(float dt) {
    dt_ = dt;
    Sync();
    ApplyConstantForces();
    ApplySprings(dt);
    Guard(true);
    // Exactly one Bullet step of the fixed step's length: no sub-steps, no interpolation.
    world_->stepSimulation(dt, 0, dt);
    // Counted before the handlers run, so stepCount() read inside one includes this step.
    ++steps_;
    Guard(false);
    ReadJointForces();
    // Poses are written before Deliver, so handlers see where this step left the objects.
    WriteBack();
    contacts_.Gather(*dispatcher_, events_);
    Deliver();
}

// Calls the handlers for broken joints, then for contacts. Any handler may destroy components, so
// everything is held as a Ref and looked up again just before use.
void WorldState::Deliver() {
    std::vector<Break> breaks;
    // Swapped out, so a break recorded while handlers run lands in breaks_ for a later delivery
    // and does not disturb this loop.
    breaks.swap(breaks_);
    for (const Break& br : breaks) {
        Joint* j = br.joint.get();
        if (!j) continue;
        std::vector<Ref<Component>> comps;
        for (auto& comp : j->gameObject().components())
            if (!dynamic_cast<Transform*>(comp.get())) comps.emplace_back(comp.get());
        for (auto& r : comps)
            if (Component* c = r.get()) CallHandler(*c, "OnJointBreak", [&] { c->OnJointBreak(br.force); });
        // The joint goes only after its whole object has heard of the break. It is looked up again
        // because a handler may have destroyed it already.
        if (Joint* still = br.joint.get(); still && !still->destroying()) scene_.Destroy(*still);
    }

    std::vector<ContactEvent> events;
    events.swap(events_);
    for (ContactEvent& e : events) {
        using Kind = ContactEvent::Kind;
        // Tells one side of the event. If a handler on the first side destroyed either collider,
        // the second side hears nothing.
        auto send = [&](const Ref<Collider>& selfRef, const Ref<Collider>& otherRef, bool flip) {
            Collider* self = selfRef.get();
            Collider* other = otherRef.get();
            if (!self || !other) return;
            std::vector<Ref<Component>> comps = Recipients(*self);
            if (e.kind == Kind::CollisionEnter || e.kind == Kind::CollisionExit) {
                Collision col = MakeCollision(*self, *other, e.impulse, e.points, flip);
                bool enter = e.kind == Kind::CollisionEnter;
                for (auto& r : comps)
                    if (Component* c = r.get())
                        CallHandler(*c, enter ? "OnCollisionEnter" : "OnCollisionExit", [&] {
                            if (enter)
                                c->OnCollisionEnter(col);
                            else
                                c->OnCollisionExit(col);
                        });
                return;
            }
            for (auto& r : comps) {
                Component* c = r.get();
                // Looked up for each recipient, since the handler before may have destroyed the
                // other collider and the next one takes it by reference.
                Collider* o = otherRef.get();
                if (!c || !o) continue;
                switch (e.kind) {
                    case Kind::TriggerEnter:
                        CallHandler(*c, "OnTriggerEnter", [&] { c->OnTriggerEnter(*o); });
                        break;
                    case Kind::TriggerStay:
                        CallHandler(*c, "OnTriggerStay", [&] { c->OnTriggerStay(*o); });
                        break;
                    case Kind::TriggerExit:
                        CallHandler(*c, "OnTriggerExit", [&] { c->OnTriggerExit(*o); });
                        break;
                    default:
                        break;
                }
            }
        };
        send(e.a, e.b, false);
        // The second side gets the mirrored contact; trigger events ignore the flip.
        send(e.b, e.a, true);
    }
    events.clear();
    // Events queued by a handler meanwhile are kept, and the old buffer is then dropped instead.
    if (events_.empty()) events_.swap(events);  // keeps the buffer for the next step
}

}  // namespace lf::detail
