/*
 * Chooses the main camera and converts between world, view and screen space. The projection and
 * the view matrix are computed from the fields and the transform at each call, so nothing is
 * cached that could go stale. WorldToScreenPoint goes through both matrices, while
 * ScreenToWorldPoint works back directly from the field of view and the pose; a change to one
 * conversion must be matched in the other.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/Registry.h"
#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderTexture.h"

namespace lf {

Camera* Camera::main() {
    Scene* s = Scene::Active();
    if (!s) return nullptr;
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    s->VisitComponents(false, [&](Component& c) {
        auto* cam = dynamic_cast<Camera*>(&c);
        if (!cam || !cam->isActiveAndEnabled() || cam->targetTexture) return false;
        // An untagged camera is only remembered, since a tagged one may still come later in the
        // visit.
        if (!first) first = cam;
        if (cam->CompareTag("MainCamera")) {
            tagged = cam;
            return true;
        }
        return false;
    });
    return tagged ? tagged : first;
}

int Camera::pixelWidth() const {
    return targetTexture ? std::max(targetTexture->width, 1) : Screen::width();
}
int Camera::pixelHeight() const {
    // The floor of 1 keeps aspect() from dividing by zero for a texture without height.
    return targetTexture ? std::max(targetTexture->height, 1) : Screen::height();
}
float Camera::aspect() const {
    return float(pixelWidth()) / float(pixelHeight());
}

float Camera::clipScale() const {
    glm::vec3 s = glm::abs(transform().lossyScale());
    float m = std::max({s.x, s.y, s.z});
    return std::isfinite(m) ? std::max(m, 1e-6f) : 1.0f;
}

glm::mat4 Camera::projectionMatrix() const {
    return ProjectionFor(aspect());
}

glm::mat4 Camera::ProjectionFor(float viewAspect) const {
    const float k = clipScale();
    // At world scale 2 the default planes lie at 0.6 and 2000. The lower limits keep near above
    // zero and far beyond near, as glm::perspective divides by their difference.
    const float nearPlane = std::max(nearClipPlane * k, 1e-7f);
    const float farPlane = std::max(farClipPlane * k, nearPlane * 1.001f);
    return glm::perspective(glm::radians(fieldOfView), viewAspect, nearPlane, farPlane);
}

glm::mat4 Camera::worldToCameraMatrix() const {
    // The camera looks along its +Z; GL views look along -Z: mirror Z after the inverse pose.
    // The pose is a rotation and a translation only (never the scale, which may be 0), inverted
    // exactly: the transposed rotation after moving the camera to the origin.
    const glm::quat q = glm::normalize(transform().rotation());
    const glm::mat4 inverse =
        glm::mat4_cast(glm::conjugate(q)) * glm::translate(glm::mat4(1.0f), -transform().position());
    // A point 5 m ahead gets z = -5. The mirror also flips handedness, so triangles wound outward
    // by the cross product appear clockwise on screen.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * inverse;
}

Ray Camera::ScreenPointToRay(const glm::vec3& screenPoint) const {
    const float nearPlane = nearClipPlane * clipScale();
    glm::vec3 nearPoint = ScreenToWorldPoint({screenPoint.x, screenPoint.y, nearPlane});
    glm::vec3 farPoint = ScreenToWorldPoint({screenPoint.x, screenPoint.y, nearPlane + 1.0f});
    return Ray{nearPoint, glm::normalize(farPoint - nearPoint)};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& worldPoint) const {
    glm::vec4 view = worldToCameraMatrix() * glm::vec4(worldPoint, 1.0f);
    glm::vec4 clip = projectionMatrix() * view;
    // clip.w is the distance ahead of the camera, the same value as -view.z, so the returned z is
    // negative for points behind it.
    glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * float(pixelWidth()), (ndc.y * 0.5f + 0.5f) * float(pixelHeight()),
            -view.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screenPoint) const {
    // A point z meters ahead lies at view-space depth -z; scale the normalised screen
    // position by the frustum's half extents at that depth.
    float ndcX = screenPoint.x / float(pixelWidth()) * 2.0f - 1.0f;
    float ndcY = screenPoint.y / float(pixelHeight()) * 2.0f - 1.0f;
    float halfH = std::tan(glm::radians(fieldOfView) * 0.5f);
    // With a 60 degree field of view halfH is about 0.577, so the top edge of the view 10 m ahead
    // lies 5.77 m above the axis.
    glm::vec3 local(ndcX * halfH * aspect() * screenPoint.z, ndcY * halfH * screenPoint.z, screenPoint.z);
    // Scale is left out here as in worldToCameraMatrix, so the two conversions stay inverse to
    // each other.
    glm::mat4 pose =
        glm::translate(glm::mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::vec3(pose * glm::vec4(local, 1.0f));
}

namespace {
// The numbers must match the order of the enumerators, or a name would select another mode.
const bool regEnum = RegisterEnum<CameraClearFlags>(
    "CameraClearFlags", {{"Skybox", 0}, {"SolidColor", 1}, {"Depth", 2}, {"Nothing", 3}});
const auto reg = Register<Camera>("Camera")
                     .Field("fieldOfView", &Camera::fieldOfView)
                     .Field("nearClipPlane", &Camera::nearClipPlane)
                     .Field("farClipPlane", &Camera::farClipPlane)
                     .Field("clearFlags", &Camera::clearFlags)
                     .Field("backgroundColor", &Camera::backgroundColor)
                     .Field("horizonColor", &Camera::horizonColor)
                     .Field("cullingMask", &Camera::cullingMask)
                     .Field("depth", &Camera::depth)
                     .Field("targetTexture", &Camera::targetTexture);
}  // namespace

}  // namespace lf
