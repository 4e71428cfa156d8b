#pragma once

// GLSL sources of the renderer, written once for GL 3.3 core and GLES 3.0 (see ShaderPrefix).
namespace lf::gl::shaders {

/// Most bones a skinned mesh may have on the GPU path.
constexpr int kMaxBones = 32;

/// Lit surfaces. Defines: SKINNED (rigid skinning), PIXEL (flat normals, light bands, hard shadow).
extern const char* const kLitVertex;
extern const char* const kLitFragment;
/// Depth only, into the shadow map. Defines: SKINNED.
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
/// Full-view vertical sky gradient (no vertex buffer: three vertices from gl_VertexID).
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
/// Camera-facing lines and particles: position, uv, colour per vertex. Defines: PIXEL (hard squares).
extern const char* const kEffectVertex;
extern const char* const kEffectFragment;
/// Screen-space UI in pixels: position, uv, colour per vertex, one texture.
extern const char* const kUiVertex;
extern const char* const kUiFragment;
/// Maps each texel of the pixel-art target to the nearest colour of the palette.
extern const char* const kPaletteVertex;
extern const char* const kPaletteFragment;

}  // namespace lf::gl::shaders
