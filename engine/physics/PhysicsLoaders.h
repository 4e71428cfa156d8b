#pragma once

namespace lf {

/// Registers the loader of physic materials (.physmat.json) with Resources. Called once by the
/// engine's wiring (engine/app/EngineWiring.cpp).
void RegisterPhysicMaterialLoader();

}  // namespace lf
