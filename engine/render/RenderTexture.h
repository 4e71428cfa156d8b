#pragma once

#include <glm/glm.hpp>

#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"

namespace lf {

/// A texture a camera draws into (a camera's `targetTexture`), shown by a RawImage or used as a
/// material's texture. Loaded from ".rendertexture.json":
///   {"width": 256, "height": 320, "filter": "linear" | "nearest", "msaa": false}
/// It has no pixels on the CPU: the renderer keeps its colour buffer on the GPU, so headless runs
/// load and refer to it but never fill it. One resource path is one shared instance.
class RenderTexture : public Texture {
public:
    /// Largest width or height accepted from content, in pixels.
    static constexpr int kMaxSize = 4096;

    /// Draw with 4x multisampling in the HD art set when RenderSettings::msaa() is on too
    /// (default false).
    bool msaa = false;

    RenderTexture() = default;
    /// A texture of `w` x `h` pixels (at least 1 each).
    RenderTexture(int w, int h, Filter f = Filter::Linear, bool multisampled = false);

    /// Pixels the camera renders for `style`: the full size in HD. In the pixel art set a
    /// "nearest" texture is taken as already pixel-art sized and renders at its size; a "linear"
    /// one renders at 1 / RenderSettings::kPixelDivisor of it (at least 1 pixel), as the level does.
    glm::ivec2 RenderSize(RenderStyle style) const;
};

}  // namespace lf
