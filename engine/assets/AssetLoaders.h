#pragma once

namespace lf {

/// Registers the loaders of prefabs (.prefab.json) and scenes (.scene.json) with Resources.
/// Called once by the engine's wiring (engine/app/EngineWiring.cpp).
void RegisterPrefabLoaders();

}  // namespace lf
