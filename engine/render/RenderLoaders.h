#pragma once

namespace lf {

// The render layer's asset loaders and built-in assets, registered with Resources once by the
// engine's wiring (engine/app/EngineWiring.cpp).

/// Materials (.mat.json) and the built-in "Builtin/Default" white material.
void RegisterMaterialLoader();
/// Meshes (.mesh.json).
void RegisterMeshLoader();
/// The built-in meshes: "Builtin/Box", "Sphere", "Capsule", "Cylinder", "Plane", "Quad".
void RegisterBuiltinMeshes();
/// Textures (.png).
void RegisterTextureLoader();
/// Render textures (.rendertexture.json), also where a Texture is asked for.
void RegisterRenderTextureLoaders();

}  // namespace lf
