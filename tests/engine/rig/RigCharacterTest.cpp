// The two character prefabs as the game will use them: bones found by name, the ragdoll's
// make-up, the skinned body bound to the bones and the skin decorations.
#include <cmath>
#include <map>
#include <set>

#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/ConstantForce.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/rig/Animator.h"
#include "engine/rig/AnimatorController.h"
#include "engine/rig/Bones.h"
#include "engine/rig/JointAngles.h"
#include "engine/rig/ShapeMesh.h"
#include "tests/engine/rig/RigFixture.h"

namespace lf::test {
namespace {

// These tests spawn a prefab through the fixture and inspect the resulting object tree, with no
// simulation beyond the spawn. Bones are looked up by name, and each entry of the puppet's bone
// list ties a transform to its body, joint and parent index. The tests check that list against the
// transform hierarchy, the skinned mesh's bone order and the animator's channels, so the views of
// one skeleton cannot drift apart. Every case runs once per prefab, on an engine of its own.
const char* const kBones[] = {"Bip001 Pelvis",     "Bip001 Spine",     "Bip001 Head",       "Bip001 L Thigh",
                              "Bip001 L Calf",     "Bip001 R Thigh",   "Bip001 R Calf",     "Bip001 L UpperArm",
                              "Bip001 L Forearm",  "Bip001 R UpperArm", "Bip001 R Forearm"};

class RigCharacter : public RigScene, public ::testing::WithParamInterface<const char*> {};

TEST_P(RigCharacter, FindBoneFindsEveryNamedBoneFromThePuppetAndFromTheRoot) {
    GameObject& c = Spawn(GetParam());
    RagdollPuppet& puppet = Puppet(c);
    // The loop below checks only the names in kBones; this count makes a twelfth bone fail the
    // test too.
    EXPECT_EQ(puppet.bones().size(), std::size(kBones));
    for (const char* name : kBones) {
        Transform* fromPuppet = puppet.FindBone(name);
        ASSERT_NE(fromPuppet, nullptr) << name;
        EXPECT_EQ(fromPuppet->gameObject().name(), name);
        // Pointers are compared, not names, so a second object with a bone's name that the wider
        // search met first would fail here.
        EXPECT_EQ(FindBone(c.transform(), name), fromPuppet) << "a search from the character's root finds the same";
        EXPECT_NE(fromPuppet->GetComponent<Rigidbody>(), nullptr) << name;
    }
    EXPECT_EQ(puppet.FindBone("Bip001 Tail"), nullptr);
    EXPECT_EQ(FindBone(puppet.transform(), puppet.gameObject().name()), nullptr) << "the root itself is not searched";
}

TEST_P(RigCharacter, IsARagdollOfAboutTwentyKilogramsOnThePlayerLayer) {
    GameObject& c = Spawn(GetParam());
    RagdollPuppet& puppet = Puppet(c);
    float mass = 0.0f;
    int joints = 0, forces = 0;
    for (const RagdollPuppet::Bone& b : puppet.bones()) {
        GameObject& go = b.transform->gameObject();
        mass += b.body->mass();
        EXPECT_EQ(go.layer(), Layers::kPlayer) << go.name();
        auto colliders = go.GetComponents<Collider>();
        // Asserted rather than expected, because the next check reads colliders[0].
        ASSERT_EQ(colliders.size(), 1u) << go.name() << ": one shape each, so every part sweeps (continuous collision)";
        EXPECT_FALSE(colliders[0]->isTrigger());
        // The pelvis is the root, with a negative parent index and no joint. It must leave the
        // loop here, since the checks below use the parent index to look up another bone.
        if (go.name() == std::string("Bip001 Pelvis")) {
            EXPECT_LT(b.parent, 0);
            EXPECT_FALSE(b.joint);
            continue;
        }
        ASSERT_TRUE(b.joint) << go.name();
        ++joints;
        EXPECT_EQ(b.joint->connectedBody().get(), puppet.bones()[size_t(b.parent)].body.get());
        EXPECT_EQ(&b.transform->parent()->gameObject(), &puppet.bones()[size_t(b.parent)].transform->gameObject())
            << "each bone hangs below the bone it is jointed to";
        // Locked on axes 0 to 2 and limited on 3 to 5: a bone may turn within its limits but not
        // slide away from its parent.
        for (int axis = 0; axis < 3; ++axis) EXPECT_EQ(b.joint->motion(axis), ConfigurableJointMotion::Locked);
        for (int axis = 3; axis < 6; ++axis) EXPECT_EQ(b.joint->motion(axis), ConfigurableJointMotion::Limited);
        EXPECT_LT(b.joint->lowAngularXLimit(), b.joint->highAngularXLimit());
        // Reached only by jointed bones, so a constant force on the pelvis does not count towards
        // the minimum of one below.
        forces += int(go.GetComponents<ConstantForce>().size());
    }
    EXPECT_EQ(joints, 10);
    // The pelvis is included, as its mass is added before the loop skips it. The sum may lie
    // between 19 and 21.
    EXPECT_NEAR(mass, 20.0f, 1.0f);
    EXPECT_GE(forces, 1) << "constant forces hold the pose";
    Transform* ray = c.transform().Find("Model/Bip001 Pelvis/RayBody");
    ASSERT_NE(ray, nullptr);
    EXPECT_TRUE(ray->gameObject().GetComponents<Collider>().empty());
    EXPECT_NEAR(ray->position().y, PelvisHeight(c), 0.1f) << "the landing ray starts at the hips";
}

TEST_P(RigCharacter, BodyMeshIsBoundToTheBonesInTheOrderItNamesThem) {
    GameObject& c = Spawn(GetParam());
    auto* body = c.GetComponentInChildren<SkinnedMeshRenderer>();
    ASSERT_NE(body, nullptr);
    auto mesh = std::dynamic_pointer_cast<ShapeMesh>(body->sharedMesh);
    ASSERT_TRUE(mesh);
    // The loop indexes both lists with the same i, so their lengths must match first.
    ASSERT_EQ(mesh->boneNames.size(), body->bones.size());
    for (size_t i = 0; i < body->bones.size(); ++i) {
        ASSERT_TRUE(body->bones[i]) << i;
        EXPECT_EQ(body->bones[i]->gameObject().name(), mesh->boneNames[i]);
    }
    // Every bone carries part of the body, and each part lies about its bone's collider (the mesh
    // is given in bone space).
    std::map<uint16_t, int> perBone;
    for (size_t v = 0; v < mesh->vertices.size(); ++v) {
        // Each vertex has a single bone index, so it follows one bone rigidly. The map gains a key
        // only for bones that own a vertex, which the size check after the loop relies on.
        const uint16_t bone = mesh->boneIndices[v];
        ++perBone[bone];
        const ColliderShape s = body->bones[bone]->GetComponent<Collider>()->shape();
        // The collider's reach from its centre: half the diagonal of a box, half the height of a
        // capsule (or its radius if larger), or a sphere's radius. A box of 0.2 x 0.2 x 0.1 has a
        // diagonal of 0.3 and so reaches 0.15, which lets a vertex lie up to 0.27 from the centre.
        const float size = s.kind == ColliderShape::Kind::Box ? glm::length(s.size) * 0.5f
                           : s.kind == ColliderShape::Kind::Capsule ? std::max(s.height * 0.5f, s.radius)
                                                                    : s.radius;
        EXPECT_LT(glm::length(mesh->vertices[v] - s.center), size + 0.12f)
            << mesh->boneNames[bone] << " has a vertex far from its collider";
    }
    EXPECT_EQ(perBone.size(), body->bones.size());
    ASSERT_FALSE(body->sharedMaterials().empty());
    EXPECT_NE(body->sharedMaterials()[0]->emissionColor, Color::Black()) << "a dead body glows";
}

TEST_P(RigCharacter, HeadCarriesAnInactiveDecorationPerSkinWithAMesh) {
    GameObject& c = Spawn(GetParam());
    Transform& head = Bone(c, "Bip001 Head");
    std::set<int> skins;
    for (Transform* child : head.children()) {
        const std::string& n = child->gameObject().name();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; other children of the head are passed over.
        if (n.rfind("Deco_", 0) != 0) continue;
        EXPECT_FALSE(child->gameObject().activeSelf()) << n;
        // Drops the five characters of the prefix, so "Deco_7" gives 7. A suffix that does not
        // start with a number makes stoi throw and fails the test.
        skins.insert(std::stoi(n.substr(5)));
        // The decorations are inactive, so the search is told to include inactive objects.
        auto renderers = child->gameObject().GetComponentsInChildren<MeshRenderer>(true);
        EXPECT_FALSE(renderers.empty()) << n;
        for (MeshRenderer* r : renderers) EXPECT_NE(r->drawMesh(), nullptr) << n;
    }
    EXPECT_EQ(skins, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9})) << "skin 0 wears nothing";
}

