#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace lf {
class Scene;
class Camera;
class Light;
class Material;
class LineRenderer;
class ParticleSystem;
}  // namespace lf

namespace lf::gl {

/// One mesh drawn with one material this frame.
struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    glm::mat4 model{1.0f};
    glm::mat3 normalMatrix{1.0f};
    int boneOffset = -1;  ///< first of this item's bone matrices in FrameData::bones (skinned only)
    int boneCount = 0;
    uint32_t layerBit = 1;
    bool castShadows = true;
    bool receiveShadows = true;
    Bounds bounds;
};

/// Everything a frame draws, gathered from the scene once before any GL work.
struct FrameData {
    std::vector<DrawItem> items;
    std::vector<glm::mat4> bones;
    std::vector<const LineRenderer*> lines;
    std::vector<const ParticleSystem*> particles;
    std::vector<Camera*> cameras;         ///< the window's cameras, sorted by depth
    std::vector<Camera*> textureCameras;  ///< cameras with a target texture, sorted by depth
    std::vector<Light*> lights;           ///< active lights in scene order
    /// Skinned meshes with more bones than the GPU path holds, skinned on the CPU this frame
    /// (by renderer instance id; dropped when the renderer is not drawn in a frame).
    struct Baked {
        std::unique_ptr<Mesh> mesh;
        uint64_t frame = 0;
    };
    std::unordered_map<uint64_t, Baked> baked;
    uint64_t frameNumber = 0;

    void Clear();
};

/// Walks the scene's active objects and fills `out`.
void Collect(Scene& scene, FrameData& out);

/// The light of a view that sees the layers in `mask`: the first light on one of those layers,
/// else the first light (a scene's one sun lights every camera); nullptr without lights.
Light* LightFor(const FrameData& frame, uint32_t mask);

}  // namespace lf::gl
