// Bodies and colliders: which collider belongs to which body, building shapes and bodies,
// teleports from moved transforms, writing poses back, and the non-finite guard.

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Shapes.h"
#include "engine/physics/detail/WorldConfig.h"
#include "engine/physics/detail/WorldState.h"

namespace lf::detail {

namespace {
int Depth(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
    return d;
}

bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(1e-5f)));
}
bool Near(const glm::quat& a, const glm::quat& b) {
    return std::abs(glm::dot(a, b)) > 1.0f - 1e-6f;
}

void InsertById(std::vector<ColliderRecord*>& list, ColliderRecord* c) {
    auto at = std::lower_bound(list.begin(), list.end(), c, [](auto* x, auto* y) { return x->id < y->id; });
    list.insert(at, c);
}

// Writes a world pose to a transform. The parent's world pose is the one just written when the
// parent is a body (no matrix to rebuild), else read from the parent; it is inverted directly,
// as rotation and scale compose without shear (see Transform).
void SetWorldPose(Transform& t, const glm::vec3& p, const glm::quat& q, const BodyRecord* writtenParent) {
    Transform* parent = t.parent();
    if (!parent) {
        t.localRotation(q);
        t.localPosition(p);
        return;
    }
    glm::vec3 parentPosition = writtenParent ? writtenParent->writtenPosition : parent->position();
    glm::quat inv = glm::conjugate(writtenParent ? writtenParent->writtenRotation : parent->rotation());
    glm::vec3 scale = parent->lossyScale();
    for (int i = 0; i < 3; ++i)
        if (std::abs(scale[i]) < 1e-12f) scale[i] = 1e-12f;
    t.localRotation(inv * q);
    t.localPosition((inv * (p - parentPosition)) / scale);
}
}  // namespace

BodyRecord* WorldState::FindBody(const Collider& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->record_) return rb->record_;
    return nullptr;
}

void WorldState::EnsureShape(ColliderRecord& c) {
    if (c.shape && !c.shapeDirty) return;
    std::string problem;
    c.scale = c.collider->transform().lossyScale();
    BuiltShape built = BuildShape(c.collider->shape(), c.scale, problem);
    if (!problem.empty())
        Log::Error(fmt::format("{} on '{}': {}", c.collider->typeName(), c.collider->name(), problem));
    c.shape = std::move(built.shape);
    c.center = built.center;
    c.volume = built.volume;
    c.inertiaPerMass = built.inertiaPerMass;
    c.minRadius = built.minRadius;
    c.shapeDirty = false;
}

// ---------------------------------------------------------------------------------------------
// Attachment: part of a body, or a static object; triggers always own an object.

void WorldState::ResolveAttachments() {
    attachmentsDirty_ = false;
    for (auto& up : colliders_) {
        ColliderRecord& c = *up;
        BodyRecord* body = FindBody(*c.collider);
        if (c.attached && body == c.body) continue;
        if (c.attached) Detach(c);
        Attach(c, body);
    }
}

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
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, c.shape.get());
        info.m_friction = c.collider->friction();
        info.m_restitution = c.collider->bounciness();
        c.object = std::make_unique<btRigidBody>(info);
    }
    c.object->setUserPointer(&c.tag);
    PlaceOwnObject(c);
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
        auto& list = c.trigger ? b->triggers : b->solids;
        list.erase(std::remove(list.begin(), list.end(), &c), list.end());
        if (!c.trigger) {
            // The body's shape may hold this collider's shape: take the body out until rebuilt.
            RemoveFromWorld(*b);
            b->body->setCollisionShape(b->empty.get());
            b->compound.reset();
            b->parts.clear();
            b->dirty = true;
        }
    }
    if (c.object) {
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
    btTransform pose = ToBt(q, t.position() + q * c.center);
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
            glm::quat inv = glm::conjugate(bt.rotation());
            if (!Near(inv * (t.position() - bt.position()), c.relPosition) ||
                !Near(inv * t.rotation(), c.relRotation))
                c.body->dirty = true;
        }
        return;
    }
    if (c.shapeDirty) {
        BodyRecord* body = c.body;
        Detach(c);
        Attach(c, body);
    } else if (moved) {
        PlaceOwnObject(c);
    }
}

