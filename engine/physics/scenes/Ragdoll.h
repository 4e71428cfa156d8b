#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"

namespace lf {

class ConfigurableJoint;
class GameObject;
class Rigidbody;
class Scene;

/// One part of a ragdoll: a body with one collider, in the rest pose (no rotation).
struct RagdollPartDesc {
    std::string name;
    /// Index of the parent part, -1 for the root.
    int parent = -1;
    /// Joint point of the part relative to the ragdoll's origin (meters); its object sits here.
    glm::vec3 pivot{0.0f};
    /// The collider, in the part's local space.
    ColliderShape shape;
    /// Mass in kilograms.
    float mass = 1.0f;
};

/// The joint that ties a part to its parent, at the part's pivot; linear motion locked, the
/// three rotations limited.
struct RagdollJointDesc {
    int part = 0;
    glm::vec3 axis{1.0f, 0.0f, 0.0f};
    glm::vec3 secondaryAxis{0.0f, 1.0f, 0.0f};
    float lowAngularX = 0.0f;
    float highAngularX = 0.0f;
    float angularY = 0.0f;
    float angularZ = 0.0f;
};

/// A ragdoll as data, shared by the scene builder, the raw-Bullet baseline and the tests.
struct RagdollDesc {
    std::vector<RagdollPartDesc> parts;
    std::vector<RagdollJointDesc> joints;
    /// Break force of every joint (newtons); default infinity.
    float breakForce = std::numeric_limits<float>::infinity();
};

/// A 1.7 m human in T-pose, facing +Z, feet at the origin: 11 parts (pelvis, chest, head, upper
/// and lower arms and legs), 10 joints, 63 kg.
const RagdollDesc& HumanRagdoll();

/// What BuildRagdoll made.
struct Ragdoll {
    GameObject* root = nullptr;
    std::vector<Rigidbody*> bodies;          ///< in part order
    std::vector<ConfigurableJoint*> joints;  ///< in joint order
};

/// Builds a ragdoll in `scene` with its origin at `position`, turned by `rotation` about its root
/// part's pivot: one object per part, nested like the skeleton (each part a child of its parent
/// part), with a Rigidbody, a collider and, for every part but the root, a ConfigurableJoint to
/// its parent.
Ragdoll BuildRagdoll(Scene& scene, const glm::vec3& position,
                     const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                     const RagdollDesc& desc = HumanRagdoll());

/// A static box whose top face is centred at `top`.
GameObject& BuildBoxFloor(Scene& scene, const glm::vec3& top = glm::vec3(0.0f),
                          const glm::vec3& size = glm::vec3(20.0f, 1.0f, 20.0f));

/// Where ragdoll `index` of a ragdoll scene starts: in a row along X, 0.2 m higher than standing.
glm::vec3 RagdollScenePosition(int index);
/// How ragdoll `index` of a ragdoll scene is turned: tipped 70 to 115 degrees, so each one falls
/// and tumbles differently.
glm::quat RagdollSceneRotation(int index);

/// A box floor and `count` ragdolls at RagdollScenePosition and RagdollSceneRotation: the
/// benchmark's and the determinism test's scene.
std::vector<Ragdoll> BuildRagdollScene(Scene& scene, int count, const RagdollDesc& desc = HumanRagdoll());

}  // namespace lf
