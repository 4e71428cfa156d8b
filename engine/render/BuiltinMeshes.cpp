/*
 * Builds the built-in shapes in code and registers them as mesh assets. Each shape starts from an
 * empty Mesh, appends vertices and triangles through the helpers, and goes through Finish, which
 * computes the bounds once the geometry is complete. Round shapes come from a profile swept around
 * Y, flat ones from quads, discs or a grid. The helpers append to whatever the mesh already holds,
 * so parts can be combined, and all of them keep triangles wound towards the outside.
 */
#include "engine/render/BuiltinMeshes.h"

#include <cmath>
#include <typeindex>

#include <glm/gtc/constants.hpp>

#include "engine/assets/Resources.h"
#include "engine/render/RenderLoaders.h"

namespace lf {

namespace {
// Triangles are wound so that cross(b - a, c - a) points along the outward normal.
void AddTri(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
    m.triangles.insert(m.triangles.end(), {a, b, c});
}

// Grows the three vertex arrays together, so one index addresses position, normal and UV alike.
// The normal may have any length except zero, which cannot be normalised.
uint32_t AddVertex(Mesh& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    m.vertices.push_back(p);
    m.normals.push_back(glm::normalize(n));
    m.uv.push_back(uv);
    return uint32_t(m.vertices.size() - 1);
}

// A quad a-b-c-d (counter-clockwise seen from the side `n` points to).
void AddQuad(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
    // The corners are not shared with other quads, so each face keeps its own flat normal and its
    // own full 0..1 UV square.
    uint32_t i0 = AddVertex(m, a, n, {0, 0});
    uint32_t i1 = AddVertex(m, b, n, {1, 0});
    uint32_t i2 = AddVertex(m, c, n, {1, 1});
    uint32_t i3 = AddVertex(m, d, n, {0, 1});
    // Keep the outward winding whatever order the corners came in.
    if (glm::dot(glm::cross(b - a, c - a), n) >= 0.0f) {
        AddTri(m, i0, i1, i2);
        AddTri(m, i0, i2, i3);
    } else {
        AddTri(m, i0, i2, i1);
        AddTri(m, i0, i3, i2);
    }
}

// A surface of revolution around Y from a profile of (radius, y, normal radial, normal y)
// points, bottom to top; rings of `segments` vertices with a duplicated seam for the UVs.
struct ProfilePoint {
    float radius, y;
    glm::vec2 normal;  // (radial, y)
    float v;
};
// Sweeps the profile into rings of segments + 1 vertices; the last one repeats the first position
// with u = 1, so the texture does not run backwards across the seam. The profile must run from
// bottom to top, or the triangles would face inwards.
void AddRevolution(Mesh& m, const std::vector<ProfilePoint>& profile, int segments) {
    const float tau = glm::two_pi<float>();
    // Indices start after the vertices already present, which lets a shape add a revolution to a
    // mesh that is not empty.
    uint32_t base = uint32_t(m.vertices.size());
    for (auto& p : profile)
        for (int s = 0; s <= segments; ++s) {
            float a = tau * float(s) / float(segments);
            // Angle 0 points along +Z and grows towards +X, so seen from outside with +Y up the
            // next vertex lies to the right; the order a, b, d below relies on this.
            glm::vec3 dir(std::sin(a), 0.0f, std::cos(a));
            glm::vec3 pos = dir * p.radius + glm::vec3(0, p.y, 0);
            glm::vec3 n = dir * p.normal.x + glm::vec3(0, p.normal.y, 0);
            AddVertex(m, pos, n, {float(s) / float(segments), p.v});
        }
    const uint32_t row = uint32_t(segments + 1);
    for (size_t r = 0; r + 1 < profile.size(); ++r)
        for (int s = 0; s < segments; ++s) {
            // a and b lie on ring r, c and d above them on ring r + 1. With 24 segments a row is
            // 25 vertices, so for base 0, r = 1 and s = 2 this gives a = 27, b = 28, c = 52, d =
            // 53.
            uint32_t a = base + uint32_t(r) * row + uint32_t(s);
            uint32_t b = a + 1, c = a + row, d = a + row + 1;
            // Skip the zero-area half of a quad at a pole.
            if (profile[r].radius > 0.0f) AddTri(m, a, b, d);
            if (profile[r + 1].radius > 0.0f) AddTri(m, a, d, c);
        }
}

// Fans triangles around a centre vertex. The rim gets its own vertices with a vertical normal, so
// a cap meets the side of a cylinder in a hard edge instead of a shaded-over one.
void AddDisc(Mesh& m, float y, float radius, bool up, int segments) {
    const float tau = glm::two_pi<float>();
    glm::vec3 n(0, up ? 1.0f : -1.0f, 0);
    uint32_t centre = AddVertex(m, {0, y, 0}, n, {0.5f, 0.5f});
    uint32_t first = uint32_t(m.vertices.size());
    for (int s = 0; s <= segments; ++s) {
        float a = tau * float(s) / float(segments);
        AddVertex(m, {std::sin(a) * radius, y, std::cos(a) * radius}, n,
                  {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
    }
    for (int s = 0; s < segments; ++s) {
        uint32_t a = first + uint32_t(s), b = a + 1;
        // Rim angles run from +Z to +X, and Z cross X is +Y, so centre, a, b faces up; a downward
        // disc swaps the last two.
        if (up)
            AddTri(m, centre, a, b);
        else
            AddTri(m, centre, b, a);
    }
}

std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> m) {
    m->RecalculateBounds();
    return m;
}

// Returns rings + 1 points from bottom to top for half a sphere, with v running linearly from v0
// to v1.
std::vector<ProfilePoint> HemisphereProfile(float radius, float yCentre, bool top, int rings, float v0,
                                            float v1) {
    std::vector<ProfilePoint> out;
    const float half = glm::half_pi<float>();
    for (int i = 0; i <= rings; ++i) {
        float t = float(i) / float(rings);
        // Bottom: from the pole (-90 deg) up to the equator; top: equator to the pole.
        float lat = top ? t * half : -half + t * half;
        glm::vec2 n(std::cos(lat), std::sin(lat));
        // The pole radius is set to exactly 0, because the cosine of a float half pi is only close
        // to 0 and AddRevolution tests the radius to drop zero-area triangles.
        out.push_back({top && i == rings ? 0.0f : (!top && i == 0 ? 0.0f : radius * n.x),
                       yCentre + radius * n.y, n, v0 + (v1 - v0) * t});
    }
    return out;
}

}  // namespace

std::shared_ptr<Mesh> BuiltinMeshes::Box() {
    auto m = std::make_shared<Mesh>();
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (int sign = -1; sign <= 1; sign += 2) {
            glm::vec3 n(0.0f);
            n[axis] = float(sign);
            glm::vec3 u(0.0f), v(0.0f);
            // The two other axes follow cyclically, so u cross v points along the positive axis.
            // For sign = -1 that is opposite to n, and AddQuad turns the triangles round.
            u[(axis + 1) % 3] = h;
            v[(axis + 2) % 3] = h;
            glm::vec3 c = n * h;
            AddQuad(*m, c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
    return Finish(m);
}

std::shared_ptr<Mesh> BuiltinMeshes::Sphere() {
    auto m = std::make_shared<Mesh>();
    const int rings = 16;
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= rings; ++i) {
        float lat = -glm::half_pi<float>() + glm::pi<float>() * float(i) / float(rings);
        glm::vec2 n(std::cos(lat), std::sin(lat));
        // Poles are pinned to 0 for AddRevolution's radius test. With 16 bands of 24 segments, the
        // two pole bands give one triangle per segment and the others two: 720 triangles.
        float r = (i == 0 || i == rings) ? 0.0f : 0.5f * n.x;
        profile.push_back({r, 0.5f * n.y, n, float(i) / float(rings)});
    }
    AddRevolution(*m, profile, 24);
    return Finish(m);
}

std::shared_ptr<Mesh> BuiltinMeshes::Capsule() {
    auto m = std::make_shared<Mesh>();
    const float r = 0.5f;
    auto bottom = HemisphereProfile(r, -0.5f, false, 8, 0.0f, 0.25f);
    auto top = HemisphereProfile(r, 0.5f, true, 8, 0.75f, 1.0f);
    // The two equator rings join into the cylindrical middle.
    std::vector<ProfilePoint> profile = bottom;
    // The last bottom ring (y = -0.5, v = 0.25) and the first top ring (y = 0.5, v = 0.75) both
    // have horizontal normals, so the band between them is shaded as a straight cylinder.
    profile.insert(profile.end(), top.begin(), top.end());
    AddRevolution(*m, profile, 24);
    return Finish(m);
}

std::shared_ptr<Mesh> BuiltinMeshes::Cylinder() {
    auto m = std::make_shared<Mesh>();
    std::vector<ProfilePoint> side = {{0.5f, -1.0f, {1, 0}, 0.0f}, {0.5f, 1.0f, {1, 0}, 1.0f}};
    AddRevolution(*m, side, 24);
    AddDisc(*m, 1.0f, 0.5f, true, 24);
    AddDisc(*m, -1.0f, 0.5f, false, 24);
    return Finish(m);
}

std::shared_ptr<Mesh> BuiltinMeshes::Plane() {
    auto m = std::make_shared<Mesh>();
    const int cells = 10;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            AddVertex(*m, {-5.0f + float(x), 0.0f, -5.0f + float(z)}, {0, 1, 0},
                      {float(x) / float(cells), float(z) / float(cells)});
    const uint32_t row = cells + 1;
    for (uint32_t z = 0; z < uint32_t(cells); ++z)
        for (uint32_t x = 0; x < uint32_t(cells); ++x) {
            // For the first cell a = 0, b = 1, c = 11 and d = 12; the grid has 11 x 11 vertices
            // for 10 x 10 cells.
            uint32_t a = z * row + x, b = a + 1, c = a + row, d = c + 1;
            // +Y outward: cross(c - a, b - a) = (dz x dx) points up.
            AddTri(*m, a, c, b);
            AddTri(*m, b, c, d);
        }
    return Finish(m);
}

std::shared_ptr<Mesh> BuiltinMeshes::Quad() {
    auto m = std::make_shared<Mesh>();
    // The corners run counter-clockwise seen from -Z's opposite side, so AddQuad takes its
    // reversing branch to make the face point along -Z.
    AddQuad(*m, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
    return Finish(m);
}

void RegisterBuiltinMeshes() {
    Resources::AddBuiltin(typeid(Mesh), "Builtin/Box", BuiltinMeshes::Box());
    Resources::AddBuiltin(typeid(Mesh), "Builtin/Sphere", BuiltinMeshes::Sphere());
    Resources::AddBuiltin(typeid(Mesh), "Builtin/Capsule", BuiltinMeshes::Capsule());
    Resources::AddBuiltin(typeid(Mesh), "Builtin/Cylinder", BuiltinMeshes::Cylinder());
    Resources::AddBuiltin(typeid(Mesh), "Builtin/Plane", BuiltinMeshes::Plane());
    Resources::AddBuiltin(typeid(Mesh), "Builtin/Quad", BuiltinMeshes::Quad());
}

}  // namespace lf
