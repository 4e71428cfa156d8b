// Bodies: building a body from its colliders (shape, centre of mass, inertia) and its settings.

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/WorldConfig.h"
#include "engine/physics/detail/WorldState.h"

namespace lf::detail {

namespace {
// A quaternion and its negative are the same rotation, hence the absolute value. For unit
// quaternions the dot product is the cosine of half the angle between them, so this accepts about
// 0.0028 rad.
bool Near(const glm::quat& a, const glm::quat& b) {
    return std::abs(glm::dot(a, b)) > 1.0f - 1e-6f;
}

}  // namespace

// Counts ancestors: a root has depth 0 and its child 1.
int TransformDepth(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
    return d;
}

void WorldState::SortBodies() {
    orderDirty_ = false;
    order_.clear();
    for (auto& b : bodies_) {
        Transform& t = b->rb->transform();
        b->depth = TransformDepth(t);
        b->parentTransform = t.parent();
        Rigidbody* parentRb = t.parent() ? t.parent()->gameObject().GetComponent<Rigidbody>() : nullptr;
        b->parentBody = parentRb ? parentRb->record_ : nullptr;
        order_.push_back(b.get());
    }
    // Sorting by depth puts parents before their descendants; a stable sort keeps bodies of equal
    // depth in the order of bodies_, so the result is repeatable.
    std::stable_sort(order_.begin(), order_.end(),
                     [](BodyRecord* a, BodyRecord* b) { return a->depth < b->depth; });
}

void WorldState::RemoveFromWorld(BodyRecord& b) {
    // A constraint refers to the Bullet bodies it joins, so it is dropped before the body leaves
    // the world and marked to be built again.
    for (auto& j : joints_)
        if (j->own == &b || j->connected == &b) {
            DropConstraint(*j);
            j->dirty = true;
            jointsDirty_ = true;
        }
    if (b.inWorld) world_->removeRigidBody(b.body.get());
    b.inWorld = false;
}

// Takes the body out of the world, derives centre of mass, inertia and shape from its solid
// colliders, then sets mass, flags and pose before adding it back.
void WorldState::Rebuild(BodyRecord& b) {
    RemoveFromWorld(b);
    btRigidBody& body = *b.body;
    // Keeps the body from pointing at the compound that is destroyed next.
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
        // Skipped before either list grows, so parts and centres keep matching indices.
        if (!c->shape) continue;
        Transform& ct = c->collider->transform();
        if (&ct == &t) {
            // Exact identity, free of the rounding that multiplying a rotation by its inverse can
            // leave.
            c->relPosition = glm::vec3(0.0f);
            c->relRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        } else {
            // Undoes the body's rotation but not its scale, so offsets stay in world meters. With
            // the body turned 90 degrees about Y, a collider 2 m along world X lies at (0, 0, 2).
            c->relPosition = inv * (ct.position() - bp);
            c->relRotation = inv * ct.rotation();
        }
        b.parts.push_back(c);
        centres.push_back(c->relPosition + c->relRotation * c->center);
        volume += c->volume;
    }
    glm::vec3 com(0.0f);
    // Volumes 1 and 3 at x = 0 and x = 4 give x = 3. Without any volume the centre stays at the
    // transform.
    if (volume > 0.0f)
        for (size_t i = 0; i < b.parts.size(); ++i) com += centres[i] * (b.parts[i]->volume / volume);
    float mass = std::max(rb.mass(), 1e-7f);

    glm::mat3 inertia(0.0f);
    for (size_t i = 0; i < b.parts.size(); ++i) {
        ColliderRecord& c = *b.parts[i];
        // Without any volume the parts share the mass equally.
        float share = volume > 0.0f ? c.volume / volume : 1.0f / float(b.parts.size());
        float m = mass * share;
        glm::mat3 r = glm::mat3_cast(c.relRotation);
        glm::mat3 own(0.0f);
        for (int k = 0; k < 3; ++k) own[k][k] = m * c.inertiaPerMass[k];
        glm::vec3 d = centres[i] - com;
        // Turns the part's own inertia into the body's frame and adds the parallel axis term: 2 kg
        // at d = (3, 0, 0) adds 18 about Y and Z and nothing about X.
        inertia +=
            r * own * glm::transpose(r) + m * (glm::dot(d, d) * glm::mat3(1.0f) - glm::outerProduct(d, d));
    }
    glm::vec3 diag(inertia[0][0], inertia[1][1], inertia[2][2]);
    if (b.parts.empty()) diag = glm::vec3(0.1f * mass);  // a solid sphere of 0.5 m
    // Bullet reads a zero moment as infinite inertia, which would stop rotation about that axis.
    diag = glm::max(diag, glm::vec3(1e-9f));

    btCollisionShape* shape = b.empty.get();
    b.ccdRadius = 0.0f;
    // A lone solid with volume is centred on the centre of mass already, so if it is not rotated
    // it needs no compound around it.
    if (b.parts.size() == 1 && Near(b.parts[0]->relRotation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f))) {
        shape = b.parts[0]->shape.get();
        if (shape->isConvex()) b.ccdRadius = b.parts[0]->minRadius;
    } else if (!b.parts.empty()) {
        // Beyond eight parts the compound gets a bounding volume tree; the second argument
        // reserves room for the children.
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
        // Has to follow setMassProps, which sets the static flag for a zero mass.
        body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                               btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        body.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        // A sleeping kinematic body would miss the motion of its transform.
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(mass, ToBt(diag));
        // A body that was kinematic keeps this state until forced out of it; otherwise it could
        // never sleep.
        if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
    }
    body.updateInertiaTensor();
    // The reverse of Rigidbody::position(): the Bullet origin goes to the centre of mass.
    btTransform pose = ToBt(bq, bp + bq * com);
    // A pose with NaN or infinity is not applied, and the body keeps the one it had.
    if (IsFinite(pose)) {
        body.setCenterOfMassTransform(pose);
        b.lastFinite = pose;
    }
    // Bullet holds one friction and one restitution per body, so the first solid's surface stands
    // for them all.
    Collider* surface = b.parts.empty() ? nullptr : b.parts[0]->collider;
    body.setFriction(surface ? surface->friction() : 0.6f);
    body.setRestitution(surface ? surface->bounciness() : 0.0f);
    b.tag.dynamic = !b.kinematic;
    b.tag.layer = rb.gameObject().layer();
    world_->addRigidBody(&body);
    b.inWorld = true;
    // Comes after addRigidBody, which can set the body's gravity itself.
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
        // Without the flag, a change of the world's gravity in Bullet would overwrite the zero set
        // in the other branch.
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(world_->getGravity());
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }
}

void WorldState::BodySettingsChanged(BodyRecord& b) {
    // A body outside the world gets its settings when Rebuild adds it.
    if (b.inWorld) ApplySettings(b);
}

void WorldState::Prepare(BodyRecord& b) {
    // Runs before the dirty test, so a rebuild it calls for happens in this same call.
    if (attachmentsDirty_) ResolveAttachments();
    if (b.dirty) Rebuild(b);
}

}  // namespace lf::detail
