#include "game/tool/BotPlanner.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace {

// Heights above a face at which the character is held before the strike, meters; the first is
// tried first.
constexpr float kLifts[] = {1.5f, 1.0f, 2.1f};
// Heights above the floor for a plain slam.
constexpr float kFloorLifts[] = {2.4f, 3.0f};
// Where in a fan's wind the character is let go, as a fraction of the wind's length from its base.
constexpr float kWindDepths[] = {0.35f, 0.2f, 0.55f};
// Heights over a bouncer's launch zone from which the character is dropped onto it.
constexpr float kLaunchDrops[] = {2.4f, 1.5f};
// A face is open when this much space lies in front of it.
constexpr float kOpenSpace = 0.5f;
// How far a held body keeps from what it is carried past.
constexpr float kClearance = 0.35f;

// Free distance from `from` along `dir` (up to `limit`), ignoring characters and `self`.
float FreeDistance(const glm::vec3& from, const glm::vec3& dir, float limit, const lf::GameObject* self) {
    const uint32_t mask = lf::Physics::kDefaultRaycastLayers & ~(1u << lf::Layers::kPlayer);
    for (const lf::RaycastHit& hit : lf::Physics::RaycastAll(from, dir, limit, mask)) {
        const lf::GameObject* go = hit.collider ? &hit.collider->gameObject() : nullptr;
        if (!go || go == self) continue;
        return hit.distance;
    }
    return limit;
}

glm::vec3 OnWall(glm::vec3 p) {
    p.z = 0.0f;
    return p;
}

// The character's parts in the order they are tried: the highest above the ragdoll's root (the
// head of a standing character) leads a slam best, then the root itself, then the rest.
std::vector<const BotSight::Part*> PartOrder(const BotSight::Character& c) {
    std::vector<const BotSight::Part*> parts;
    for (const auto& p : c.parts) parts.push_back(&p);
    std::stable_sort(parts.begin(), parts.end(), [](const BotSight::Part* a, const BotSight::Part* b) {
        return a->position.y > b->position.y;
    });
    auto nearest = std::min_element(parts.begin(), parts.end(), [&](const auto* a, const auto* b) {
        return glm::distance(a->position, c.pelvis) < glm::distance(b->position, c.pelvis);
    });
    if (parts.size() > 2 && nearest != parts.begin()) std::rotate(parts.begin() + 1, nearest, nearest + 1);
    if (parts.size() > 3) parts.resize(3);
    return parts;
}

}  // namespace