// Poses the puppet is told to reach must lie inside the joints' limits, or the muscles would
// lean on the limits forever.
TEST_P(RigCharacter, EveryAnimatorPoseLiesInsideTheJointLimits) {
    GameObject& c = Spawn(GetParam());
    RagdollPuppet& puppet = Puppet(c);
    auto* animator = puppet.GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_TRUE(animator->controller);
    const AnimatorController& ctl = *animator->controller;
    // A negative index means the state is missing. The loop below covers every state of the
    // controller, not just these five.
    for (const char* state : {"idle", "fail", "sit", "lie", "wave"}) EXPECT_GE(ctl.FindState(state), 0) << state;
    for (const AnimatorController::State& s : ctl.states)
        for (const AnimatorController::Key& k : s.keys)
            for (const RagdollPuppet::Bone& b : puppet.bones()) {
                if (!b.joint) continue;
                int ch = ctl.FindChannel(b.transform->gameObject().name());
                // A bone without a channel is not posed by this controller, so there is no key
                // rotation to test.
                if (ch < 0) continue;
                // The key's rotation is passed in as it stands, so it is read as a turn away from
                // the bone's rest pose, not as a rotation relative to its parent.
                glm::vec3 a = JointAngles(*b.joint, k.rotations[size_t(ch)]);
                const ConfigurableJoint& j = *b.joint;
                const std::string where = s.name + " / " + b.transform->gameObject().name();
                // X has separate low and high limits, while Y and Z are symmetric about zero and
                // are compared by size. With half a degree of slack, a Y limit of 30 accepts -30.5
                // to 30.5.
                EXPECT_GE(a.x, j.lowAngularXLimit() - 0.5f) << where;
                EXPECT_LE(a.x, j.highAngularXLimit() + 0.5f) << where;
                EXPECT_LE(std::abs(a.y), j.angularYLimit() + 0.5f) << where;
                EXPECT_LE(std::abs(a.z), j.angularZLimit() + 0.5f) << where;
            }
}

// Strips the folder and common prefix, because a slash is not allowed in a parameterised test's
// name.
INSTANTIATE_TEST_SUITE_P(Models, RigCharacter, ::testing::Values(kHumanHD, kHumanPixel),
                         [](const auto& info) { return std::string(info.param).substr(std::string("Characters/Human").size()); });

}  // namespace
}  // namespace lf::test
