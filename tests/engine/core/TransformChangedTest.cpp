// Transform::hasChanged is raised on every object whose world pose a change moves, however
// stale its cached matrix is: the physics layer teleports exactly the bodies it finds flagged.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace lf {
namespace {

TEST(TransformChanged, MovingAParentFlagsEveryDescendantEvenWithStaleMatrices) {
    Scene scene;
    Transform& root = scene.CreateGameObject("Pelvis").transform();
    Transform& mid = scene.CreateGameObject("Spine", &root).transform();
    Transform& leaf = scene.CreateGameObject("Head", &mid).transform();
    // As after a physics step: poses written (matrices stale, nobody read them), flags cleared.
    mid.localPosition({0.0f, 0.1f, 0.0f});
    leaf.localPosition({0.0f, 0.2f, 0.0f});
    for (Transform* t : {&root, &mid, &leaf}) t->hasChanged = false;
    root.position({1.0f, 0.0f, 0.0f});
    EXPECT_TRUE(root.hasChanged);
    EXPECT_TRUE(mid.hasChanged);
    EXPECT_TRUE(leaf.hasChanged);
    EXPECT_EQ(leaf.position(), glm::vec3(1.0f, 0.3f, 0.0f));

    // And again after the matrices were read.
    for (Transform* t : {&root, &mid, &leaf}) t->hasChanged = false;
    root.position({2.0f, 0.0f, 0.0f});
    EXPECT_TRUE(leaf.hasChanged);
    EXPECT_EQ(leaf.position(), glm::vec3(2.0f, 0.3f, 0.0f));
}

}  // namespace
}  // namespace lf