std::vector<BotMove> BotPlanner::Candidates(const BotSight& sight, int character) {
    std::vector<BotMove> hazardMoves, floorMoves;
    const auto& chars = sight.characters();
    if (character < 0 || character >= int(chars.size())) return {};
    const BotSight::Character& c = chars[size_t(character)];
    const auto parts = PartOrder(c);

    std::vector<int> order;
    for (int i = 0; i < int(sight.hazards().size()); ++i) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return glm::distance(sight.hazards()[size_t(a)].box.center(), c.center) <
               glm::distance(sight.hazards()[size_t(b)].box.center(), c.center);
    });

    for (int rank = 0; rank < int(order.size()); ++rank) {
        const int hi = order[size_t(rank)];
        const BotSight::Hazard& hz = sight.hazards()[size_t(hi)];
        const glm::vec3 centre = hz.box.center();
        if (hz.kind == BotSight::Hazard::Kind::Launch) {
            // Worth a drop only when something lethal hangs over the pad.
            bool above = false;
            for (const BotSight::Hazard& o : sight.hazards())
                above = above || (o.kind != BotSight::Hazard::Kind::Launch &&
                                  o.kind != BotSight::Hazard::Kind::Wind && o.box.min.y > hz.box.max.y &&
                                  o.box.max.x > hz.box.min.x - 0.3f && o.box.min.x < hz.box.max.x + 0.3f);
            if (!above) continue;
            const glm::vec3 top(centre.x, hz.box.max.y, centre.z);
            const float headroom = FreeDistance(top, glm::vec3(0, 1, 0), 5.0f, nullptr);
            for (int l = 0; l < int(std::size(kLaunchDrops)); ++l)
                for (int pi = 0; pi < int(parts.size()); ++pi) {
                    BotMove m;
                    m.key = fmt::format("launch:{}:{}:{}", hz.name, parts[size_t(pi)]->name, kLaunchDrops[l]);
                    m.character = character;
                    m.part = parts[size_t(pi)]->name;
                    m.hazard = hi;
                    m.approach = OnWall(top + glm::vec3(0, std::min(kLaunchDrops[l], headroom - 0.6f), 0));
                    m.strike = m.approach;
                    m.drop = true;
                    // After a direct try at what it would be thrown at.
                    m.rank = float(rank) + 2.0f + float(l) + 1.5f * float(pi);
                    hazardMoves.push_back(m);
                }
            continue;
        }
        if (hz.kind == BotSight::Hazard::Kind::Wind) {
            // Carried into the wind from below and let go: the fan does the throwing.
            const glm::vec3 up = glm::length(hz.up) > 0.0f ? glm::normalize(hz.up) : glm::vec3(0, 1, 0);
            const float length = std::abs(glm::dot(hz.box.max - hz.box.min, up));
            for (int di = 0; di < int(std::size(kWindDepths)); ++di)
                for (int pi = 0; pi < int(parts.size()); ++pi) {
                    const float depth = kWindDepths[di];
                    BotMove m;
                    m.key = fmt::format("wind:{}:{}:{}", hz.name, parts[size_t(pi)]->name, depth);
                    m.character = character;
                    m.part = parts[size_t(pi)]->name;
                    m.hazard = hi;
                    m.approach = OnWall(centre + up * (depth - 0.5f) * length);
                    m.strike = m.approach;
                    m.drop = true;
                    m.rank = float(rank) + float(di) + 1.5f * float(pi);
                    hazardMoves.push_back(m);
                }
            continue;
        }
        // Faces: the top first, then the side facing the character, the other side, the bottom.
        const float side = c.center.x < centre.x ? -1.0f : 1.0f;
        const glm::vec3 faces[] = {{0, 1, 0}, {side, 0, 0}, {-side, 0, 0}, {0, -1, 0}};
        const char* faceNames[] = {"top", "near", "far", "bottom"};
        for (int f = 0; f < 4; ++f) {
            const glm::vec3 d = faces[f];
            const float halfAlong = std::abs(glm::dot(hz.box.half(), d));
            const glm::vec3 face = centre + d * halfAlong;
            const float free = FreeDistance(face + d * 0.01f, d, 3.0f, hz.object.get());
            if (free < kOpenSpace) continue;
            for (int l = 0; l < int(std::size(kLifts)); ++l) {
                const float reach = std::min(kLifts[l], free - kClearance);
                if (reach < kOpenSpace * 0.8f) continue;
                for (int pi = 0; pi < int(parts.size()); ++pi) {
                    BotMove m;
                    m.key =
                        fmt::format("{}:{}:{}:{}", hz.name, faceNames[f], parts[size_t(pi)]->name, kLifts[l]);
                    m.character = character;
                    m.part = parts[size_t(pi)]->name;
                    m.hazard = hi;
                    m.approach = OnWall(face + d * reach);
                    m.strike = OnWall(face - d * (halfAlong + 0.15f));
                    m.rank = float(rank) + float(f) + float(l) + 1.5f * float(pi);
                    hazardMoves.push_back(m);
                }
            }
        }
    }
    // Nearest hazard, first face, first height and first part first; each step away from that
    // costs about the same, so the search spreads over every choice instead of exhausting one.
    std::stable_sort(hazardMoves.begin(), hazardMoves.end(),
                     [](const BotMove& a, const BotMove& b) { return a.rank < b.rank; });

    // The floor: lifted high over where the character stands and slammed down.
    const glm::vec3 base(c.center.x, sight.floorTop() + 0.1f, c.center.z);
    const float headroom = FreeDistance(base, glm::vec3(0, 1, 0), 4.0f, nullptr);
    for (float lift : kFloorLifts)
        for (const auto* p : parts) {
            BotMove m;
            m.key = fmt::format("floor:{}:{}", p->name, lift);
            m.character = character;
            m.part = p->name;
            m.approach = OnWall(base + glm::vec3(0, std::min(lift, headroom - 0.5f), 0));
            m.strike = OnWall(glm::vec3(base.x, sight.floorTop() - 0.3f, 0));
            floorMoves.push_back(m);
        }

    // Hazards first, with a floor slam after every few of them, so a level whose hazard is out
    // of reach is still won.
    std::vector<BotMove> out;
    size_t f = 0;
    for (size_t i = 0; i < hazardMoves.size(); ++i) {
        out.push_back(hazardMoves[i]);
        if (i % 6 == 5 && f < floorMoves.size()) out.push_back(floorMoves[f++]);
    }
    while (f < floorMoves.size()) out.push_back(floorMoves[f++]);
    return out;
}

bool BotPlanner::Next(const BotSight& sight, BotMove& out) {
    // The alive character nearest to a hazard (or the first alive one).
    int best = -1;
    float bestDistance = 1e9f;
    const auto& chars = sight.characters();
    for (int i = 0; i < int(chars.size()); ++i) {
        if (!chars[size_t(i)].alive || chars[size_t(i)].parts.empty()) continue;
        float d = 1e8f;
        for (const auto& hz : sight.hazards())
            d = std::min(d, glm::distance(hz.box.center(), chars[size_t(i)].center));
        if (best < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    if (best < 0) return false;
    std::vector<BotMove> all = Candidates(sight, best);
    if (all.empty()) return false;
    auto untried =
        std::find_if(all.begin(), all.end(), [&](const BotMove& m) { return !failed_.count(m.key); });
    if (untried == all.end()) {
        // Everything failed once: start over (the jitter makes each round a little different).
        failed_.clear();
        untried = all.begin();
    }
    out = *untried;
    // A little variety, so the same seed repeats and different seeds differ.
    std::uniform_real_distribution<float> jitter(-0.08f, 0.08f);
    const glm::vec3 shift(jitter(rng_), jitter(rng_), 0.0f);
    out.approach += shift;
    if (!out.drop) out.strike += glm::vec3(shift.x, 0.0f, 0.0f);
    out.strikeFrames = 3 + int(rng_() % 3);
    return true;
}
