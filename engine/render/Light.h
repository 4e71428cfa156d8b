#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace lf {

/// Shadow quality of a light.
enum class LightShadows { None, Hard, Soft };

/// The scene's directional light (the sun): it shines along its transform's forward (+Z),
/// casts shadows through a shadow map, and brings the ambient light every surface gets.
/// The first active light of the scene is used.
/// The renderer picks it per camera (gl/FrameData.cpp) and draws its shadow map (gl/SceneDraw.cpp).
class Light : public Component {
public:
    /// Colour of the light (default a warm white).
    Color color{1.0f, 0.97f, 0.92f, 1.0f};
    /// Brightness multiplier (default 1).
    float intensity = 1.0f;
    /// Shadow quality (default Soft: filtered edges in HD).
    LightShadows shadows = LightShadows::Soft;
    /// How dark shadows are, 0 (none) .. 1 (only ambient light in shadow); default 0.75.
    float shadowStrength = 0.75f;
    /// Depth offset against shadow acne, in meters (default 0.04).
    float shadowBias = 0.04f;
    /// Ambient light added to every lit surface (default a cool grey-blue, like sky light).
    Color ambientColor{0.46f, 0.50f, 0.58f, 1.0f};

    /// The scene's light: the first active, enabled Light of the active scene, or nullptr.
    static Light* main();
};

}  // namespace lf