// ---------------------------------------------------------------------------------------------
// Building bodies

void WorldState::SortBodies() {
    orderDirty_ = false;
    order_.clear();
    for (auto& b : bodies_) {
        Transform& t = b->rb->transform();
        b->depth = Depth(t);
        b->parentTransform = t.parent();
        Rigidbody* parentRb = t.parent() ? t.parent()->gameObject().GetComponent<Rigidbody>() : nullptr;
        b->parentBody = parentRb ? parentRb->record_ : nullptr;
        order_.push_back(b.get());
    }
    std::stable_sort(order_.begin(), order_.end(),
                     [](BodyRecord* a, BodyRecord* b) { return a->depth < b->depth; });
}

void WorldState::RemoveFromWorld(BodyRecord& b) {
    for (auto& j : joints_)
        if (j->own == &b || j->connected == &b) {
            DropConstraint(*j);
            j->dirty = true;
            jointsDirty_ = true;
        }
    if (b.inWorld) world_->removeRigidBody(b.body.get());
    b.inWorld = false;
}

void WorldState::Rebuild(BodyRecord& b) {
    RemoveFromWorld(b);
    btRigidBody& body = *b.body;
    body.setCollisionShape(b.empty.get());
    b.compound.reset();
    b.parts.clear();

    Rigidbody& rb = *b.rb;
    Transform& t = rb.transform();
    glm::vec3 bp = t.position();
    glm::quat bq = t.rotation();
    glm::quat inv = glm::conjugate(bq);

    // Pose and mass share of every solid; the centre of mass is the volume-weighted centre.
    std::vector<glm::vec3> centres;
    float volume = 0.0f;
    for (ColliderRecord* c : b.solids) {
        EnsureShape(*c);
        if (!c->shape) continue;
        Transform& ct = c->collider->transform();
        if (&ct == &t) {
            c->relPosition = glm::vec3(0.0f);
            c->relRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        } else {
            c->relPosition = inv * (ct.position() - bp);
            c->relRotation = inv * ct.rotation();
        }
        b.parts.push_back(c);
        centres.push_back(c->relPosition + c->relRotation * c->center);
        volume += c->volume;
    }
    glm::vec3 com(0.0f);
    if (volume > 0.0f)
        for (size_t i = 0; i < b.parts.size(); ++i) com += centres[i] * (b.parts[i]->volume / volume);
    float mass = std::max(rb.mass(), 1e-7f);

    glm::mat3 inertia(0.0f);
    for (size_t i = 0; i < b.parts.size(); ++i) {
        ColliderRecord& c = *b.parts[i];
        float share = volume > 0.0f ? c.volume / volume : 1.0f / float(b.parts.size());
        float m = mass * share;
        glm::mat3 r = glm::mat3_cast(c.relRotation);
        glm::mat3 own(0.0f);
        for (int k = 0; k < 3; ++k) own[k][k] = m * c.inertiaPerMass[k];
        glm::vec3 d = centres[i] - com;
        inertia +=
            r * own * glm::transpose(r) + m * (glm::dot(d, d) * glm::mat3(1.0f) - glm::outerProduct(d, d));
    }
    glm::vec3 diag(inertia[0][0], inertia[1][1], inertia[2][2]);
    if (b.parts.empty()) diag = glm::vec3(0.1f * mass);  // a solid sphere of 0.5 m
    diag = glm::max(diag, glm::vec3(1e-9f));

    btCollisionShape* shape = b.empty.get();
    b.ccdRadius = 0.0f;
    if (b.parts.size() == 1 && Near(b.parts[0]->relRotation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f))) {
        shape = b.parts[0]->shape.get();
        if (shape->isConvex()) b.ccdRadius = b.parts[0]->minRadius;
    } else if (!b.parts.empty()) {
        b.compound = std::make_unique<btCompoundShape>(b.parts.size() > 8, int(b.parts.size()));
        for (size_t i = 0; i < b.parts.size(); ++i)
            b.compound->addChildShape(ToBt(b.parts[i]->relRotation, centres[i] - com),
                                      b.parts[i]->shape.get());
        shape = b.compound.get();
    }
    b.com = com;
    b.kinematic = rb.isKinematic();
    body.setCollisionShape(shape);
    if (b.kinematic) {
        // A zero mass marks the body static; kinematic bodies must not be, or Bullet never
        // derives their velocity from their motion.
        body.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                               btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        body.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(mass, ToBt(diag));
        if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
    }
    body.updateInertiaTensor();
    btTransform pose = ToBt(bq, bp + bq * com);
    if (IsFinite(pose)) {
        body.setCenterOfMassTransform(pose);
        b.lastFinite = pose;
    }
    Collider* surface = b.parts.empty() ? nullptr : b.parts[0]->collider;
    body.setFriction(surface ? surface->friction() : 0.6f);
    body.setRestitution(surface ? surface->bounciness() : 0.0f);
    b.tag.dynamic = !b.kinematic;
    b.tag.layer = rb.gameObject().layer();
    world_->addRigidBody(&body);
    b.inWorld = true;
    ApplySettings(b);
    body.activate(true);
    b.dirty = false;
    b.wasActive = true;
    for (ColliderRecord* c : b.triggers) PlaceOwnObject(*c);
}

