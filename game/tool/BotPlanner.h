#pragma once

#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/tool/BotSight.h"

/// One try at a kill: grab `part` of a character, carry it along the wall to `approach`, hold
/// it there until it hangs still, then either let go (a drop into a fan's wind) or strike
/// through to `strike` and let go.
struct BotMove {
    /// Names the choice for the planner's memory (aim, face, part, height).
    std::string key;
    int character = 0;
    std::string part;
    /// The hazard aimed at (index into BotSight::hazards), or -1 for the floor.
    int hazard = -1;
    /// Handle points on the wall plane (z = 0), meters.
    glm::vec3 approach{0.0f};
    glm::vec3 strike{0.0f};
    /// Let go at `approach` instead of striking.
    bool drop = false;
    /// Frames of the strike, from `approach` to `strike` (fewer is harder).
    int strikeFrames = 4;
    /// Order of trial among the candidates (lower first).
    float rank = 0.0f;
};

/// Chooses the next move from what the bot sees: every hazard's open faces (a face whose space
/// in front is free), approached from a few heights with a few grab parts, nearest hazard
/// first; a fan's wind is entered from below and let go in; the floor comes last, from high up.
/// Moves that failed are remembered per level and not tried again until every move has been.
class BotPlanner {
public:
    explicit BotPlanner(uint64_t seed = 1) : rng_(seed) {}

    /// Forgets the failures (a new level number).
    void Reset() { failed_.clear(); }
    /// The next move for the level seen; false when it has no alive character with parts.
    bool Next(const BotSight& sight, BotMove& out);
    /// The move did not kill.
    void Failed(const BotMove& move) { failed_.insert(move.key); }
    size_t failures() const { return failed_.size(); }

    /// Every candidate for `character`, in the order they would be tried (no memory, no jitter).
    static std::vector<BotMove> Candidates(const BotSight& sight, int character);

private:
    std::mt19937_64 rng_;
    std::set<std::string> failed_;
};
