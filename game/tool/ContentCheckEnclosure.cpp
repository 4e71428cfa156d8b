/*
 * Casts rays from a grid of points in the level's bounds box and reports the axis directions in
 * which some of them reach the face of the box without meeting a wall or the floor. Check works on
 * a copy instantiated in a local engine and only reads the template it is given. Grid points and
 * box faces are computed in the level's space, then transformed to world space for the collider
 * tests and casts. Inside discards start points buried in solid shapes, and the per-direction
 * counters become at most six faults.
 */
#include "game/tool/ContentCheckEnclosure.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/gameplay/LevelBounds.h"

namespace {

// The rfind call at position 0 is a prefix test: "Wall_3" passes, "OuterWall" does not. The
// floor's name must match exactly.
bool Encloses(const lf::GameObject& go) {
    return go.name().rfind("Wall", 0) == 0 || go.name() == "Stage_Ground";
}

// Whether the world point lies inside the collider's shape (hulls count as never containing it).
bool Inside(const lf::Collider& c, const glm::vec3& world) {
    const lf::ColliderShape s = c.shape();
    // The point is taken into the collider's own space and then made relative to the shape's
    // centre, so the cases below can treat the shape as axis-aligned at the origin.
    const glm::vec3 p = c.transform().InverseTransformPoint(world) - s.center;
    switch (s.kind) {
        case lf::ColliderShape::Kind::Box:
            return std::abs(p.x) <= s.size.x * 0.5f && std::abs(p.y) <= s.size.y * 0.5f &&
                   std::abs(p.z) <= s.size.z * 0.5f;
        case lf::ColliderShape::Kind::Sphere:
            return glm::length(p) <= s.radius;
        case lf::ColliderShape::Kind::Capsule: {
            glm::vec3 q = p;
            // Half the length of the capsule's core segment: height 2 and radius 0.5 give 0.5. A
            // height under twice the radius gives 0, which leaves a sphere.
            const float half = std::max(0.0f, s.height * 0.5f - s.radius);
            // Removes the part of the offset covered by the core segment, leaving the distance to
            // its nearest point. With half 0.5, a coordinate of 0.8 becomes 0.3 and one of 0.2
            // becomes 0.
            q[s.direction] -= std::clamp(p[s.direction], -half, half);
            return glm::length(q) <= s.radius;
        }
        case lf::ColliderShape::Kind::ConvexHull:
            return false;
    }
    return false;
}

std::string Vec(const glm::vec3& v) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z);
}

}  // namespace

void ContentCheckEnclosure::Check(const lf::GameObject& level, const lf::SourceLocation& where,
                                  std::vector<ContentCheckFault>& out) {
    if (!level.GetComponent<LevelBounds>()) return;
    lf::Engine engine;
    engine.headless(true);
    lf::GameObject& instance = lf::Instantiate(level);
    const auto* bounds = instance.GetComponent<LevelBounds>();
    const lf::Transform& root = instance.transform();

    std::vector<const lf::Collider*> enclosure;
    // This list only serves the start point test. The ray hits are filtered by name again, because
    // a cast also returns colliders that are not in the list.
    for (lf::Collider* c : instance.GetComponentsInChildren<lf::Collider>())
        if (c->enabled() && !c->isTrigger() && Encloses(c->gameObject())) enclosure.push_back(c);

    // The order is relied on twice: d / 2 must give the axis (3 is -y, and 3 / 2 is 1), and kNames
    // must list the same directions in step.
    static const glm::vec3 kDirections[] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                            {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    static const char* kNames[] = {"+x", "-x", "+y", "-y", "+z", "-z"};
    const glm::vec3 half = bounds->size * 0.5f;
    const glm::vec3 low = bounds->center - half;
    int open[6] = {};
    glm::vec3 firstOpen[6];
    int points = 0;
    for (int i = 0; i < kGrid; ++i)
        for (int j = 0; j < kGrid; ++j)
            for (int k = 0; k < kGrid; ++k) {
                // Adding 0.5 picks cell centres: a size of 12 with 6 cells gives offsets 1, 3, 5,
                // 7, 9 and 11 from the low corner, so no point starts on a face.
                const glm::vec3 local = low + bounds->size * (glm::vec3(i, j, k) + 0.5f) / float(kGrid);
                const glm::vec3 start = root.TransformPoint(local);
                if (std::any_of(enclosure.begin(), enclosure.end(),
                                [&](const lf::Collider* c) { return Inside(*c, start); }))
                    continue;
                ++points;
                for (int d = 0; d < 6; ++d) {
                    // To the face of the box along this direction, in world units.
                    const int axis = d / 2;
                    const float reach = kDirections[d][axis] > 0
                                            ? bounds->center[axis] + half[axis] - local[axis]
                                            : local[axis] - (bounds->center[axis] - half[axis]);
                    // The face point is transformed as a whole, so rotation and scale of the root
                    // carry over into both the direction and the length of the ray.
                    const glm::vec3 end = root.TransformPoint(local + kDirections[d] * reach);
                    const float distance = glm::length(end - start);
                    bool blocked = false;
                    // A box without extent along this axis gives distance 0. No ray is cast then,
                    // which avoids a division by zero, and the direction counts as open.
                    if (distance > 0.0f)
                        for (const lf::RaycastHit& hit : lf::Physics::RaycastAll(
                                 start, (end - start) / distance, distance, lf::Physics::kAllLayers))
                            if (hit.collider && Encloses(hit.collider->gameObject())) {
                                blocked = true;
                                break;
                            }
                    // The post-increment makes the test true only for the first escaping ray,
                    // whose start point is kept for the message.
                    if (!blocked && open[d]++ == 0) firstOpen[d] = local;
                }
            }
    for (int d = 0; d < 6; ++d)
        if (open[d])
            out.push_back(
                {where.file, where.path,
                 fmt::format("the walls and floor leave the LevelBounds box open towards {}: {} of {} rays "
                             "escape (the first from {} in the level's space)",
                             kNames[d], open[d], points, Vec(firstOpen[d]))});
}
