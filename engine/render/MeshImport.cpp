// Loads ".mesh.json" files as Meshes:
//   {"vertices": [[x, y, z], ...], "normals": [...]?, "uv": [[u, v], ...]?,
//    "boneIndices": [0, 0, 1, ...]?, "bindposes": [[16 numbers, column-major], ...]?,
//    "triangles": [0, 1, 2, ...]}
// Missing normals are computed from the triangles.
#include <fstream>
#include <sstream>

#include "engine/assets/ContentError.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Registry.h"
#include "engine/assets/Resources.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderLoaders.h"

namespace lf {

namespace {

// Reads the whole file as JSON, fills the mesh key by key, then validates the arrays against each
// other and derives what is missing. Any problem throws, so a caller never receives a half-read
// mesh. An empty object passes every check and gives a mesh without vertices.
std::shared_ptr<Asset> LoadMesh(const std::filesystem::path& file, const std::string&) {
    const std::string name = Resources::DisplayName(file);
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    Json doc = PrefabReader::Parse(text.str(), name);
    if (!doc.is_object()) throw ContentError(name, "", "a mesh is a JSON object");
    auto m = std::make_shared<Mesh>();
    ReadContext ctx(name, {}, false);
    for (auto& [key, value] : doc.items()) {
        PathScope scope(ctx, key);
        if (key == "vertices") {
            Codec<std::vector<glm::vec3>>::Read(m->vertices, value, ctx);
        } else if (key == "normals") {
            Codec<std::vector<glm::vec3>>::Read(m->normals, value, ctx);
        } else if (key == "uv") {
            Codec<std::vector<glm::vec2>>::Read(m->uv, value, ctx);
        } else if (key == "boneIndices") {
            Codec<std::vector<uint16_t>>::Read(m->boneIndices, value, ctx);
        } else if (key == "bindposes") {
            if (!value.is_array()) ctx.Fail("expected an array of 16-number matrices");
            for (size_t i = 0; i < value.size(); ++i) {
                PathScope item(ctx, i);
                std::vector<float> f;
                Codec<std::vector<float>>::Read(f, value[i], ctx);
                // Must come before the copy below, which reads indices 0 to 15 without a bounds
                // check.
                if (f.size() != 16) ctx.Fail("a bind pose has 16 numbers (column-major)");
                glm::mat4 mat(1.0f);
                // glm indexes a matrix by column first, so the numbers are taken in file order: c
                // = 3, r = 0 reads f[12], the x of the translation column.
                for (int c = 0; c < 4; ++c)
                    for (int r = 0; r < 4; ++r) mat[c][r] = f[size_t(c * 4 + r)];
                m->bindposes.push_back(mat);
            }
        } else if (key == "triangles") {
            Codec<std::vector<uint32_t>>::Read(m->triangles, value, ctx);
        } else {
            ctx.Fail("unknown mesh field '" + key + "'");
        }
    }
    // The cross-checks wait until every key is read, because an array may be handled before the
    // vertices it has to match.
    const size_t n = m->vertices.size();
    auto fail = [&](const char* field, const std::string& msg) {
        throw ContentError(name, std::string("/") + field, msg);
    };
    if (m->triangles.size() % 3 != 0) fail("triangles", "the index count is not a multiple of 3");
    // Has to run before RecalculateNormals(), which works from these triangles. With 4 vertices
    // the highest valid index is 3.
    for (uint32_t i : m->triangles)
        if (i >= n)
            fail("triangles",
                 "index " + std::to_string(i) + " is past the " + std::to_string(n) + " vertices");
    // Empty means absent for the optional arrays, so an explicit "normals": [] is accepted and
    // leads to computed normals.
    if (!m->normals.empty() && m->normals.size() != n) fail("normals", "one normal per vertex expected");
    if (!m->uv.empty() && m->uv.size() != n) fail("uv", "one uv per vertex expected");
    if (!m->boneIndices.empty() && m->boneIndices.size() != n)
        fail("boneIndices", "one bone index per vertex expected");
    if (m->normals.empty()) m->RecalculateNormals();
    m->RecalculateBounds();
    return m;
}

}  // namespace

void RegisterMeshLoader() {
    Resources::RegisterLoader(typeid(Mesh), ".mesh.json", LoadMesh);
}

}  // namespace lf
