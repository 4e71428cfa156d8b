#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace lf {

/// Base of everything drawn with materials. The shared materials come from content; the
/// first call of `materials()` (or `material()`) gives this renderer its own copies, which
/// it draws with from then on, so changing them (colour, "_EMISSION") touches no one else.
/// The mesh is drawn once per material.
class Renderer : public Component {
public:
    /// The materials as shared with other renderers (content field "materials").
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return shared_; }
    /// Replaces the shared materials and drops this renderer's copies.
    void sharedMaterials(std::vector<std::shared_ptr<Material>> value);
    /// The first shared material, or nullptr.
    std::shared_ptr<Material> sharedMaterial() const { return shared_.empty() ? nullptr : shared_[0]; }
    void sharedMaterial(std::shared_ptr<Material> value);

    /// This renderer's own copies of the shared materials (made on first use).
    const std::vector<std::shared_ptr<Material>>& materials();
    /// This renderer's own copy of the first material (made on first use), or nullptr.
    std::shared_ptr<Material> material();
    /// Sets the first material; the renderer draws its own copy of it (made on the next read).
    void material(std::shared_ptr<Material> value);

    /// The materials the renderer draws with: its copies once made, else the shared ones.
    const std::vector<std::shared_ptr<Material>>& drawMaterials() const {
        return instanced_ ? instances_ : shared_;
    }

    /// Casts shadows from the directional light (default true).
    bool castShadows = true;
    /// Darkened by shadows of others (default true).
    bool receiveShadows = true;

    /// World-space bounding box of what is drawn.
    virtual Bounds bounds() const { return {}; }

private:
    std::vector<std::shared_ptr<Material>> shared_;
    std::vector<std::shared_ptr<Material>> instances_;
    bool instanced_ = false;
};

}  // namespace lf
