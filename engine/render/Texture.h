#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace lf {

/// An RGBA8 image in memory, shared by sprites, font atlases and materials. The renderer
/// uploads it on first use and again whenever `version` changes.
class Texture : public Asset {
public:
    enum class Filter { Linear, Nearest };

    int width = 0;
    int height = 0;
    /// width * height * 4 bytes, rows bottom-up (GL order). A game run with one renderer frees
    /// them once uploaded unless the texture is `dynamic` (gl::ReleaseUploadedPixels).
    mutable std::vector<uint8_t> pixels;
    Filter filter = Filter::Linear;
    /// The pixels change after upload (a font atlas growing), so the CPU copy stays (default false).
    bool dynamic = false;
    /// Bumped by whoever changes `pixels` (a font atlas growing), so the GPU copy is refreshed.
    uint32_t version = 1;

    /// GPU-side state owned by the renderer (opaque here).
    struct GpuState {
        virtual ~GpuState() = default;
    };
    mutable std::unique_ptr<GpuState> gpu;
};

}  // namespace lf