void WorldState::ApplySettings(BodyRecord& b) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    if (!b.kinematic)
        ConfigureDynamicBody(body, rb.drag(), rb.angularDrag(), rb.sleepThreshold(), dt_, b.ccdRadius);
    if (rb.useGravity() && !b.kinematic) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(world_->getGravity());
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }
}

void WorldState::BodySettingsChanged(BodyRecord& b) {
    if (b.inWorld) ApplySettings(b);
}

void WorldState::Prepare(BodyRecord& b) {
    if (attachmentsDirty_) ResolveAttachments();
    if (b.dirty) Rebuild(b);
}

// ---------------------------------------------------------------------------------------------
// Sync, teleports and write-back

void WorldState::Sync() {
    if (Physics::settingsVersion() != settingsVersion_) {
        settingsVersion_ = Physics::settingsVersion();
        world_->setGravity(ToBt(Physics::gravity()));
        // The collision matrix may have changed: pairs are filtered again from scratch.
        for (auto& b : bodies_)
            if (b->inWorld) {
                ApplySettings(*b);
                world_->refreshBroadphaseProxy(b->body.get());
            }
        for (auto& c : colliders_)
            if (c->object && c->inWorld) world_->refreshBroadphaseProxy(c->object.get());
    }
    if (attachmentsDirty_) ResolveAttachments();
    for (auto& c : colliders_) CheckCollider(*c);
    if (attachmentsDirty_) ResolveAttachments();
    for (auto& b : bodies_) {
        Transform& t = b->rb->transform();
        if (t.hasChanged && (t.parent() != b->parentTransform || Depth(t) != b->depth)) orderDirty_ = true;
        int layer = b->rb->gameObject().layer();
        if (layer != b->tag.layer) {
            b->tag.layer = layer;
            if (b->inWorld) world_->refreshBroadphaseProxy(b->body.get());
        }
    }
    if (orderDirty_) SortBodies();
    for (BodyRecord* b : order_) {
        if (b->dirty)
            Rebuild(*b);
        else if (b->rb->transform().hasChanged)
            Teleport(*b);
    }
    for (int round = 0; jointsDirty_ && round < 4; ++round) {
        jointsDirty_ = false;
        for (auto& j : joints_) BuildJoint(*j);
    }
    for (auto& b : bodies_) b->rb->transform().hasChanged = false;
    for (auto& c : colliders_) c->collider->transform().hasChanged = false;
}

