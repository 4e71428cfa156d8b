/*
 * Checks how a camera converts between screen pixels and world space, and which camera counts as
 * the main one. Expected rays are worked out from the field of view and the aspect ratio, then
 * projected back to the pixel they came from. Pixel values assume the default screen size, so the
 * static screen state is reset before they are used.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

namespace lf {
namespace {

struct RayCase {
    const char* what;
    glm::vec3 cameraEuler;  // degrees
    glm::vec2 screen;       // pixels, lower-left origin, on a 540 x 960 view
    glm::vec3 direction;    // expected (before normalising)
};

class RenderCameraRay : public ::testing::TestWithParam<RayCase> {
protected:
    void SetUp() override { Screen::Reset(); }
    Engine engine;
};

// With a 60 degree vertical view, half the view's height at distance 1 is tan 30, about 0.577.
// Half its width is that times the aspect of 0.5625, about 0.325.
const float kTan30 = std::tan(glm::radians(30.0f));
const float kAspect = 540.0f / 960.0f;

TEST_P(RenderCameraRay, ScreenPointToRayGoesThroughThePixel) {
    const RayCase& c = GetParam();
    auto& go = GameObject::Create("Cam");
    go.transform().position({1, 2, -10});
    go.transform().eulerAngles(c.cameraEuler);
    auto& cam = go.AddComponent<Camera>();  // 60 degrees vertical, near 0.3
    Ray ray = cam.ScreenPointToRay({c.screen, 0});
    glm::vec3 want = glm::normalize(c.direction);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    EXPECT_NEAR(ray.direction.x, want.x, 1e-4f) << c.what;
    EXPECT_NEAR(ray.direction.y, want.y, 1e-4f) << c.what;
    EXPECT_NEAR(ray.direction.z, want.z, 1e-4f) << c.what;
    // The origin lies on the near plane, on the ray from the camera's position.
    glm::vec3 fromEye = ray.origin - glm::vec3(1, 2, -10);
    // The dot product measures depth along the view axis, not distance from the eye, so 0.3 holds
    // for off-centre pixels too. At the top edge the origin is 0.3 / cos 30, about 0.346, from the
    // eye.
    EXPECT_NEAR(glm::dot(fromEye, go.transform().forward()), 0.3f, 1e-4f);
    // The cross product of two unit vectors has the sine of the angle between them as its length,
    // so zero means they are parallel.
    EXPECT_NEAR(glm::length(glm::cross(glm::normalize(fromEye), ray.direction)), 0.0f, 1e-4f);
    // And the ray's points map back onto the same pixel.
    glm::vec3 back = cam.WorldToScreenPoint(ray.GetPoint(7.0f));
    EXPECT_NEAR(back.x, c.screen.x, 1e-2f);
    EXPECT_NEAR(back.y, c.screen.y, 1e-2f);
}

// In the last case the camera looks 30 degrees down and the top edge lies 30 degrees above its
// axis, so the two cancel and the ray is level.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderCameraRay,
    ::testing::Values(RayCase{"centre", {0, 0, 0}, {270, 480}, {0, 0, 1}},
                      RayCase{"top edge", {0, 0, 0}, {270, 960}, {0, kTan30, 1}},
                      RayCase{"bottom-left corner", {0, 0, 0}, {0, 0}, {-kTan30 * kAspect, -kTan30, 1}},
                      RayCase{"right edge", {0, 0, 0}, {540, 480}, {kTan30 * kAspect, 0, 1}},
                      RayCase{"turned right 90", {0, 90, 0}, {270, 480}, {1, 0, 0}},
                      RayCase{"pitched down 30, top edge", {30, 0, 0}, {270, 960}, {0, 0, 1}}));

// The tagged camera is created second, so creation order alone would pick the other one. Once its
// object is inactive, the untagged camera takes over.
TEST(RenderCameraMain, TaggedCameraWinsOverFirst) {
    Engine engine;
    auto& a = GameObject::Create("A");
    a.AddComponent<Camera>();
    auto& b = GameObject::Create("B");
    b.tag("MainCamera");
    auto& cb = b.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &cb);
    b.SetActive(false);
    EXPECT_EQ(Camera::main(), a.GetComponent<Camera>());
}

TEST(RenderCameraMain, ScreenToWorldPointAtDepth) {
    Engine engine;
    Screen::Reset();
    auto& go = GameObject::Create("Cam");
    auto& cam = go.AddComponent<Camera>();
    // The third component is depth along the view axis. Pixel 270 is the centre column, so x is 0,
    // and the top edge at depth 10 gives y = 10 * 0.577, about 5.77.
    glm::vec3 p = cam.ScreenToWorldPoint({270, 960, 10});
    EXPECT_NEAR(p.x, 0.0f, 1e-4f);
    EXPECT_NEAR(p.y, 10.0f * kTan30, 1e-4f);
    EXPECT_NEAR(p.z, 10.0f, 1e-4f);
}

}  // namespace
}  // namespace lf
