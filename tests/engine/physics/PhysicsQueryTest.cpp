// Ray casts: every collider along the ray in distance order, with layers and triggers filtered.

#include "engine/core/Layers.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace lf::test {
namespace {

class PhysicsQueries : public PhysicsScene {
protected:
    std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (auto& h : hits) out.push_back(h.collider->name());
        return out;
    }
};

// Unit boxes along +Z, created out of order: a plain one, one on "Ignore Raycast", a trigger, a
// body of two colliders (a compound), and two boxes in the same place (equal distances keep the
// order they were created in). Asked right after building, before any step.
TEST_F(PhysicsQueries, RaycastAllReturnsEveryColliderInDistanceOrderSkippingIgnoreRaycastAndTriggers) {
    StaticBox("Far", glm::vec3(0, 0, 8), glm::vec3(1));
    StaticBox("Hidden", glm::vec3(0, 0, 4), glm::vec3(1)).layer(Layers::kIgnoreRaycast);
    StaticBox("Near", glm::vec3(0, 0, 2), glm::vec3(1));
    StaticBox("Zone", glm::vec3(0, 0, 6), glm::vec3(1)).GetComponent<BoxCollider>()->isTrigger(true);
    GameObject& body = StaticBox("Body", glm::vec3(0, 0, 10), glm::vec3(1));
    body.AddComponent<Rigidbody>().useGravity(false);
    GameObject& part = scene().CreateGameObject("Part", &body.transform());
    part.transform().localPosition(glm::vec3(0, 0, 2));
    part.AddComponent<BoxCollider>();
    StaticBox("TwinA", glm::vec3(0, 0, 14), glm::vec3(1));
    StaticBox("TwinB", glm::vec3(0, 0, 14), glm::vec3(1));
    const Ray ray(glm::vec3(0.0f), glm::vec3(0, 0, 1));

    auto hits = Physics::RaycastAll(ray);
    using V = std::vector<std::string>;
    EXPECT_EQ(Names(hits), (V{"Near", "Far", "Body", "Part", "TwinA", "TwinB"}));
    ASSERT_EQ(hits.size(), 6u);
    const float distances[] = {1.5f, 7.5f, 9.5f, 11.5f, 13.5f, 13.5f};
    for (size_t i = 0; i < hits.size(); ++i) {
        EXPECT_NEAR(hits[i].distance, distances[i], 1e-4f) << hits[i].collider->name();
        EXPECT_NEAR(hits[i].point.z, distances[i], 1e-4f);
        EXPECT_NEAR(hits[i].normal.z, -1.0f, 1e-4f);
    }
    EXPECT_EQ(hits[3].gameObject->name(), "Body") << "a compound part reports its body's object";
    EXPECT_EQ(hits[3].rigidbody.get(), body.GetComponent<Rigidbody>());
    EXPECT_EQ(hits[0].rigidbody.get(), nullptr);

    EXPECT_EQ(Names(Physics::RaycastAll(ray, Physics::kInfinity, Physics::kAllLayers,
                                        QueryTriggerInteraction::Collide)),
              (V{"Near", "Hidden", "Zone", "Far", "Body", "Part", "TwinA", "TwinB"}));
    EXPECT_EQ(Names(Physics::RaycastAll(ray, 5.0f, Physics::kAllLayers)), (V{"Near", "Hidden"}));
    EXPECT_EQ(Names(Physics::RaycastAll(ray, 5.0f)), (V{"Near"}));
    EXPECT_EQ(Names(Physics::RaycastAll(ray, 1.4f)), (V{})) << "the nearest face is 1.5 m away";

    RaycastHit first;
    ASSERT_TRUE(Physics::Raycast(ray, first));
    EXPECT_EQ(first.collider->name(), "Near");
    EXPECT_FALSE(Physics::Raycast(Ray(glm::vec3(0.0f), glm::vec3(0, 0, -1)), first)) << "nothing behind";
}

}  // namespace
}  // namespace lf::test
