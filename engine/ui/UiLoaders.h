#pragma once

namespace lf {

// The UI layer's asset loaders, registered with Resources once by the engine's wiring
// (engine/app/EngineWiring.cpp).

/// Sprites (.sprite.json).
void RegisterSpriteLoader();
/// Fonts (.ttf).
void RegisterFontLoader();

}  // namespace lf
