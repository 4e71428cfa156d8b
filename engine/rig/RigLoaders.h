#pragma once

namespace lf {

// The rig layer's asset loaders, registered with Resources once by the engine's wiring
// (engine/app/EngineWiring.cpp).

/// Meshes built from shape lists (.shapes.json).
void RegisterShapeMeshLoader();
/// Animator controllers (.anim.json).
void RegisterAnimatorControllerLoader();

}  // namespace lf
