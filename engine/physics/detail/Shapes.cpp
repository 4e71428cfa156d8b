/*
 * Turns a collider description and a world scale into a Bullet shape plus the volume, inertia per
 * unit mass, centre and smallest radius that go with it. BuildShape picks a builder by kind; box,
 * sphere and capsule get absolute scale and have their centre filled in afterwards, while a hull
 * gets signed scale and finds its own centre. Bad sizes are replaced by tiny valid ones, but a
 * rejected hull comes back with a null shape. The problem text is written only on trouble, so it
 * must be empty on entry.
 */
#include "engine/physics/detail/Shapes.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <string>

#include "engine/physics/detail/WorldConfig.h"

namespace lf::detail {

namespace {
constexpr float kMinExtent = 1e-4f;

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

BuiltShape Box(const ColliderShape& d, const glm::vec3& s, std::string& problem) {
    BuiltShape out;
    glm::vec3 he = 0.5f * d.size * s;
    if (!Finite(he) || he.x <= 0.0f || he.y <= 0.0f || he.z <= 0.0f) problem = "box size must be positive";
    // A non-finite vector is replaced whole, otherwise each axis is fixed alone: half extents (1,
    // -0.5, 0) become (1, 0.5, 0.0001).
    he = glm::max(glm::abs(Finite(he) ? he : glm::vec3(kMinExtent)), glm::vec3(kMinExtent));
    auto box = std::make_unique<btBoxShape>(ToBt(he));
    float minHe = std::min({he.x, he.y, he.z});
    // The margin is taken out of the box's inside, so at most half the thinnest half extent is
    // used and the inner box keeps a positive size.
    box->setMargin(std::min(kMaxMargin, 0.5f * minHe));
    out.shape = std::move(box);
    out.volume = 8.0f * he.x * he.y * he.z;
    glm::vec3 sq = he * he;
    out.inertiaPerMass = glm::vec3(sq.y + sq.z, sq.x + sq.z, sq.x + sq.y) / 3.0f;
    out.minRadius = minHe;
    return out;
}

BuiltShape Sphere(const ColliderShape& d, const glm::vec3& s, std::string& problem) {
    BuiltShape out;
    // A sphere cannot stretch, so the largest axis scale wins: radius 0.5 at scale (1, 2, 3) gives
    // 1.5.
    float r = d.radius * std::max({s.x, s.y, s.z});
    if (!std::isfinite(r) || r <= 0.0f) {
        problem = "sphere radius must be positive";
        r = kMinExtent;
    }
    out.shape = std::make_unique<btSphereShape>(r);
    out.volume = 4.0f / 3.0f * glm::pi<float>() * r * r * r;
    out.inertiaPerMass = glm::vec3(0.4f * r * r);
    out.minRadius = r;
    return out;
}

BuiltShape Capsule(const ColliderShape& d, const glm::vec3& s, std::string& problem) {
    BuiltShape out;
    int axis = std::clamp(d.direction, 0, 2);
    if (axis != d.direction) problem = "capsule direction must be 0, 1 or 2";
    // These are the two axes across the capsule; for axis 1 they are 2 and 0.
    float radialScale = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    float r = d.radius * radialScale;
    float total = d.height * s[axis];
    if (!std::isfinite(r) || r <= 0.0f) {
        problem = "capsule radius must be positive";
        r = kMinExtent;
    }
    if (!std::isfinite(total)) total = 0.0f;
    // The height includes both caps, whereas Bullet wants the cylinder alone: height 2 with radius
    // 0.5 leaves 1, and height 0.6 leaves 0, a sphere.
    float cylinder = std::max(0.0f, total - 2.0f * r);
    if (axis == 0)
        out.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
    else if (axis == 1)
        out.shape = std::make_unique<btCapsuleShape>(r, cylinder);
    else
        out.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
    out.volume = glm::pi<float>() * r * r * cylinder + 4.0f / 3.0f * glm::pi<float>() * r * r * r;
    out.inertiaPerMass = CapsuleInertiaPerMass(r, cylinder, axis);
    out.minRadius = r;
    return out;
}

BuiltShape Hull(const ColliderShape& d, const glm::vec3& scale, std::string& problem) {
    BuiltShape out;
    if (!d.points || d.points->size() < 4) {
        problem = "a convex mesh needs at least 4 vertices";
        return out;
    }
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const glm::vec3& p : *d.points) {
        glm::vec3 q = p * scale;
        if (!Finite(q)) {
            problem = "a convex mesh vertex is not finite";
            return out;
        }
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
    glm::vec3 he = 0.5f * (hi - lo);
    if (std::min({he.x, he.y, he.z}) < kMinExtent) {
        problem = "the convex mesh's vertices lie in one plane";
        return out;
    }
    // The hull is built around its bounds' centre, which serves as its centre of mass.
    glm::vec3 mid = 0.5f * (lo + hi);
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false puts off the bounds update for each point, so recalcLocalAabb must follow the
    // loop.
    for (const glm::vec3& p : *d.points) hull->addPoint(ToBt(p * scale - mid), false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    hull->setMargin(kHullMargin);
    out.shape = std::move(hull);
    out.center = mid;
    // Volume and inertia are those of the bounding box, not of the hull itself.
    out.volume = 8.0f * he.x * he.y * he.z;
    glm::vec3 sq = he * he;
    out.inertiaPerMass = glm::vec3(sq.y + sq.z, sq.x + sq.z, sq.x + sq.y) / 3.0f;
    out.minRadius = std::min({he.x, he.y, he.z});
    return out;
}
}  // namespace

glm::vec3 CapsuleInertiaPerMass(float r, float h, int axis) {
    const float pi = glm::pi<float>();
    float vc = pi * r * r * h;
    float vs = 4.0f / 3.0f * pi * r * r * r;
    // Mass is shared by volume, so r must be above 0 or this divides zero by zero.
    float mc = vc / (vc + vs);
    float ms = vs / (vc + vs);
    float along = mc * r * r / 2.0f + ms * 0.4f * r * r;
    // Each cap's centre of mass lies h/2 + 3r/8 from the middle, which yields the h terms; with h
    // = 0 this falls to the sphere's 0.4 r².
    float across = mc * (r * r / 4.0f + h * h / 12.0f) + ms * (0.4f * r * r + h * h / 4.0f + 0.375f * h * r);
    glm::vec3 out(across);
    out[axis] = along;
    return out;
}

BuiltShape BuildShape(const ColliderShape& desc, const glm::vec3& scale, std::string& problem) {
    glm::vec3 s = glm::abs(scale);
    BuiltShape out;
    switch (desc.kind) {
        case ColliderShape::Kind::Box:
            out = Box(desc, s, problem);
            break;
        case ColliderShape::Kind::Sphere:
            out = Sphere(desc, s, problem);
            break;
        case ColliderShape::Kind::Capsule:
            out = Capsule(desc, s, problem);
            break;
        // Returns at once, so the centre set by Hull is not overwritten below.
        case ColliderShape::Kind::ConvexHull:
            return Hull(desc, scale, problem);
    }
    // The sign of the scale counts here: centre x 1 at scale -2 lands at -2, mirrored.
    out.center = desc.center * scale;
    return out;
}

}  // namespace lf::detail
