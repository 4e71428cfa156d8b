// The drag's path: a ray from the camera through a screen point, cast into the physics world.
// Cameras and ray casts share one Ray type.
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace lf::test {
namespace {

TEST_F(PhysicsScene, ARayThroughTheScreenCentreHitsWhatTheCameraLooksAt) {
    GameObject& cam = scene().CreateGameObject("Main Camera");
    cam.transform().position({0.0f, 1.0f, -5.0f});
    Camera& camera = cam.AddComponent<Camera>();
    StaticBox("WallBack", {0.0f, 1.0f, 2.0f}, {4.0f, 4.0f, 0.2f});
    const Ray ray = camera.ScreenPointToRay({camera.pixelWidth() * 0.5f, camera.pixelHeight() * 0.5f, 0.0f});
    std::vector<RaycastHit> hits = Physics::RaycastAll(ray);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject->name(), "WallBack");
    EXPECT_NEAR(hits[0].point.z, 1.9f, 1e-4f);
    EXPECT_NEAR(glm::length(Ray({0, 0, 0}, {0, 3, 4}).direction), 1.0f, 1e-6f);
}

}  // namespace
}  // namespace lf::test