void WorldState::Teleport(BodyRecord& b) {
    Transform& t = b.rb->transform();
    glm::quat q = t.rotation();
    btTransform pose = ToBt(q, t.position() + q * b.com);
    if (!IsFinite(pose)) {
        ResetToLastFinite(b);
        return;
    }
    btRigidBody& body = *b.body;
    body.setWorldTransform(pose);
    // A kinematic body keeps its previous pose as the start of the step, so Bullet derives the
    // velocity it pushes with from the move.
    if (!b.kinematic) {
        body.setInterpolationWorldTransform(pose);
        body.activate(true);
    }
    if (b.inWorld) world_->updateSingleAabb(&body);
    b.lastFinite = pose;
    for (ColliderRecord* c : b.triggers) PlaceOwnObject(*c);
}

void WorldState::ClearChanged(BodyRecord& b) {
    b.rb->transform().hasChanged = false;
    for (ColliderRecord* c : b.solids) c->collider->transform().hasChanged = false;
    for (ColliderRecord* c : b.triggers) c->collider->transform().hasChanged = false;
}

void WorldState::WriteBack() {
    for (BodyRecord* b : order_) {
        if (!b->inWorld || b->kinematic) continue;
        Transform& t = b->rb->transform();
        bool active = b->body->isActive();
        // A sleeping body is written once more after it stops, and whenever a parent body moved it.
        if (!active && !b->wasActive && !t.hasChanged) continue;
        b->wasActive = active;
        const btTransform& w = b->body->getWorldTransform();
        b->lastFinite = w;
        glm::quat q = ToGlm(w.getRotation());
        glm::vec3 p = ToGlm(w.getOrigin()) - q * b->com;
        BodyRecord* parent = b->parentBody;
        SetWorldPose(t, p, q, parent && parent->writtenStep == steps_ ? parent : nullptr);
        b->writtenStep = steps_;
        b->writtenPosition = p;
        b->writtenRotation = q;
        ClearChanged(*b);
        for (ColliderRecord* c : b->triggers) PlaceOwnObject(*c);
    }
}

// ---------------------------------------------------------------------------------------------
// Guard against non-finite state

void WorldState::Guard(bool beforeStep) {
    for (auto& up : bodies_) {
        BodyRecord& b = *up;
        if (!b.inWorld || b.kinematic) continue;
        const btRigidBody& r = *b.body;
        btVector3 sum = r.getLinearVelocity() + r.getAngularVelocity();
        // Forces are checked before the step so a bad one never reaches the solver, which would
        // spread it to every body in contact.
        if (beforeStep) sum += r.getTotalForce() + r.getTotalTorque();
        if (!IsFinite(r.getWorldTransform()) || !std::isfinite(sum.x() + sum.y() + sum.z()))
            ResetToLastFinite(b);
    }
}

void WorldState::ResetToLastFinite(BodyRecord& b) {
    btRigidBody& r = *b.body;
    const btVector3 zero(0.0f, 0.0f, 0.0f);
    r.setCenterOfMassTransform(b.lastFinite);
    r.setLinearVelocity(zero);
    r.setAngularVelocity(zero);
    r.setInterpolationLinearVelocity(zero);
    r.setInterpolationAngularVelocity(zero);
    r.clearForces();
    if (r.getActivationState() == DISABLE_SIMULATION) r.forceActivationState(ACTIVE_TAG);
    if (!b.kinematic) r.activate(true);
    if (b.inWorld) world_->updateSingleAabb(&r);
    b.wasActive = true;
    // The transform follows at the next write-back; a kinematic body's transform is set here.
    if (b.kinematic) {
        glm::quat q = ToGlm(b.lastFinite.getRotation());
        SetWorldPose(b.rb->transform(), ToGlm(b.lastFinite.getOrigin()) - q * b.com, q, nullptr);
    }
    if (!b.reportedNonFinite) {
        b.reportedNonFinite = true;
        Log::Warning(
            fmt::format("Physics: '{}' had a non-finite position or velocity; reset to rest at its last "
                        "finite pose",
                        b.rb->name()));
    }
}

}  // namespace lf::detail
