#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/FieldContext.h"

namespace lf {

/// Named poses and the bool-driven transitions between them, loaded from ".anim.json":
///   {"parameters": {"StopRock": false},
///    "defaultState": "idle",
///    "states": {
///      "idle": {"pose": {"Bip001 L UpperArm": [0, 0, -70], ...}},
///      "fail": {"length": 0.8, "keys": [{"time": 0, "pose": {...}}, {"time": 0.4, "pose": {...}}]}},
///    "transitions": [{"from": "rock", "to": "still", "when": {"StopRock": true}, "duration": 0.5}]}
/// A pose turns bones (objects named in it) from their rest pose: Euler degrees [x, y, z] in the
/// bone's own rest axes, applied Z, then X, then Y as transform rotations in prefabs are. Bones a
/// pose leaves out stay at rest. A state is one pose, or keys (the first at time 0) played over
/// `length` seconds: a cycle by default, the last key blending back into the first ("loop": false
/// holds the last key). Keys blend with an ease in and out. A
/// transition without "from" leaves any state; it fires when every parameter in "when" has
/// the given value, blending over "duration" seconds (default 0.25).
class AnimatorController : public Asset {
public:
    struct Key {
        /// Seconds from the start of the state.
        float time = 0.0f;
        /// Rotation from rest per channel (identity where the pose leaves the bone out).
        std::vector<glm::quat> rotations;
    };
    struct State {
        std::string name;
        std::vector<Key> keys;
        /// Cycle length (seconds); 0 for a single pose.
        float length = 0.0f;
        bool loop = true;
    };
    struct Condition {
        int parameter = 0;
        bool value = true;
    };
    struct Transition {
        /// State index, or -1 for any state.
        int from = -1;
        int to = 0;
        std::vector<Condition> conditions;
        /// Blend time (seconds).
        float duration = 0.25f;
    };

    /// Names of the bones any state poses, in first-use order; poses are indexed by them.
    std::vector<std::string> channels;
    std::vector<State> states;
    std::vector<std::string> parameters;
    std::vector<bool> parameterDefaults;
    std::vector<Transition> transitions;
    /// State entered when an animator starts.
    int defaultState = 0;

    /// Index of a state, parameter or channel by name, or -1.
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
    int FindChannel(std::string_view name) const;
    /// The pose of `state` at `time` seconds into it: one rotation from rest per channel.
    void Sample(int state, float time, std::vector<glm::quat>& out) const;

    /// Reads a controller document; errors are ContentErrors naming `file` and the JSON path.
    static std::shared_ptr<AnimatorController> Read(const Json& document, const std::string& file);
};

}  // namespace lf
