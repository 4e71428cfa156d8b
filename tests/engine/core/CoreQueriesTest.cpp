// Queries of the core the game reaches for by name: layer masks and names, hierarchy membership,
// directions between spaces, and the live-object count that leak checks read.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace lf::test {
namespace {

TEST(CoreQueries, LayerMasksNameBuiltInAndAddedLayersAndIgnoreUnknownNames) {
    EXPECT_EQ(Layers::GetMask({"Default", "UI"}), (1u << 0) | (1u << 5));
    EXPECT_EQ(Layers::GetMask({"Player", "no such layer"}), 1u << 8);
    EXPECT_EQ(Layers::GetMask({}), 0u);

    Layers::SetLayerName(31, "Hazards");
    EXPECT_EQ(Layers::NameToLayer("Hazards"), 31);
    EXPECT_EQ(Layers::LayerToName(31), "Hazards");
    EXPECT_EQ(Layers::GetMask({"Hazards", "Ignore Raycast"}), (1u << 31) | (1u << 2));
    Layers::SetLayerName(31, "");
    EXPECT_EQ(Layers::NameToLayer("Hazards"), -1);
}

TEST(CoreQueries, IsChildOfHoldsForSelfAndEveryDescendantOnly) {
    Engine engine;
    Transform& root = engine.scene().CreateGameObject("Root").transform();
    Transform& child = engine.scene().CreateGameObject("Child", &root).transform();
    Transform& grandchild = engine.scene().CreateGameObject("Grandchild", &child).transform();
    Transform& other = engine.scene().CreateGameObject("Other").transform();
    struct Case {
        const Transform* t;
        const Transform* of;
        bool expected;
    };
    const Case cases[] = {{&grandchild, &root, true}, {&grandchild, &child, true}, {&child, &child, true},
                          {&root, &child, false},     {&other, &root, false},      {&root, &other, false}};
    for (const Case& c : cases)
        EXPECT_EQ(c.t->IsChildOf(*c.of), c.expected)
            << c.t->gameObject().name() << " of " << c.of->gameObject().name();
    grandchild.SetParent(&other, true);
    EXPECT_FALSE(grandchild.IsChildOf(root));
    EXPECT_TRUE(grandchild.IsChildOf(other));
}

TEST(CoreQueries, InverseTransformDirectionUndoesRotationButNotScaleOrPosition) {
    Engine engine;
    Transform& parent = engine.scene().CreateGameObject("Parent").transform();
    parent.position({5.0f, -2.0f, 1.0f});
    parent.rotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
    parent.localScale(glm::vec3(3.0f));
    Transform& t = engine.scene().CreateGameObject("T", &parent).transform();
    t.localRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));

    const glm::vec3 world(0.0f, 2.0f, 0.0f);
    const glm::vec3 local = t.InverseTransformDirection(world);
    EXPECT_NEAR(glm::length(local), 2.0f, 1e-5f);  // directions keep their length
    const glm::vec3 back = t.TransformDirection(local);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], world[i], 1e-5f);
    // World +y is the parent's -x (its +x turned to +y), and the child's x axis is the parent's.
    EXPECT_NEAR(local.x, 2.0f, 1e-5f);
}

TEST(CoreQueries, LiveCountFallsBackOnceDestroyedObjectsAreGone) {
    Engine engine;
    const size_t before = ObjectTable::LiveCount();
    GameObject& a = engine.scene().CreateGameObject("A");
    engine.scene().CreateGameObject("B", &a.transform());
    EXPECT_GE(ObjectTable::LiveCount(), before + 4);  // two objects and their transforms
    Object::Destroy(&a);
    EXPECT_GE(ObjectTable::LiveCount(), before + 4);  // still there until the end of the frame
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(ObjectTable::LiveCount(), before);
}

}  // namespace
}  // namespace lf::test
