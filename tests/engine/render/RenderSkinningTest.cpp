#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace lf {
namespace {

// Two bones: a hip at the origin and a leg hanging from it at y = -1. Vertex 0 and 1 belong to
// the hip, 2 and 3 to the leg.
class RenderSkinning : public ::testing::Test {
protected:
    void SetUp() override {
        root = &GameObject::Create("Figure");
        root->transform().position({5, 0, 0});
        hip = &GameObject::Create("Hip", &root->transform());
        leg = &GameObject::Create("Leg", &hip->transform());
        leg->transform().localPosition({0, -1, 0});
        mesh = std::make_shared<Mesh>();
        // Mesh space is the renderer's (the root's) space.
        mesh->vertices = {{0, 0.2f, 0}, {0.1f, 0, 0}, {0, -1.0f, 0}, {0, -1.8f, 0}};
        mesh->normals = {{0, 1, 0}, {1, 0, 0}, {1, 0, 0}, {0, -1, 0}};
        mesh->boneIndices = {0, 0, 1, 1};
        mesh->triangles = {0, 1, 2, 1, 3, 2};
        mesh->RecalculateBounds();
    }
    SkinnedMeshRenderer& Attach() {
        auto& r = root->AddComponent<SkinnedMeshRenderer>();
        r.sharedMesh = mesh;
        r.bones = {Ref<Transform>(hip->transform()), Ref<Transform>(leg->transform())};
        r.rootBone = Ref<Transform>(hip->transform());
        r.Bind();  // the bones are in their rest pose now
        return r;
    }
    Engine engine;
    GameObject *root = nullptr, *hip = nullptr, *leg = nullptr;
    std::shared_ptr<Mesh> mesh;
};

TEST_F(RenderSkinning, AtBindPoseTheMeshIsUnchanged) {
    auto& r = Attach();
    Mesh baked;
    r.BakeMesh(baked);
    ASSERT_EQ(baked.vertices.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(glm::distance(baked.vertices[i], mesh->vertices[i]), 0.0f, 1e-5f) << i;
        EXPECT_NEAR(glm::distance(baked.normals[i], mesh->normals[i]), 0.0f, 1e-5f) << i;
    }
}

TEST_F(RenderSkinning, VerticesFollowTheirOwnBoneRigidly) {
    auto& r = Attach();
    // Swing the leg forward 90 degrees about the hip's X axis: it now points along +Z... from
    // the knee joint at y = -1, a vertex 0.8 m further down ends 0.8 m ahead.
    leg->transform().localRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));
    Mesh baked;
    r.BakeMesh(baked);
    EXPECT_NEAR(glm::distance(baked.vertices[0], mesh->vertices[0]), 0.0f, 1e-5f) << "hip vertex stays";
    EXPECT_NEAR(glm::distance(baked.vertices[2], glm::vec3(0, -1, 0)), 0.0f, 1e-5f) << "on the joint";
    glm::vec3 foot = baked.vertices[3];
    EXPECT_NEAR(glm::distance(foot, glm::vec3(0, -1, 0)), 0.8f, 1e-5f) << "rigid: the length is kept";
    EXPECT_NEAR(std::abs(foot.z), 0.8f, 1e-5f) << "swung to the front or back";
    EXPECT_NEAR(foot.y, -1.0f, 1e-5f);
    EXPECT_NEAR(std::abs(baked.normals[3].z), 1.0f, 1e-5f) << "normals turn with the bone";

    // Moving the whole figure moves the world positions, not the mesh relative to its renderer.
    root->transform().position({-3, 4, 1});
    Mesh moved;
    r.BakeMesh(moved);
    EXPECT_NEAR(glm::distance(moved.vertices[3], foot), 0.0f, 1e-5f);
    std::vector<glm::mat4> bones;
    r.BoneMatrices(bones);
    glm::vec3 world = glm::vec3(bones[1] * glm::vec4(mesh->vertices[3], 1.0f));
    EXPECT_NEAR(glm::distance(world, root->transform().TransformPoint(foot)), 0.0f, 1e-4f);
}

TEST_F(RenderSkinning, MeshBindposesAreUsedWhenGiven) {
    // Bind poses saying the leg bone sat 2 m lower than it does now: its vertices shift up 1 m.
    mesh->bindposes = {glm::mat4(1.0f), glm::translate(glm::mat4(1.0f), glm::vec3(0, 2, 0))};
    auto& r = Attach();
    Mesh baked;
    r.BakeMesh(baked);
    EXPECT_NEAR(glm::distance(baked.vertices[0], mesh->vertices[0]), 0.0f, 1e-5f);
    // leg world = root(5,0,0) * (0,-1,0); vertex in bone space = v + (0,2,0); back to the root: v + (0,1,0).
    EXPECT_NEAR(glm::distance(baked.vertices[3], mesh->vertices[3] + glm::vec3(0, 1, 0)), 0.0f, 1e-5f);
}

TEST_F(RenderSkinning, ClonedRendererBindsToClonedBones) {
    Attach();
    GameObject& copy = Instantiate(*root);
    auto* r = copy.GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->bones.size(), 2u);
    EXPECT_EQ(r->bones[1].get(), copy.transform().Find("Hip/Leg"));
    copy.transform().Find("Hip/Leg")->localRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    Mesh baked;
    r->BakeMesh(baked);
    EXPECT_NEAR(baked.vertices[3].y, -1.0f, 1e-5f) << "the copy's leg swung sideways";
    Mesh original;
    root->GetComponent<SkinnedMeshRenderer>()->BakeMesh(original);
    EXPECT_NEAR(original.vertices[3].y, -1.8f, 1e-5f) << "the original did not move";
}

}  // namespace
}  // namespace lf
