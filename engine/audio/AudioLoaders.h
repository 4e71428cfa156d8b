#pragma once

namespace lf {

/// Registers the loader of audio clips (.wav) with Resources. Called once by the engine's wiring
/// (engine/app/EngineWiring.cpp).
void RegisterAudioClipLoader();

}  // namespace lf
