#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "engine/assets/Resources.h"
#include "engine/render/Mesh.h"

namespace lf {
namespace {

struct MeshCase {
    const char* name;
    glm::vec3 size;  // bounding box size in meters
    bool closed;     // a watertight surface
};

class RenderMeshes : public ::testing::TestWithParam<MeshCase> {};

// Quantised position, so vertices duplicated along seams count as one point.
std::tuple<int, int, int> Key(const glm::vec3& p) {
    return {int(std::lround(p.x * 1e4f)), int(std::lround(p.y * 1e4f)), int(std::lround(p.z * 1e4f))};
}

TEST_P(RenderMeshes, BuiltinIsWellFormed) {
    const MeshCase& c = GetParam();
    auto mesh = Resources::Load<Mesh>(std::string("Builtin/") + c.name);
    ASSERT_TRUE(mesh) << c.name;
    const Mesh& m = *mesh;
    ASSERT_EQ(m.normals.size(), m.vertices.size());
    ASSERT_EQ(m.uv.size(), m.vertices.size());
    ASSERT_FALSE(m.triangles.empty());
    ASSERT_EQ(m.triangles.size() % 3, 0u);
    for (auto& n : m.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
    for (uint32_t i : m.triangles) ASSERT_LT(i, m.vertices.size());
    EXPECT_NEAR(m.bounds().size().x, c.size.x, 1e-4f);
    EXPECT_NEAR(m.bounds().size().y, c.size.y, 1e-4f);
    EXPECT_NEAR(m.bounds().size().z, c.size.z, 1e-4f);
    EXPECT_NEAR(glm::length(m.bounds().center()), 0.0f, 1e-4f);

    // Every triangle has area and faces where its vertex normals point (the renderer culls
    // by winding, so a flipped triangle would vanish).
    std::map<std::pair<std::tuple<int, int, int>, std::tuple<int, int, int>>, int> edges;
    for (size_t t = 0; t < m.triangles.size(); t += 3) {
        uint32_t i[3] = {m.triangles[t], m.triangles[t + 1], m.triangles[t + 2]};
        glm::vec3 face = glm::cross(m.vertices[i[1]] - m.vertices[i[0]], m.vertices[i[2]] - m.vertices[i[0]]);
        ASSERT_GT(glm::length(face), 1e-7f) << "degenerate triangle " << t / 3;
        glm::vec3 n = m.normals[i[0]] + m.normals[i[1]] + m.normals[i[2]];
        EXPECT_GT(glm::dot(face, n), 0.0f) << "triangle " << t / 3 << " is wound against its normals";
        for (int e = 0; e < 3; ++e) edges[{Key(m.vertices[i[e]]), Key(m.vertices[i[(e + 1) % 3]])}] += 1;
    }
    // Closed: every directed edge appears once and its reverse once (two-manifold, consistent).
    bool watertight = true;
    for (auto& [edge, count] : edges) {
        auto reverse = edges.find({edge.second, edge.first});
        if (count != 1 || reverse == edges.end() || reverse->second != 1) watertight = false;
    }
    EXPECT_EQ(watertight, c.closed);
}

INSTANTIATE_TEST_SUITE_P(
    Builtin, RenderMeshes,
    ::testing::Values(MeshCase{"Box", {1, 1, 1}, true}, MeshCase{"Sphere", {1, 1, 1}, true},
                      MeshCase{"Capsule", {1, 2, 1}, true}, MeshCase{"Cylinder", {1, 2, 1}, true},
                      MeshCase{"Plane", {10, 0, 10}, false}, MeshCase{"Quad", {1, 1, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RenderMeshFacing, PlaneFacesUpAndQuadFacesTheDefaultView) {
    auto plane = Resources::Load<Mesh>("Builtin/Plane");
    auto quad = Resources::Load<Mesh>("Builtin/Quad");
    for (auto& n : plane->normals) EXPECT_EQ(n, glm::vec3(0, 1, 0));
    // A camera looks along +Z by default, so the quad faces -Z to be seen.
    for (auto& n : quad->normals) EXPECT_EQ(n, glm::vec3(0, 0, -1));
}

}  // namespace
}  // namespace lf
