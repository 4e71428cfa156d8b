#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/ui/Graphic.h"

namespace lf {

class Texture;

/// Draws a texture stretched over its rect: a camera's RenderTexture (a 3D preview inside a
/// dialog) or a plain image file. Drawn in the canvas's order like every graphic, so later
/// siblings cover it. Without a texture it draws its colour alone.
class RawImage : public Graphic {
public:
    /// The picture (content: a resource path to a ".rendertexture.json" or a ".png").
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void texture(std::shared_ptr<Texture> value) { texture_ = std::move(value); }
    /// The part of the texture shown, as fractions [x, y, width, height] from its lower-left
    /// corner; default [0, 0, 1, 1] (all of it).
    glm::vec4 uvRect() const { return uvRect_; }
    void uvRect(glm::vec4 value) { uvRect_ = value; }

    void Populate(UiDrawList& list, const UiDrawContext& ctx) override;

private:
    std::shared_ptr<Texture> texture_;
    glm::vec4 uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace lf
