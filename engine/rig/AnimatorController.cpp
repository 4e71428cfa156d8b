/*
 * Reads animator controllers from JSON and samples their states over time. Reader checks the
 * document and turns the names of states, parameters and bones into list indexes, so a list must
 * be filled before anything that refers to it is read. Each key ends up with one rotation per
 * channel, in channel order, which lets Sample blend two keys by plain index. The rules Reader
 * enforces on key times and lengths are what Sample relies on to find a segment and divide by its
 * span.
 */
#include "engine/rig/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/assets/ContentError.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/rig/RigLoaders.h"

namespace lf {

namespace {

// The Euler convention of prefab rotations: Z first, then X, then Y.
glm::quat FromEuler(const glm::vec3& degrees) {
    // Content gives degrees, while angleAxis takes radians.
    glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// Reads one document. Each PathScope adds a step to the path in ctx_ while it lives, so a failure
// can tell where in the document it happened. The code after a Fail counts on it not returning.
class Reader {
public:
    Reader(const std::string& file) : ctx_(file, {}, false) {}

    // Parameters and states come before defaultState and transitions, whatever their order in the
    // document, because the latter two are resolved by name against them.
    std::shared_ptr<AnimatorController> Read(const Json& doc) {
        auto c = std::make_shared<AnimatorController>();
        if (!doc.is_object()) ctx_.Fail("an animator controller is a JSON object");
        for (auto& [key, value] : doc.items())
            if (key != "parameters" && key != "defaultState" && key != "states" && key != "transitions") {
                PathScope s(ctx_, key);
                ctx_.Fail("unknown key '" + key + "'");
            }
        if (doc.contains("parameters")) ReadParameters(*c, doc["parameters"]);
        if (!doc.contains("states")) ctx_.Fail("missing \"states\"");
        ReadStates(*c, doc["states"]);
        if (doc.contains("defaultState")) {
            PathScope s(ctx_, "defaultState");
            c->defaultState = StateIndex(*c, doc["defaultState"]);
        } else {
            // Index 0 exists, as ReadStates refuses an empty object.
            c->defaultState = c->FindState("idle") >= 0 ? c->FindState("idle") : 0;
        }
        if (doc.contains("transitions")) ReadTransitions(*c, doc["transitions"]);
        return c;
    }

private:
    // Fills two parallel lists. A parameter's index in them is also its index in the animator's
    // own values, which start as a copy of the defaults.
    void ReadParameters(AnimatorController& c, const Json& j) {
        PathScope s(ctx_, "parameters");
        if (!j.is_object()) ctx_.Fail("expected an object of bool parameters");
        for (auto& [name, value] : j.items()) {
            PathScope p(ctx_, name);
            if (!value.is_boolean()) ctx_.Fail("a parameter's default is true or false");
            c.parameters.push_back(name);
            c.parameterDefaults.push_back(value.get<bool>());
        }
    }

    // Runs two passes. If one state poses only "Head" and another only "Arm", there are two
    // channels, and both states hold two rotations, with identity for the bone they leave out.
    void ReadStates(AnimatorController& c, const Json& j) {
        PathScope s(ctx_, "states");
        if (!j.is_object() || j.empty()) ctx_.Fail("expected an object of named states");
        // Channels first, so every key holds a rotation per channel.
        for (auto& [name, state] : j.items()) {
            PathScope n(ctx_, name);
            if (!state.is_object()) ctx_.Fail("a state is an object with \"pose\" or \"keys\"");
            for (auto& [key, v] : state.items()) {
                (void)v;
                if (key != "pose" && key != "keys" && key != "length" && key != "loop") {
                    PathScope k(ctx_, key);
                    ctx_.Fail("unknown key '" + key + "'");
                }
            }
            // Passes over malformed poses without complaint, because ReadPose reports them in the
            // second pass with their full path.
            auto collect = [&](const Json& pose) {
                if (!pose.is_object()) return;
                for (auto& [bone, v] : pose.items()) {
                    (void)v;
                    // A bone used by several states or keys gets a single channel.
                    if (c.FindChannel(bone) < 0) c.channels.push_back(bone);
                }
            };
            if (state.contains("pose")) collect(state["pose"]);
            if (state.contains("keys") && state["keys"].is_array())
                for (auto& k : state["keys"])
                    if (k.is_object() && k.contains("pose")) collect(k["pose"]);
        }
        for (auto& [name, state] : j.items()) {
            PathScope n(ctx_, name);
            c.states.push_back(ReadState(c, name, state));
        }
    }

    // Needs the complete channel list, since ReadPose sizes its result by it.
    AnimatorController::State ReadState(const AnimatorController& c, const std::string& name, const Json& j) {
        AnimatorController::State st;
        st.name = name;
        // Equal means both or neither is present, and either case is an error.
        if (j.contains("pose") == j.contains("keys")) ctx_.Fail("a state has either \"pose\" or \"keys\"");
        if (j.contains("pose")) {
            PathScope p(ctx_, "pose");
            // A still pose is stored as a single key at time 0, which Sample returns without
            // blending.
            st.keys.push_back({0.0f, ReadPose(c, j["pose"])});
        } else {
            PathScope k(ctx_, "keys");
            const Json& keys = j["keys"];
            if (!keys.is_array() || keys.empty()) ctx_.Fail("expected an array of keys");
            for (size_t i = 0; i < keys.size(); ++i) {
                PathScope e(ctx_, i);
                const Json& key = keys[i];
                if (!key.is_object() || !key.contains("time") || !key.contains("pose"))
                    ctx_.Fail("a key is {\"time\": seconds, \"pose\": {...}}");
                for (auto& [kk, v] : key.items()) {
                    (void)v;
                    if (kk != "time" && kk != "pose") {
                        PathScope b(ctx_, kk);
                        ctx_.Fail("unknown key '" + kk + "'");
                    }
                }
                AnimatorController::Key out;
                {
                    PathScope t(ctx_, "time");
                    if (!key["time"].is_number() || key["time"].get<float>() < 0.0f)
                        ctx_.Fail("a key's time is a number of seconds >= 0");
                    out.time = key["time"].get<float>();
                    // Starting at 0 means there is a key at or before every time from 0 on.
                    if (st.keys.empty() && out.time != 0.0f) ctx_.Fail("the first key is at time 0");
                    // Strictly increasing times keep the span between neighbouring keys above
                    // zero, so Sample can divide by it.
                    if (!st.keys.empty() && out.time <= st.keys.back().time)
                        ctx_.Fail("keys must come in increasing time");
                }
                PathScope p(ctx_, "pose");
                out.rotations = ReadPose(c, key["pose"]);
                st.keys.push_back(std::move(out));
            }
        }
        if (j.contains("loop")) {
            PathScope l(ctx_, "loop");
            if (!j["loop"].is_boolean()) ctx_.Fail("expected true or false");
            st.loop = j["loop"].get<bool>();
        }
        if (j.contains("length")) {
            PathScope l(ctx_, "length");
            if (!j["length"].is_number()) ctx_.Fail("expected a number of seconds");
            st.length = j["length"].get<float>();
            // In a cycle, the stretch from the last key to the length is the blend back to the
            // first key, so it needs a span above zero. For a single key this means a length above
            // 0.
            if (st.length <= st.keys.back().time) ctx_.Fail("the length must be past the last key");
        } else if (st.keys.size() > 1) {
            // Without a length there would be no time for the way back from the last key to the
            // first.
            if (st.loop) ctx_.Fail("a cycle of keys needs a \"length\"");
            // A state that plays once ends at its last key.
            st.length = st.keys.back().time;
        }
        return st;
    }

    std::vector<glm::quat> ReadPose(const AnimatorController& c, const Json& j) {
        if (!j.is_object()) ctx_.Fail("a pose is an object of bone names and [x, y, z] degrees");
        // Bones this pose does not name stay at identity, which means their rest rotation.
        std::vector<glm::quat> out(c.channels.size(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        for (auto& [bone, v] : j.items()) {
            PathScope b(ctx_, bone);
            if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
                ctx_.Fail("expected Euler degrees [x, y, z]");
            // The lookup cannot fail here: the first pass of ReadStates has collected the bones of
            // every pose.
            out[size_t(c.FindChannel(bone))] =
                FromEuler({v[0].get<float>(), v[1].get<float>(), v[2].get<float>()});
        }
        return out;
    }

    // Turns a state name into its index, and fails on an unknown name, so mistakes show at load
    // time and not during play.
    int StateIndex(const AnimatorController& c, const Json& j) {
        if (!j.is_string()) ctx_.Fail("expected a state name");
        int i = c.FindState(j.get<std::string>());
        if (i < 0) ctx_.Fail("no state named '" + j.get<std::string>() + "'");
        return i;
    }

    // Keeps document order, which the animator uses as priority. Keys may come in any order within
    // a transition, so the required ones are checked after the loop.
    void ReadTransitions(AnimatorController& c, const Json& j) {
        PathScope s(ctx_, "transitions");
        if (!j.is_array()) ctx_.Fail("expected an array of transitions");
        for (size_t i = 0; i < j.size(); ++i) {
            PathScope e(ctx_, i);
            const Json& t = j[i];
            if (!t.is_object()) ctx_.Fail("a transition is an object");
            AnimatorController::Transition out;
            for (auto& [key, value] : t.items()) {
                PathScope k(ctx_, key);
                if (key == "from") {
                    out.from = StateIndex(c, value);
                } else if (key == "to") {
                    out.to = StateIndex(c, value);
                } else if (key == "duration") {
                    if (!value.is_number() || value.get<float>() < 0.0f) ctx_.Fail("expected seconds >= 0");
                    out.duration = value.get<float>();
                } else if (key == "when") {
                    // An empty set of conditions would count as met at all times and fire at once,
                    // so it is refused.
                    if (!value.is_object() || value.empty())
                        ctx_.Fail("expected an object of parameter values");
                    for (auto& [name, v] : value.items()) {
                        PathScope p(ctx_, name);
                        int idx = c.FindParameter(name);
                        if (idx < 0) ctx_.Fail("no parameter named '" + name + "'");
                        if (!v.is_boolean()) ctx_.Fail("expected true or false");
                        // Stores the parameter's index, so the animator needs no name lookup per
                        // frame.
                        out.conditions.push_back({idx, v.get<bool>()});
                    }
                } else {
                    ctx_.Fail("unknown key '" + key + "'");
                }
            }
            if (!t.contains("to")) ctx_.Fail("a transition needs \"to\"");
            if (!t.contains("when")) ctx_.Fail("a transition needs \"when\"");
            c.transitions.push_back(std::move(out));
        }
    }

    ReadContext ctx_;
};

// The loader that Resources calls for a controller file. The display name, not the full path, is
// what Reader gets for its messages.
std::shared_ptr<Asset> LoadController(const std::filesystem::path& file, const std::string&) {
    const std::string name = Resources::DisplayName(file);
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return AnimatorController::Read(PrefabReader::Parse(text.str(), name), name);
}

// Linear search that gives the first match, or -1. The lists are searched by name when loading and
// on calls by name, while sampling works by index.
template <class V>
int IndexOf(const V& list, std::string_view name) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == name) return int(i);
    return -1;
}

// Flat tangents at every key: poses settle into each key instead of passing through it.
float Ease(float t) {
    // For example, 0.25 gives about 0.156, 0.5 stays 0.5 and 0.75 gives about 0.844.
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

// States are structs, so this compares their name member instead of going through IndexOf.
int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return int(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    return IndexOf(parameters, name);
}

int AnimatorController::FindChannel(std::string_view name) const {
    return IndexOf(channels, name);
}

// Writes the pose of a state at a time in seconds. Takes the caller's vector so that its storage
// can be reused from frame to frame.
void AnimatorController::Sample(int state, float time, std::vector<glm::quat>& out) const {
    // An invalid state index still yields one identity rotation per channel, so the result has the
    // expected size.
    out.assign(channels.size(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (state < 0 || size_t(state) >= states.size()) return;
    const State& s = states[size_t(state)];
    if (s.keys.size() == 1) {
        out = s.keys[0].rotations;
        return;
    }
    float t = time;
    // Wraps time into the cycle: 2.7 s with a length of 1 s becomes 0.7 s. Negative times count as
    // 0, because fmod would keep their sign.
    if (s.loop && s.length > 0.0f) t = std::fmod(std::max(t, 0.0f), s.length);
    // The key at or before t, and the one after it (the first again past the last in a cycle).
    size_t a = 0;
    while (a + 1 < s.keys.size() && s.keys[a + 1].time <= t) ++a;
    const Key& from = s.keys[a];
    const bool last = a + 1 == s.keys.size();
    // Past its last key, a state that does not loop holds that key.
    if (last && !s.loop) {
        out = from.rotations;
        return;
    }
    // In a cycle the last key blends back to the first one, over the time left until the length.
    // With keys at 0 and 0.4 s and a length of 1 s, t = 0.7 s gives u = 0.3 / 0.6 = 0.5.
    const Key& to = last ? s.keys[0] : s.keys[a + 1];
    const float end = last ? s.length : to.time;
    // The fallback of 1 avoids a division by zero for keys that were not checked by Reader.
    float u = end > from.time ? (t - from.time) / (end - from.time) : 1.0f;
    // The clamp also covers negative times in states that do not loop: they show the first key.
    u = Ease(std::clamp(u, 0.0f, 1.0f));
    for (size_t c = 0; c < out.size(); ++c) out[c] = glm::slerp(from.rotations[c], to.rotations[c], u);
}

// Uses a new Reader per document, so no path from an earlier read can leak into its messages.
std::shared_ptr<AnimatorController> AnimatorController::Read(const Json& document, const std::string& file) {
    return Reader(file).Read(document);
}

// Must run before controllers are requested from Resources, as it ties the asset type to its file
// ending.
void RegisterAnimatorControllerLoader() {
    Resources::RegisterLoader(typeid(AnimatorController), ".anim.json", LoadController);
}

}  // namespace lf
