/*
 * Turns a JSON list of primitive shapes into one mesh. LoadShapes parses the text and hands it to
 * Reader, which checks the document, builds each shape as a Piece around the origin with Y as its
 * axis, then scales, turns and moves it into the shared vertex and index arrays. Round shapes come
 * from a profile of radius and height points swept about Y by Revolve, with flat ends added by
 * Disc. Builders need not care about triangle order, since Piece::Tri settles the winding from the
 * normals, so those must point outwards.
 */
#include "engine/rig/ShapeMesh.h"

#include <cmath>
#include <fstream>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>
#include <sstream>

#include "engine/assets/ContentError.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Registry.h"
#include "engine/assets/Resources.h"
#include "engine/rig/RigLoaders.h"

namespace lf {

namespace {

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
};

// One primitive in its own space (Y up), before it is placed.
struct Piece {
    // Shared by index: triangles holds three entries per face, each counted from the start of this
    // piece, not of the final mesh.
    std::vector<Vertex> vertices;
    std::vector<uint32_t> triangles;

    uint32_t Add(glm::vec3 p, glm::vec3 n) {
        // The normal may have any length except zero, which would normalise to NaN.
        vertices.push_back({p, glm::normalize(n)});
        return uint32_t(vertices.size() - 1);
    }
    // Winds every triangle so it faces along its vertices' normals; drops slivers at poles.
    void Tri(uint32_t a, uint32_t b, uint32_t c) {
        const glm::vec3 pa = vertices[a].position, pb = vertices[b].position, pc = vertices[c].position;
        const glm::vec3 face = glm::cross(pb - pa, pc - pa);
        // The cross product's length is twice the triangle's area, and its square is compared
        // here, so the cutoff is a length of 1e-8. This is judged before the shape's scale is
        // applied.
        if (glm::dot(face, face) < 1e-16f) return;
        const glm::vec3 n = vertices[a].normal + vertices[b].normal + vertices[c].normal;
        // The three normals are summed as a vote on which side is outside; swapping b and c flips
        // the face when it disagrees.
        if (glm::dot(face, n) >= 0.0f)
            triangles.insert(triangles.end(), {a, b, c});
        else
            triangles.insert(triangles.end(), {a, c, b});
    }
};

// A point of the outline in the half-plane beside the Y axis: radius is the distance from the
// axis, and the normal lies in that same plane.
struct ProfilePoint {
    float radius, y;
    glm::vec2 normal;  // (radial, y)
};

// Turns a profile about Y.
void Revolve(Piece& m, const std::vector<ProfilePoint>& profile, int segments) {
    // Each profile point becomes one row of `segments` vertices, so vertex s of row r sits at base
    // + r * segments + s. Taking base from the current size lets a piece already hold other parts.
    const uint32_t base = uint32_t(m.vertices.size());
    for (const ProfilePoint& p : profile)
        for (int s = 0; s < segments; ++s) {
            const float a = glm::two_pi<float>() * float(s) / float(segments);
            // Angle 0 points along +Z and grows towards +X.
            const glm::vec3 dir(std::sin(a), 0.0f, std::cos(a));
            m.Add(dir * p.radius + glm::vec3(0, p.y, 0), dir * p.normal.x + glm::vec3(0, p.normal.y, 0));
        }
    const uint32_t row = uint32_t(segments);
    for (size_t r = 0; r + 1 < profile.size(); ++r)
        for (uint32_t s = 0; s < row; ++s) {
            // The modulo joins the last column to the first: with 24 segments, column 23 connects
            // to column 0. No seam vertices are duplicated, so shading runs smoothly around.
            const uint32_t a = base + uint32_t(r) * row + s, b = base + uint32_t(r) * row + (s + 1) % row;
            const uint32_t c = a + row, d = b + row;
            // At a pole one row shrinks to a point, so one of these two triangles has next to no
            // area and Tri drops it.
            m.Tri(a, b, d);
            m.Tri(a, d, c);
        }
}

// The disc makes its own rim vertices instead of reusing those of the side, because they need a
// straight up or down normal to keep the edge sharp.
void Disc(Piece& m, float y, float radius, bool up, int segments) {
    const glm::vec3 n(0, up ? 1.0f : -1.0f, 0);
    const uint32_t centre = m.Add({0, y, 0}, n);
    const uint32_t first = uint32_t(m.vertices.size());
    for (int s = 0; s < segments; ++s) {
        const float a = glm::two_pi<float>() * float(s) / float(segments);
        m.Add({std::sin(a) * radius, y, std::cos(a) * radius}, n);
    }
    for (int s = 0; s < segments; ++s)
        m.Tri(centre, first + uint32_t(s), first + uint32_t((s + 1) % segments));
}

// Appends a quarter circle of rings + 1 points, running upwards: the bottom cap goes from the pole
// to the equator, the top cap from the equator to the pole. With 6 rings the points are 15 degrees
// apart. `rings` must be at least 1, as it is a divisor.
void Cap(std::vector<ProfilePoint>& out, float radius, float yCentre, bool top, int rings) {
    const float half = glm::half_pi<float>();
    for (int i = 0; i <= rings; ++i) {
        const float t = float(i) / float(rings);
        const float lat = top ? t * half : -half + t * half;
        const glm::vec2 n(std::cos(lat), std::sin(lat));
        out.push_back({radius * n.x, yCentre + radius * n.y, n});
    }
}

Piece Sphere(float r, int seg) {
    Piece m;
    std::vector<ProfilePoint> p;
    Cap(p, r, 0.0f, false, seg / 4);
    // Both caps contain the equator, so one copy goes. With 24 segments that leaves 6 + 7 = 13
    // rows.
    p.pop_back();
    Cap(p, r, 0.0f, true, seg / 4);
    Revolve(m, p, seg);
    return m;
}

Piece Capsule(float r, float height, int seg) {
    Piece m;
    // Half the length of the straight part, since height includes both round ends: radius 0.5 and
    // height 2 give 0.5. A height below twice the radius gives 0, which makes a sphere of the full
    // radius, taller than asked for.
    const float h = std::max(height * 0.5f - r, 0.0f);
    std::vector<ProfilePoint> p;
    // Both equator rows stay here, one at -h and one at h; the band Revolve puts between them is
    // the straight side.
    Cap(p, r, -h, false, seg / 4);
    Cap(p, r, h, true, seg / 4);
    Revolve(m, p, seg);
    return m;
}

Piece Cylinder(float r, float height, int seg) {
    Piece m;
    const float h = height * 0.5f;
    Revolve(m, {{r, -h, {1, 0}}, {r, h, {1, 0}}}, seg);
    Disc(m, h, r, true, seg);
    Disc(m, -h, r, false, seg);
    return m;
}

Piece Cone(float r, float height, int seg) {
    Piece m;
    const float h = height * 0.5f;
    // Perpendicular to the slope, which runs by (-r, height) from rim to tip. For r = 1 and height
    // = 2 the normal is (2, 1) before normalising, and (-1, 2) · (2, 1) = 0.
    const glm::vec2 n = glm::normalize(glm::vec2(height, r));
    // The tip ring has a tiny radius rather than none, so its normals stay defined.
    Revolve(m, {{r, -h, n}, {r * 0.02f, h * 0.98f, n}}, seg);
    Disc(m, -h, r, false, seg);
    return m;
}

Piece Torus(float ring, float tube, int seg) {
    Piece m;
    std::vector<ProfilePoint> p;
    const int around = std::max(seg / 2, 6);
    for (int i = 0; i <= around; ++i) {
        // The last point repeats the first to close the tube, and i % around gives it exactly the
        // same angle, so no rounding gap opens. With 24 segments there are 12 sides and 13 points.
        const float a = glm::two_pi<float>() * float(i % around) / float(around);
        p.push_back({ring + tube * std::cos(a), tube * std::sin(a), {std::cos(a), std::sin(a)}});
    }
    Revolve(m, p, seg);
    return m;
}

Piece Box(glm::vec3 size) {
    Piece m;
    const glm::vec3 h = size * 0.5f;
    // Each face gets four vertices of its own, 24 in all, so normals are not shared across edges.
    // u and v are half-edges along the other two axes: for size 2 on the +X face, c = (1, 0, 0), u
    // = (0, 1, 0), v = (0, 0, 1), and the first corner is (1, -1, -1).
    for (int axis = 0; axis < 3; ++axis)
        for (int sign = -1; sign <= 1; sign += 2) {
            glm::vec3 n(0.0f), u(0.0f), v(0.0f);
            n[axis] = float(sign);
            u[(axis + 1) % 3] = h[(axis + 1) % 3];
            v[(axis + 2) % 3] = h[(axis + 2) % 3];
            const glm::vec3 c = n * h[axis];
            uint32_t a = m.Add(c - u - v, n), b = m.Add(c + u - v, n), cc = m.Add(c + u + v, n),
                     d = m.Add(c - u + v, n);
            m.Tri(a, b, cc);
            m.Tri(a, cc, d);
        }
    return m;
}

glm::quat FromEuler(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    // The rightmost factor acts first: a vector is turned about Z, then X, then Y.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// Turns a piece's Y axis onto axis 0 (X), 1 (Y) or 2 (Z).
glm::quat Direction(int axis) {
    // The signs take +Y to +X here and +Y to +Z below, so a cone's tip points along the positive
    // axis.
    if (axis == 0) return glm::angleAxis(-glm::half_pi<float>(), glm::vec3(0, 0, 1));
    if (axis == 2) return glm::angleAxis(glm::half_pi<float>(), glm::vec3(1, 0, 0));
    return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// Reads one document. The context holds the path to the value being read, extended by each
// PathScope, for use in error messages. Code after a ctx_.Fail relies on that call not returning:
// it goes on to use the value that was just refused.
class Reader {
public:
    explicit Reader(const std::string& file) : ctx_(file, {}, false) {}

    std::shared_ptr<ShapeMesh> Read(const Json& doc) {
        auto mesh = std::make_shared<ShapeMesh>();
        if (!doc.is_object()) ctx_.Fail("a shape mesh is a JSON object");
        int segments = 24;
        // Shapes are let through here and read after the loop, so "bones" and "segments" apply to
        // them wherever those keys stand in the document.
        for (auto& [key, value] : doc.items()) {
            PathScope k(ctx_, key);
            if (key == "bones") {
                Codec<std::vector<std::string>>::Read(mesh->boneNames, value, ctx_);
            } else if (key == "segments") {
                segments = Segments(value);
            } else if (key != "shapes") {
                ctx_.Fail("unknown key '" + key + "'");
            }
        }
        if (!doc.contains("shapes") || !doc["shapes"].is_array() || doc["shapes"].empty())
            ctx_.Fail("expected \"shapes\": an array of shapes");
        PathScope s(ctx_, "shapes");
        for (size_t i = 0; i < doc["shapes"].size(); ++i) {
            PathScope e(ctx_, i);
            AddShape(*mesh, doc["shapes"][i], segments);
        }
        for (size_t b = 0; b < mesh->boneNames.size(); ++b) mesh->bindposes.push_back(glm::mat4(1.0f));
        mesh->RecalculateBounds();
        return mesh;
    }

private:
    int Segments(const Json& v) {
        int s = 0;
        Codec<int>::Read(s, v, ctx_);
        if (s < 4 || s > 128) ctx_.Fail("segments must lie in 4..128");
        // Rounded down to a multiple of 4, so 30 becomes 28. Cap is given a quarter of this as its
        // ring count, and the minimum of 4 keeps that at 1 or more.
        return s - s % 4;
    }
    float Positive(const Json& shape, const char* key) {
        if (!shape.contains(key)) ctx_.Fail(std::string("this shape needs \"") + key + "\"");
        PathScope k(ctx_, key);
        float v = 0.0f;
        Codec<float>::Read(v, shape[key], ctx_);
        // Written as a negated comparison so that NaN is refused too.
        if (!(v > 0.0f)) ctx_.Fail("expected a size above 0");
        return v;
    }

    void AddShape(ShapeMesh& mesh, const Json& j, int segments) {
        if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
            ctx_.Fail("a shape is an object with a \"type\"");
        const std::string type = j["type"].get<std::string>();
        static const char* const kKeys[] = {"type",   "bone",   "center", "rotation",  "scale", "segments",
                                            "radius", "height", "size",   "direction", "tube"};
        for (auto& [key, v] : j.items()) {
            (void)v;
            bool known = false;
            // One list serves every type, so a known key that a type has no use for, such as
            // "tube" on a sphere, passes and is ignored.
            for (const char* k : kKeys) known = known || key == k;
            if (!known) {
                PathScope k(ctx_, key);
                ctx_.Fail("unknown key '" + key + "'");
            }
        }
        glm::vec3 center(0.0f), euler(0.0f), scale(1.0f);
        int direction = 1;
        // An absent key leaves `out` at its default.
        auto read = [&](const char* key, auto& out) {
            if (!j.contains(key)) return;
            PathScope k(ctx_, key);
            Codec<std::decay_t<decltype(out)>>::Read(out, j[key], ctx_);
        };
        read("center", center);
        read("rotation", euler);
        read("scale", scale);
        read("direction", direction);
        if (j.contains("segments")) {
            PathScope k(ctx_, "segments");
            // Replaces the local copy only, so the next shape starts again from the document's
            // value.
            segments = Segments(j["segments"]);
        }
        if (scale.x <= 0.0f || scale.y <= 0.0f || scale.z <= 0.0f) {
            PathScope k(ctx_, "scale");
            ctx_.Fail("expected scales above 0");
        }
        if (direction < 0 || direction > 2) {
            PathScope k(ctx_, "direction");
            ctx_.Fail("direction is 0 (X), 1 (Y) or 2 (Z)");
        }

        uint16_t bone = 0;
        if (!mesh.boneNames.empty()) {
            if (!j.contains("bone")) ctx_.Fail("a skinned shape names its \"bone\"");
            PathScope k(ctx_, "bone");
            std::string name;
            Codec<std::string>::Read(name, j["bone"], ctx_);
            int found = -1;
            // The search does not stop at a match, so if a name is listed twice the later index is
            // used.
            for (size_t b = 0; b < mesh.boneNames.size(); ++b)
                if (mesh.boneNames[b] == name) found = int(b);
            if (found < 0) ctx_.Fail("'" + name + "' is not in \"bones\"");
            bone = uint16_t(found);
        } else if (j.contains("bone")) {
            PathScope k(ctx_, "bone");
            ctx_.Fail("\"bone\" needs a \"bones\" list");
        }

        Piece piece;
        if (type == "sphere") {
            piece = Sphere(Positive(j, "radius"), segments);
        } else if (type == "capsule") {
            piece = Capsule(Positive(j, "radius"), Positive(j, "height"), segments);
        } else if (type == "cylinder") {
            piece = Cylinder(Positive(j, "radius"), Positive(j, "height"), segments);
        } else if (type == "cone") {
            piece = Cone(Positive(j, "radius"), Positive(j, "height"), segments);
        } else if (type == "torus") {
            piece = Torus(Positive(j, "radius"), Positive(j, "tube"), segments);
        } else if (type == "box") {
            glm::vec3 size(1.0f);
            read("size", size);
            if (size.x <= 0.0f || size.y <= 0.0f || size.z <= 0.0f) {
                PathScope k(ctx_, "size");
                ctx_.Fail("expected sizes above 0");
            }
            piece = Box(size);
        } else {
            PathScope k(ctx_, "type");
            ctx_.Fail("unknown shape type '" + type + "' (sphere, capsule, cylinder, cone, torus, box)");
        }
        // A box is described by its size along X, Y and Z, so a direction given for it is checked
        // above but has no effect.
        if (type == "box") direction = 1;

        const glm::quat turn = FromEuler(euler) * Direction(direction);
        const uint32_t base = uint32_t(mesh.vertices.size());
        for (const Vertex& v : piece.vertices) {
            // Scale comes first, while the piece still has Y as its axis, so scale.y stretches a
            // capsule's length whichever direction it is then turned to. Rotation and centre
            // follow.
            mesh.vertices.push_back(center + turn * (v.position * scale));
            // Normals divide by the scale to stay perpendicular to a stretched surface: with scale
            // (2, 1, 1), a normal of (0.707, 0.707, 0) becomes (0.447, 0.894, 0). Scales above 0,
            // checked earlier, keep the division valid and the winding intact.
            mesh.normals.push_back(glm::normalize(turn * (v.normal / scale)));
            if (!mesh.boneNames.empty()) mesh.boneIndices.push_back(bone);
        }
        // base was taken before this piece's vertices were appended, so it shifts piece-local
        // indices to their place in the mesh.
        for (uint32_t t : piece.triangles) mesh.triangles.push_back(base + t);
    }

    ReadContext ctx_;
};

std::shared_ptr<Asset> LoadShapes(const std::filesystem::path& file, const std::string&) {
    const std::string name = Resources::DisplayName(file);
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return Reader(name).Read(PrefabReader::Parse(text.str(), name));
}

}  // namespace

void RegisterShapeMeshLoader() {
    // Registered under the base type Mesh, although the loader returns a ShapeMesh.
    Resources::RegisterLoader(typeid(Mesh), ".shapes.json", LoadShapes);
}

}  // namespace lf
