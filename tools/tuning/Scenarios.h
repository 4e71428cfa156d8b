#pragma once

// The measured situations of the tuning table. Each runs in a fresh headless engine and returns,
// per body part, the largest contact-start impulse the part took from anything but its own
// character (the impulse the game's kill rule compares with its threshold of 40).

#include <glm/glm.hpp>
#include <map>
#include <string>

namespace lftuning {

/// Largest contact-start impulse per bone name (N·s); parts that touched nothing are absent.
using Impulses = std::map<std::string, float>;

/// How the character is turned when it is let go.
enum class Fall { Upright, FaceDown, HeadFirst };
const char* FallName(Fall f);

/// Drops the character (alive, in its "fail" pose, constant forces off: as the game lets go of
/// it) with its lowest point `height` meters above the floor, or above the top edge of a 2 cm
/// blade standing under its middle.
Impulses Drop(const std::string& prefab, float height, Fall fall, bool blade);

/// Which part the drag's spring holds and where the handle goes.
enum class Pull { Up, Sideways, Down };
const char* PullName(Pull p);

/// A character standing on the floor is grabbed at `bone` by a spring joint (spring 2000, max
/// distance 0.05) on a kinematic handle, as the drag does; the handle is pulled 2 m in 0.15 s,
/// held 0.25 s, then let go (constant forces off), and the character flies and lands.
Impulses Fling(const std::string& prefab, const std::string& bone, Pull pull);

}  // namespace lftuning
