/*
 * GLSL sources for the lit meshes, shadow depth, sky, effects, UI and palette mapping. They carry
 * no `#version` line, since ShaderProgram::Build puts that and the defines in front; SKINNED and
 * PIXEL then select the variants. Attribute locations and uniform names are a contract with the
 * C++ code: a renamed uniform still compiles, but its lookup gives -1 and its value is silently
 * dropped.
 */
#include "engine/render/gl/Shaders.h"

namespace lf::gl::shaders {

// With SKINNED each vertex follows a single bone. Its index arrives as a float, so 0.5 is added
// before the cut to int: 2.9999 becomes 3, not 2. The index must stay below the array size of 32.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in float aBone;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uShadowBias;
#ifdef SKINNED
uniform mat4 uBones[32];
#endif
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vShadowPos;
void main() {
#ifdef SKINNED
    mat4 bone = uBones[int(aBone + 0.5)];
    vec4 world = bone * vec4(aPosition, 1.0);
    vec3 n = normalize(mat3(bone) * aNormal);
#else
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormalMatrix * aNormal);
#endif
    vWorldPos = world.xyz;
    vNormal = n;
    vUv = aUv;
    // Normal offset: look the shadow map up slightly off the surface, against acne.
    vShadowPos = uLightViewProj * vec4(world.xyz + n * uShadowBias, 1.0);
    gl_Position = uViewProj * world;
}
)";

// Points outside the shadow map count as lit. The soft edge weights the centre twice and four
// corners once, hence the division by 6: one corner in shadow gives 5/6. PIXEL cuts the light into
// bands: 0.5 gives floor(1.85) / 3 = 1/3, 0.6 gives floor(2.15) / 3 = 2/3, and anything below
// about 0.217 gives 0. The sign of the derivative normal depends on the view, so it is flipped to
// agree with the mesh normal.
const char* const kLitFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vShadowPos;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uSmoothness;
uniform int uUnlit;
uniform int uHasTexture;
uniform sampler2D uTexture;
uniform vec3 uLightDir;      // direction the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uShadowStrength;
uniform int uShadows;        // 0 none, 1 hard, 2 soft
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
uniform vec3 uCameraPos;
layout(location = 0) out vec4 fragColor;

float ShadowAt(vec3 p) {
    if (uShadows == 0 || p.z >= 1.0 || p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0) return 1.0;
    if (uShadows == 1) return texture(uShadowMap, p);
    // Five bilinear comparisons (2x2 each): a soft, stable edge.
    vec2 o = uShadowTexel * 1.5;
    float s = texture(uShadowMap, p) * 2.0;
    s += texture(uShadowMap, vec3(p.xy + vec2(-o.x, -o.y), p.z));
    s += texture(uShadowMap, vec3(p.xy + vec2(o.x, -o.y), p.z));
    s += texture(uShadowMap, vec3(p.xy + vec2(-o.x, o.y), p.z));
    s += texture(uShadowMap, vec3(p.xy + vec2(o.x, o.y), p.z));
    return s / 6.0;
}

void main() {
    vec4 albedo = uColor;
    if (uHasTexture != 0) albedo *= texture(uTexture, vUv);
    if (uUnlit != 0) {
        fragColor = vec4(albedo.rgb + uEmission, albedo.a);
        return;
    }
#ifdef PIXEL
    // Flat shading: the face normal from the screen-space slope of the position.
    vec3 n = normalize(cross(dFdx(vWorldPos), dFdy(vWorldPos)));
    if (dot(n, vNormal) < 0.0) n = -n;
#else
    vec3 n = normalize(vNormal);
#endif
    vec3 l = -uLightDir;
    float ndl = max(dot(n, l), 0.0);
    vec3 p = vShadowPos.xyz / vShadowPos.w * 0.5 + 0.5;
    float shadow = ShadowAt(p);
    float lit = ndl * mix(1.0, shadow, uShadowStrength);
    // Sky light from above, bounce light from below: a soft, toy-like fill.
    float up = n.y * 0.5 + 0.5;
    vec3 ambient = uAmbient * mix(0.7, 1.1, up);
#ifdef PIXEL
    // A few flat light bands.
    lit = floor(lit * 3.0 + 0.35) / 3.0;
    ambient = uAmbient * 0.95;
    vec3 color = albedo.rgb * (ambient + uLightColor * lit);
#else
    vec3 v = normalize(uCameraPos - vWorldPos);
    vec3 h = normalize(l + v);
    float specular = pow(max(dot(n, h), 0.0), mix(8.0, 96.0, uSmoothness)) * uSmoothness * 0.6 * lit;
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.12;
    vec3 color = albedo.rgb * (ambient + uLightColor * lit) + uLightColor * specular + uAmbient * rim;
#endif
    fragColor = vec4(color + uEmission, albedo.a);
}
)";

