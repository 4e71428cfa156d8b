#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace lf {
class Transform;
}
class Human;

/// Records the pose of every rigid body of the current level (each part of each character and
/// the moving props) once per fixed step into a ring buffer of the last `seconds`, and notes
/// each lethal hit: the step at which a character of the level died. The recorder only reads the
/// level; Apply puts a recorded step back onto the bodies' transforms, bit for bit.
class PoseRecorder : public lf::Component {
public:
    /// A body's pose relative to its parent, as its transform holds it.
    struct Pose {
        glm::vec3 localPosition{0.0f};
        glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    /// A lethal hit: the first recorded step at which `human` was dead.
    struct Kill {
        int64_t step = 0;
        lf::Ref<Human> human;
        /// The body the kill cam orbits (the pelvis; the character's root when it has none).
        lf::Ref<lf::Transform> focus;
    };

    /// The recorder of the running level container (the last one created wins).
    static lf::Ref<PoseRecorder> I;

    /// Seconds of fixed steps the ring buffer holds (default 8).
    float seconds = 8.0f;
    /// Seconds still recorded once every character of the level is dead; then the ring holds
    /// still until the next level, so the hits stay replayable while the level-end view is up
    /// (default 2).
    float afterLastKill = 2.0f;

    /// Records one step now (the fixed update calls it; tests and benchmarks may too).
    void Record();
    /// Steps held: [firstStep(), lastStep()]; empty when lastStep() < firstStep().
    int64_t firstStep() const { return next_ - int64_t(count_); }
    int64_t lastStep() const { return next_ - 1; }
    /// Steps the ring holds at most.
    size_t capacity() const { return capacity_; }
    /// The bodies recorded, in tree order (parents before their children).
    const std::vector<lf::Ref<lf::Transform>>& tracks() const { return tracks_; }
    /// The poses of `step`, one per track; empty when the step is not held.
    std::span<const Pose> PosesAt(int64_t step) const;
    /// Puts the poses of `step` onto the tracks' transforms (a destroyed body is skipped);
    /// false when the step is not held.
    bool Apply(int64_t step) const;
    /// The lethal hits of the current level whose step is still held, oldest first.
    std::vector<Kill> kills() const;
    /// True once the level is over and its last seconds are recorded.
    bool finished() const { return finished_; }
    /// The level instance being recorded (empty between levels).
    lf::GameObject* level() const { return level_.get(); }
    /// Forgets every step and kill and gathers the level's bodies again at the next record.
    void Reset();

    void Awake() override;
    void FixedUpdate() override;

private:
    /// Gathers the tracks and characters of `level`, clears the ring.
    void Begin(lf::GameObject* level);
    lf::GameObject* CurrentLevel() const;

    lf::Ref<lf::GameObject> level_;
    std::vector<lf::Ref<lf::Transform>> tracks_;
    /// Each character of the level and whether it was alive at the previous step.
    std::vector<std::pair<lf::Ref<Human>, bool>> humans_;
    std::vector<Kill> kills_;
    /// capacity_ steps of tracks_.size() poses each.
    std::vector<Pose> ring_;
    size_t capacity_ = 0;
    size_t count_ = 0;
    /// Number the next recorded step gets.
    int64_t next_ = 0;
    bool finished_ = false;
};
