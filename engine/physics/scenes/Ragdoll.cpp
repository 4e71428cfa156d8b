/*
 * Describes a human ragdoll as plain data and turns such descriptions into scene objects.
 * BuildRagdoll walks the parts once to create nested objects with bodies and colliders, then walks
 * the joints, which need both of their bodies to exist. Parts refer to each other by index, so a
 * parent must come before its children in the list. BuildRagdollScene puts a row of ragdolls over
 * a floor, with poses that depend on the index alone, so repeated builds start out the same.
 */
#include "engine/physics/scenes/Ragdoll.h"

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace lf {

namespace {
// `height` includes both round ends: the pelvis, 0.34 high with radius 0.12, has a straight part
// of 0.34 - 2 * 0.12 = 0.1. `direction` is the long axis, 0 for X and 1 for Y.
ColliderShape Capsule(glm::vec3 center, float radius, float height, int direction) {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}

ColliderShape Sphere(glm::vec3 center, float radius) {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

RagdollDesc MakeHuman() {
    // Pivots are relative to the ragdoll's origin, collider centres to the part's pivot. UpperArmL
    // has its pivot at x = -0.2 and its centre 0.15 further out, so it spans -0.2 to -0.5, just
    // where LowerArmL has its pivot.
    RagdollDesc d;
    // name, parent, pivot, collider, mass
    d.parts = {
        {"Pelvis", -1, {0.0f, 1.0f, 0.0f}, Capsule({0, 0, 0}, 0.12f, 0.34f, 0), 10.0f},
        {"Chest", 0, {0.0f, 1.1f, 0.0f}, Capsule({0, 0.22f, 0}, 0.13f, 0.5f, 1), 15.0f},
        {"Head", 1, {0.0f, 1.55f, 0.0f}, Sphere({0, 0.1f, 0}, 0.11f), 5.0f},
        {"UpperArmL", 1, {-0.2f, 1.45f, 0.0f}, Capsule({-0.15f, 0, 0}, 0.05f, 0.3f, 0), 2.5f},
        {"LowerArmL", 3, {-0.5f, 1.45f, 0.0f}, Capsule({-0.15f, 0, 0}, 0.045f, 0.3f, 0), 2.0f},
        {"UpperArmR", 1, {0.2f, 1.45f, 0.0f}, Capsule({0.15f, 0, 0}, 0.05f, 0.3f, 0), 2.5f},
        {"LowerArmR", 5, {0.5f, 1.45f, 0.0f}, Capsule({0.15f, 0, 0}, 0.045f, 0.3f, 0), 2.0f},
        {"UpperLegL", 0, {-0.1f, 0.95f, 0.0f}, Capsule({0, -0.22f, 0}, 0.07f, 0.45f, 1), 7.0f},
        {"LowerLegL", 7, {-0.1f, 0.5f, 0.0f}, Capsule({0, -0.22f, 0}, 0.06f, 0.45f, 1), 5.0f},
        {"UpperLegR", 0, {0.1f, 0.95f, 0.0f}, Capsule({0, -0.22f, 0}, 0.07f, 0.45f, 1), 7.0f},
        {"LowerLegR", 9, {0.1f, 0.5f, 0.0f}, Capsule({0, -0.22f, 0}, 0.06f, 0.45f, 1), 5.0f},
    };
    // The twist axis runs along the bone; elbows and knees bend about the frame's Z axis.
    const glm::vec3 up(0, 1, 0), down(0, -1, 0), left(-1, 0, 0), right(1, 0, 0), fwd(0, 0, 1), back(0, 0, -1);
    // Columns are part, twist axis, secondary axis, lowest and highest twist, then the Y and Z
    // limits. The right arm reverses both axes, which leaves their cross product unchanged: left x
    // fwd and right x back are both +Y, so one set of limits serves both arms. Part 0 has no entry
    // because it has no parent to join.
    d.joints = {
        {1, up, fwd, -15, 15, 20, 20},      // waist
        {2, up, fwd, -40, 40, 30, 30},      // neck
        {3, left, fwd, -30, 30, 60, 80},    // left shoulder
        {4, left, fwd, -5, 5, 5, 75},       // left elbow
        {5, right, back, -30, 30, 60, 80},  // right shoulder
        {6, right, back, -5, 5, 5, 75},     // right elbow
        {7, down, back, -20, 20, 40, 60},   // left hip
        {8, down, back, -5, 5, 5, 75},      // left knee
        {9, down, back, -20, 20, 40, 60},   // right hip
        {10, down, back, -5, 5, 5, 75},     // right knee
    };
    return d;
}

// Adds the component that matches the shape's kind and copies only the fields that kind uses.
// Hulls leave the switch and become a MeshCollider, which gets no vertices if `points` is null.
Collider& AddCollider(GameObject& go, const ColliderShape& s) {
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            auto& c = go.AddComponent<BoxCollider>();
            c.center(s.center);
            c.size(s.size);
            return c;
        }
        case ColliderShape::Kind::Sphere: {
            auto& c = go.AddComponent<SphereCollider>();
            c.center(s.center);
            c.radius(s.radius);
            return c;
        }
        case ColliderShape::Kind::Capsule: {
            auto& c = go.AddComponent<CapsuleCollider>();
            c.center(s.center);
            c.radius(s.radius);
            c.height(s.height);
            c.direction(s.direction);
            return c;
        }
        case ColliderShape::Kind::ConvexHull:
            break;
    }
    auto& c = go.AddComponent<MeshCollider>();
    if (s.points) c.vertices(*s.points);
    return c;
}
}  // namespace