// Must place vertices exactly as kLitVertex does, or shadows come away from their meshes. The bone
// index stays at location 3 so that both programs read the same vertex array.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in float aBone;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
#ifdef SKINNED
uniform mat4 uBones[32];
#endif
void main() {
#ifdef SKINNED
    vec4 world = uBones[int(aBone + 0.5)] * vec4(aPosition, 1.0);
#else
    vec4 world = uModel * vec4(aPosition, 1.0);
#endif
    gl_Position = uLightViewProj * world;
}
)";

// No colour output is needed; the depth is written without the shader's help.
const char* const kDepthFragment = R"(
void main() {}
)";

// Vertex ids 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3), one triangle that covers
// the whole screen. Setting z equal to w puts it at depth 1.0, which DrawSky's depth test relies
// on.
const char* const kSkyVertex = R"(
uniform mat4 uInvViewProj;
out vec2 vNdc;
out vec3 vDir;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    // The view ray through this corner; interpolating it is exact for a perspective view.
    vec4 a = uInvViewProj * vec4(p, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(p, 1.0, 1.0);
    vDir = b.xyz / b.w - a.xyz / a.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// At mid-screen with a level view, t is 0.75 * 0.5 = 0.375, which smoothstep turns into about
// 0.32: roughly a third uTop, the rest uHorizon.
const char* const kSkyFragment = R"(
in vec2 vNdc;
in vec3 vDir;
uniform vec3 uTop;
uniform vec3 uHorizon;
layout(location = 0) out vec4 fragColor;
void main() {
    // Mostly a vertical gradient over the view, nudged by where the pixel looks, so a camera
    // tilted down still shows blue at the top and haze towards the horizon.
    float t = clamp(0.75 * (vNdc.y * 0.5 + 0.5) + 0.6 * normalize(vDir).y, 0.0, 1.0);
    fragColor = vec4(mix(uHorizon, uTop, smoothstep(0.0, 1.0, t)), 1.0);
}
)";

// Positions are already in world space, so there is no model matrix.
const char* const kEffectVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// With PIXEL the vertex alpha is used unchanged, which leaves particles with hard edges, and
// uRound has no effect.
const char* const kEffectFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform int uRound;
layout(location = 0) out vec4 fragColor;
void main() {
    float a = vColor.a;
#ifndef PIXEL
    // Particles are soft dots; lines use uv.x = 0.5 across and stay solid.
    if (uRound != 0) a *= smoothstep(1.0, 0.35, length(vUv * 2.0 - 1.0));
#endif
    fragColor = vec4(vColor.rgb, a);
}
)";

// Positions share the units of uScreenSize and start at the bottom left: on a 200 x 100 screen (0,
// 0) maps to (-1, -1) and (100, 50) to the centre.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A plain white texture leaves just the vertex colour, so untextured shapes can use the same
// program.
const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

// The same screen-covering triangle as the sky's, made without a vertex buffer.
const char* const kPaletteVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Reads the scene at the output pixel's own coordinates, so source and destination must be the
// same size. The smallest weighted distance wins and a tie keeps the earlier entry. A difference
// of 0.2 costs 0.0225 in green but only 0.0049 in blue, so blue gives way first. Entries past 32
// are never looked at, and the output is opaque whatever the scene's alpha.
const char* const kPaletteFragment = R"(
in vec2 vNdc;
uniform sampler2D uScene;
uniform vec3 uPalette[32];
uniform int uPaletteSize;
layout(location = 0) out vec4 fragColor;
void main() {
    vec3 c = texelFetch(uScene, ivec2(gl_FragCoord.xy), 0).rgb;
    vec3 best = uPalette[0];
    float bestD = 1e9;
    for (int i = 0; i < 32; ++i) {
        if (i >= uPaletteSize) break;
        // Perceptual weights: the eye tells greens apart best, blues least.
        vec3 d = (c - uPalette[i]) * vec3(0.55, 0.75, 0.35);
        float dd = dot(d, d);
        if (dd < bestD) {
            bestD = dd;
            best = uPalette[i];
        }
    }
    fragColor = vec4(best, 1.0);
}
)";

}  // namespace lf::gl::shaders
