#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ray.h"

namespace lf {

class RenderTexture;

/// What a camera does with the view before drawing.
enum class CameraClearFlags {
    Skybox,      ///< a vertical gradient from backgroundColor (top) to horizonColor (bottom)
    SolidColor,  ///< backgroundColor
    Depth,       ///< keeps the colour of cameras drawn before, clears depth
    Nothing,     ///< keeps colour and depth
};

/// A perspective view of the scene. It looks along its transform's forward (+Z) with +Y up;
/// cameras draw in order of `depth` (lower first) and see only the layers in `cullingMask`.
/// Screen points are in pixels with the origin at the lower-left corner of the view.
/// The view matrix comes from the world position and rotation alone; the clip planes are in the
/// camera's own units (they scale with its world scale), so a camera that scales together with
/// what it looks at (a preview inside a dialog that scales in) sees the same picture.
class Camera : public Component {
public:
    /// Vertical field of view in degrees (default 60).
    float fieldOfView = 60.0f;
    /// Near clipping distance in meters (default 0.3).
    float nearClipPlane = 0.3f;
    /// Far clipping distance in meters (default 1000).
    float farClipPlane = 1000.0f;
    /// How the view is cleared (default Skybox).
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    /// Clear colour, and the top of the sky gradient (default a soft sky blue).
    Color backgroundColor{0.42f, 0.68f, 0.93f, 1.0f};
    /// Bottom of the sky gradient (default a pale haze).
    Color horizonColor{0.86f, 0.93f, 0.98f, 1.0f};
    /// Bit mask of the layers this camera draws (default -1: every layer).
    int cullingMask = -1;
    /// Drawing order among cameras (lower first, default 0).
    float depth = 0.0f;
    /// When set (content: a resource path), the camera draws into this texture instead of the
    /// window, before the window's cameras each frame; it is then never Camera::main().
    std::shared_ptr<RenderTexture> targetTexture;

    /// The camera tagged "MainCamera" that is active and enabled; failing that, the first active
    /// camera of the active scene; nullptr when there is none. Cameras with a target texture
    /// never count.
    static Camera* main();

    /// Width / height of the view.
    float aspect() const;
    /// View size in pixels: the target texture's size, else the Screen's.
    int pixelWidth() const;
    int pixelHeight() const;
    /// World scale of the clip planes: the largest axis of the transform's world scale
    /// (1 for an unscaled camera; never below 1e-6, so a camera at scale 0 stays finite).
    float clipScale() const;
    /// View space to clip space (GL conventions, depth -1..1) for this camera's aspect.
    glm::mat4 projectionMatrix() const;
    /// The same for a view of `aspect` (width / height).
    glm::mat4 ProjectionFor(float aspect) const;
    /// World space to view space (the camera looks down -Z in view space, as GL expects).
    glm::mat4 worldToCameraMatrix() const;

    /// The ray from the camera through a screen point (pixels, origin lower-left; z ignored).
    /// The origin lies on the near plane.
    Ray ScreenPointToRay(const glm::vec3& screenPoint) const;
    /// Screen point (pixels) of a world point; z is the distance in meters in front of the camera.
    glm::vec3 WorldToScreenPoint(const glm::vec3& worldPoint) const;
    /// World point at a screen point (pixels) and z meters in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screenPoint) const;
};

}  // namespace lf