const RagdollDesc& HumanRagdoll() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const RagdollDesc human = MakeHuman();
    return human;
}

Ragdoll BuildRagdoll(Scene& scene, const glm::vec3& position, const glm::quat& rotation,
                     const RagdollDesc& desc) {
    Ragdoll out;
    std::vector<GameObject*> objects;
    // Looks the parent up among the objects made so far, hence the need for parents to come first.
    for (const RagdollPartDesc& p : desc.parts) {
        Transform* parent = p.parent >= 0 ? &objects[size_t(p.parent)]->transform() : nullptr;
        GameObject& go = scene.CreateGameObject(p.name, parent);
        // Parts have no rotation at rest, so the difference of two pivots is already the local
        // offset: UpperArmL sits at (-0.2, 1.45, 0) - (0, 1.1, 0) = (-0.2, 0.35, 0) from the
        // chest.
        go.transform().localPosition(p.parent >= 0 ? p.pivot - desc.parts[size_t(p.parent)].pivot
                                                   : position + p.pivot);
        // Only the root is turned; the others inherit it through the hierarchy.
        if (p.parent < 0) go.transform().localRotation(rotation);
        auto& rb = go.AddComponent<Rigidbody>();
        rb.mass(p.mass);
        AddCollider(go, p.shape);
        objects.push_back(&go);
        out.bodies.push_back(&rb);
    }
    for (const RagdollJointDesc& j : desc.joints) {
        GameObject& go = *objects[size_t(j.part)];
        auto& joint = go.AddComponent<ConfigurableJoint>();
        // out.bodies is in part order, so a part's index also finds its body. The part must have a
        // parent, as -1 is no valid index here.
        joint.connectedBody(out.bodies[size_t(desc.parts[size_t(j.part)].parent)]);
        joint.axis(j.axis);
        joint.secondaryAxis(j.secondaryAxis);
        joint.xMotion(ConfigurableJointMotion::Locked);
        joint.yMotion(ConfigurableJointMotion::Locked);
        joint.zMotion(ConfigurableJointMotion::Locked);
        joint.angularXMotion(ConfigurableJointMotion::Limited);
        joint.angularYMotion(ConfigurableJointMotion::Limited);
        joint.angularZMotion(ConfigurableJointMotion::Limited);
        joint.lowAngularXLimit(j.lowAngularX);
        joint.highAngularXLimit(j.highAngularX);
        joint.angularYLimit(j.angularY);
        joint.angularZLimit(j.angularZ);
        joint.breakForce(desc.breakForce);
        out.joints.push_back(&joint);
    }
    // Takes the first part as the root, so `desc` needs at least one part and the root at index 0.
    out.root = objects.front();
    return out;
}

GameObject& BuildBoxFloor(Scene& scene, const glm::vec3& top, const glm::vec3& size) {
    GameObject& go = scene.CreateGameObject("Floor");
    // The box is centred on its object, so it sinks by half its height: the default 1 m thick
    // floor with its top at y = 0 has its centre at y = -0.5. Without a Rigidbody it stays static.
    go.transform().localPosition(top - glm::vec3(0.0f, size.y * 0.5f, 0.0f));
    go.AddComponent<BoxCollider>().size(size);
    return go;
}

glm::vec3 RagdollScenePosition(int index) {
    // Ragdolls stand 2 m apart: indices 0, 1 and 2 give x = -3, -1 and 1.
    return glm::vec3(-3.0f + 2.0f * float(index), 0.2f, 0.0f);
}

glm::quat RagdollSceneRotation(int index) {
    // The tip cycles through 70, 85, 100 and 115 degrees while the turn grows by 40 per index.
    // Index 5, for example, is tipped 85 and turned 200 degrees, and a pose first repeats after 36
    // ragdolls.
    float tip = glm::radians(70.0f + 15.0f * float(index % 4));
    float turn = glm::radians(40.0f * float(index));
    // The right factor applies first: tip about Z, then turn the tipped figure about the vertical.
    return glm::angleAxis(turn, glm::vec3(0, 1, 0)) * glm::angleAxis(tip, glm::vec3(0, 0, 1));
}

std::vector<Ragdoll> BuildRagdollScene(Scene& scene, int count, const RagdollDesc& desc) {
    BuildBoxFloor(scene);
    std::vector<Ragdoll> out;
    for (int i = 0; i < count; ++i)
        out.push_back(BuildRagdoll(scene, RagdollScenePosition(i), RagdollSceneRotation(i), desc));
    return out;
}

}  // namespace lf
