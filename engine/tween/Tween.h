#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace lf {

class Transform;
struct Clock;
struct TweenState;

/// A handle to a running tween or sequence. Tweens run on game time by default (they stand
/// still at time scale 0), ease with OutQuad, and end silently, without their completion
/// callback, when their target is destroyed.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<TweenState> s) : state_(std::move(s)) {}

    TweenHandle& SetEase(Ease ease);
    /// Waits `seconds` before starting.
    TweenHandle& SetDelay(float seconds);
    /// Runs on real time instead of game time.
    TweenHandle& SetUnscaled(bool unscaled = true);
    /// Runs once when the tween reaches its end (not when it is killed or its target dies).
    TweenHandle& OnComplete(std::function<void()> action);
    /// Stops the tween where it is; with `complete` it jumps to the end and completes first.
    void Kill(bool complete = false);

    /// Still running (not completed, not killed).
    bool active() const;
    bool completed() const;
    /// Length in seconds, delay excluded.
    float duration() const;
    const std::shared_ptr<TweenState>& state() const { return state_; }

private:
    std::shared_ptr<TweenState> state_;
};

/// Tweens played one after the other, with intervals and callbacks in between.
class Sequence {
public:
    Sequence();
    /// Plays `tween` after everything appended so far (the sequence takes it over).
    Sequence& Append(TweenHandle tween);
    /// Plays `tween` together with the last appended one.
    Sequence& Join(TweenHandle tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> action);
    TweenHandle handle() const { return handle_; }
    operator TweenHandle() const { return handle_; }

private:
    TweenHandle handle_;
    float lastStart_ = 0.0f;
};

/// Creates tweens. Each one starts from the value its target has when the tween starts.
class Tweens {
public:
    /// World position of `t` to `to` over `duration` seconds.
    static TweenHandle Move(Transform& t, glm::vec3 to, float duration);
    static TweenHandle LocalMove(Transform& t, glm::vec3 to, float duration);
    /// Only the local x position.
    static TweenHandle LocalMoveX(Transform& t, float x, float duration);
    /// Local scale.
    static TweenHandle Scale(Transform& t, glm::vec3 to, float duration);
    /// Any float value of an object (UI values: alpha, fill amount...).
    static TweenHandle Float(Object& target, std::function<float()> get, std::function<void(float)> set,
                             float to, float duration);
    static TweenHandle ColorTo(Object& target, std::function<Color()> get, std::function<void(Color)> set,
                               Color to, float duration);
    /// Kills every tween whose target is `target`.
    static void KillAll(const Object& target, bool complete = false);
};

/// Runs the tweens of one frame loop.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    /// The tweens of the running frame loop (a default set when none runs): `Tweens::Move` and
    /// the other creators add to it, as the game names no manager; only Engine sets it.
    static TweenManager& Current();
    static void SetCurrent(TweenManager* m);

    void Add(std::shared_ptr<TweenState> t);
    void Remove(const std::shared_ptr<TweenState>& t);
    /// Advances every tween by this frame's game time (or real time for unscaled ones).
    void Update(const Clock& clock);
    size_t activeCount() const { return tweens_.size() + pending_.size(); }
    void KillAll(const Object& target, bool complete);

private:
    std::vector<std::shared_ptr<TweenState>> tweens_;
    std::vector<std::shared_ptr<TweenState>> pending_;
    bool updating_ = false;
};

}  // namespace lf
