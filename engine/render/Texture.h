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
    std::vector<uint8_t> pixels;  ///< width * height * 4 bytes, rows bottom-up (GL order)
    Filter filter = Filter::Linear;
    /// Bumped by whoever changes `pixels` (a font atlas growing), so the GPU copy is refreshed.
    uint32_t version = 1;

    /// GPU-side state owned by the renderer (opaque here).
    struct GpuState {
        virtual ~GpuState() = default;
    };
    mutable std::unique_ptr<GpuState> gpu;
};

}  // namespace lf
