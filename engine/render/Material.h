#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Color.h"

namespace lf {

class Texture;

/// How a material is lit. Content writes "Lit" (default) or "Unlit".
enum class ShaderKind { Lit, Unlit };

/// Surface appearance, loaded from ".mat.json":
///   {"shader": "Lit", "color": "#e0c8a0", "emissionColor": [1, 0.2, 0.1],
///    "texture": "Textures/checker", "smoothness": 0.4, "keywords": ["_EMISSION"]}
/// Renderers share materials; `Renderer::materials()` hands out per-renderer copies, so a
/// change to one character's material never shows on another.
class Material : public Asset {
public:
    /// Lit or unlit shading (default Lit).
    ShaderKind shader = ShaderKind::Lit;
    /// Base colour; alpha below 1 blends (default white).
    Color color = Color::White();
    /// Light the surface gives off when the "_EMISSION" keyword is on (default black).
    Color emissionColor = Color::Black();
    /// Multiplied with the colour (nullptr: plain colour).
    std::shared_ptr<Texture> mainTexture;
    /// 0 matte .. 1 glossy highlight (default 0.3).
    float smoothness = 0.3f;

    /// Shader keywords that are on (for example "_EMISSION").
    const std::vector<std::string>& shaderKeywords() const { return keywords_; }
    void shaderKeywords(std::vector<std::string> value);
    /// Turns a keyword on ("_EMISSION" lights the emission term).
    void EnableKeyword(std::string_view keyword);
    /// Turns a keyword off.
    void DisableKeyword(std::string_view keyword);
    /// True when the keyword is on.
    bool IsKeywordEnabled(std::string_view keyword) const;

    /// The emission term the shader adds: emissionColor when "_EMISSION" is on, else black.
    Color emission() const { return emissionOn_ ? emissionColor : Color::Black(); }
    /// True when the colour's alpha makes the surface see-through.
    bool transparent() const { return color.a < 0.999f; }

    /// A copy of this material named "<name> (Instance)".
    std::shared_ptr<Material> Instance() const;

private:
    std::vector<std::string> keywords_;
    bool emissionOn_ = false;
};

}  // namespace lf
