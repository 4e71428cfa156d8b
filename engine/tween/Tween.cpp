/*
 * Tweens are shared TweenState objects that the current TweenManager advances once per Update. A
 * creator in Tweens fills in two closures, onStart to record the start value and apply to write an
 * eased mix of start and end, and Start registers the state before handing back a TweenHandle to
 * the same object. Advance then takes each state through delay, start, apply and completion, and a
 * false result makes the manager drop it. A Sequence is a state without a target whose items are
 * children taken out of the manager, so that SeekSequence alone moves them.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenState.h"

namespace lf {

namespace {
TweenManager* g_current = nullptr;
// Built on first use, so tweens can be created before any frame loop has set a manager.
TweenManager& DefaultManager() {
    static TweenManager m;
    return m;
}

// hasTarget tells a tween whose target died from a sequence, which never had one. A negative
// duration becomes 0, and such a tween ends on the first step after its delay.
std::shared_ptr<TweenState> Make(Object& target, float duration) {
    auto s = std::make_shared<TweenState>();
    s->target = Ref<Object>(&target);
    s->hasTarget = true;
    s->duration = std::max(0.0f, duration);
    return s;
}

// The manager and the handle share one state, so setters chained on the returned handle still take
// effect, and dropping the handle does not stop the tween.
TweenHandle Start(std::shared_ptr<TweenState> s) {
    TweenManager::Current().Add(s);
    return TweenHandle(std::move(s));
}

// An exception is logged and goes no further, so a failing callback does not keep the other tweens
// from advancing.
void SafeCall(const std::function<void()>& f, const char* what) {
    if (!f) return;
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(fmt::format("Exception in a tween {}: {}", what, e.what()));
    }
}
}  // namespace

// ---------------------------------------------------------------------------------------------

bool TweenState::Advance(float dt) {
    if (killed || finished) return false;
    if (TargetGone()) {
        killed = true;
        return false;
    }
    elapsed += dt;
    if (elapsed < delay) return true;
    // elapsed counts the delay as well: with a delay of 0.5, an elapsed of 0.7 gives t = 0.2.
    float t = elapsed - delay;
    if (!started) {
        started = true;
        SafeCall(onStart, "start");
        // The start callback may have destroyed the target, and apply would then write to it.
        if (TargetGone()) return false;
    }
    if (isSequence) {
        bool running = SeekSequence(t);
        if (killed) return false;
        // Both tests are needed: an interval at the end leaves no child running while t is still
        // short of duration.
        if (!running && t >= duration) {
            Complete();
            return false;
        }
        return true;
    }
    // A zero duration goes straight to 1, which also avoids dividing by zero. The cap makes the
    // last step land on the end value however long the frame was.
    float p = duration <= 0.0f ? 1.0f : std::min(1.0f, t / duration);
    if (apply) {
        try {
            apply(EaseValue(ease, p));
        } catch (const std::exception& e) {
            Log::Error(fmt::format("Exception in a tween: {}", e.what()));
            // Killed rather than retried, so a failing setter logs once instead of on every frame,
            // and onComplete does not run.
            killed = true;
            return false;
        }
    }
    if (p >= 1.0f) {
        Complete();
        return false;
    }
    return true;
}

bool TweenState::SeekSequence(float t) {
    bool anyRunning = false;
    for (auto& it : items) {
        if (killed) return false;
        // The small tolerance lets an item start on time when rounding leaves t a hair below its
        // start. An item still ahead counts as running, which keeps the sequence alive.
        if (t + 1e-6f < it.start) {
            anyRunning = true;
            continue;
        }
        if (!it.tween) {
            if (!it.fired) {
                // Marked before the call, so a callback that completes this sequence through its
                // handle does not fire a second time.
                it.fired = true;
                SafeCall(it.callback, "callback");
            }
            continue;
        }
        TweenState& c = *it.tween;
        if (c.finished || c.killed) continue;
        // Children advance to the sequence's local time.
        float local = t - it.start;
        // The step is whatever brings the child's own clock to local time. With start 0.5, t = 0.7
        // and a child at 0.15, local is 0.2 and the step 0.05, so a late start or a long frame is
        // caught up at once.
        float step = local - (c.elapsed);
        if (c.Advance(step)) anyRunning = true;
    }
    return anyRunning;
}

void TweenState::Complete() {
    if (finished) return;
    // Set before the callback, so a Kill from inside it returns early and completion runs once.
    finished = true;
    if (TargetGone()) return;
    SafeCall(onComplete, "completion");
}

// ---------------------------------------------------------------------------------------------

TweenHandle& TweenHandle::SetEase(Ease e) {
    if (state_) state_->ease = e;
    return *this;
}
TweenHandle& TweenHandle::SetDelay(float s) {
    if (state_) state_->delay = std::max(0.0f, s);
    return *this;
}
TweenHandle& TweenHandle::SetUnscaled(bool u) {
    if (state_) state_->unscaled = u;
    return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> a) {
    if (state_) state_->onComplete = std::move(a);
    return *this;
}
// Does nothing on an empty handle or a tween already over. The state is only flagged here; the
// manager drops it on its next Update.
void TweenHandle::Kill(bool complete) {
    if (!state_ || state_->finished || state_->killed) return;
    if (complete) {
        if (!state_->started) {
            state_->started = true;
            SafeCall(state_->onStart, "start");
        }
        // Seeking past the end carries the children still waiting or running to their ends in item
        // order and fires the callbacks not yet fired.
        if (state_->isSequence)
            state_->SeekSequence(state_->duration + 1.0f);
        else if (state_->apply && !state_->TargetGone())
            state_->apply(1.0f);
        state_->Complete();
    }
    state_->killed = true;
}
bool TweenHandle::active() const {
    return state_ && !state_->finished && !state_->killed && !state_->TargetGone();
}
// Stays true after Kill(true), which sets both finished and killed; a plain Kill leaves it false.
bool TweenHandle::completed() const {
    return state_ && state_->finished;
}
// For a sequence this is the length built so far, with its intervals and its children's delays.
float TweenHandle::duration() const {
    return state_ ? state_->duration : 0.0f;
}

// ---------------------------------------------------------------------------------------------

Sequence::Sequence() {
    auto s = std::make_shared<TweenState>();
    s->isSequence = true;
    handle_ = Start(s);
}

// The child's delay and duration are read now, so set them, or fill a nested sequence, before
// appending. With a length of 1, a child with delay 0.25 and duration 0.5 starts at 1 and makes
// the length 1.75.
Sequence& Sequence::Append(TweenHandle tween) {
    auto& seq = *handle_.state();
    auto t = tween.state();
    if (!t) return *this;
    // Otherwise the manager would advance the child as well as the sequence.
    TweenManager::Current().Remove(t);
    t->inSequence = true;
    lastStart_ = seq.duration;
    seq.items.push_back({seq.duration, t, {}, false});
    seq.duration += t->delay + t->duration;
    return *this;
}

// Starts where the last Append did, whatever intervals came since, or at 0 if there was none.
// Joining 1.5 seconds to an appended 1 second gives a length of 1.5.
Sequence& Sequence::Join(TweenHandle tween) {
    auto& seq = *handle_.state();
    auto t = tween.state();
    if (!t) return *this;
    TweenManager::Current().Remove(t);
    t->inSequence = true;
    seq.items.push_back({lastStart_, t, {}, false});
    seq.duration = std::max(seq.duration, lastStart_ + t->delay + t->duration);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    handle_.state()->duration += std::max(0.0f, seconds);
    return *this;
}

// A callback takes no time and leaves lastStart_ alone, so a later Join still pairs with the last
// appended tween.
Sequence& Sequence::AppendCallback(std::function<void()> action) {
    auto& seq = *handle_.state();
    seq.items.push_back({seq.duration, nullptr, std::move(action), false});
    return *this;
}

// ---------------------------------------------------------------------------------------------

TweenHandle Tweens::Move(Transform& t, glm::vec3 to, float duration) {
    auto s = Make(t, duration);
    // Shared by both closures: onStart fills it when the tween really starts, after delays and
    // earlier sequence items, and apply reads it on each step.
    auto from = std::make_shared<glm::vec3>();
    Ref<Transform> ref(t);
    s->onStart = [ref, from] { *from = ref->position(); };
    s->apply = [ref, from, to](float p) { ref->position(*from + (to - *from) * p); };
    return Start(s);
}

TweenHandle Tweens::LocalMove(Transform& t, glm::vec3 to, float duration) {
    auto s = Make(t, duration);
    auto from = std::make_shared<glm::vec3>();
    Ref<Transform> ref(t);
    s->onStart = [ref, from] { *from = ref->localPosition(); };
    s->apply = [ref, from, to](float p) { ref->localPosition(*from + (to - *from) * p); };
    return Start(s);
}

TweenHandle Tweens::LocalMoveX(Transform& t, float x, float duration) {
    auto s = Make(t, duration);
    auto from = std::make_shared<float>();
    Ref<Transform> ref(t);
    s->onStart = [ref, from] { *from = ref->localPosition().x; };
    // The position is read afresh each step and only x replaced, so another tween can move y or z
    // meanwhile.
    s->apply = [ref, from, x](float p) {
        glm::vec3 lp = ref->localPosition();
        lp.x = *from + (x - *from) * p;
        ref->localPosition(lp);
    };
    return Start(s);
}

TweenHandle Tweens::Scale(Transform& t, glm::vec3 to, float duration) {
    auto s = Make(t, duration);
    auto from = std::make_shared<glm::vec3>();
    Ref<Transform> ref(t);
    s->onStart = [ref, from] { *from = ref->localScale(); };
    s->apply = [ref, from, to](float p) { ref->localScale(*from + (to - *from) * p); };
    return Start(s);
}

// The target is not passed to get or set; it ties the tween to the object's lifetime and lets
// KillAll find it.
TweenHandle Tweens::Float(Object& target, std::function<float()> get, std::function<void(float)> set,
                          float to, float duration) {
    auto s = Make(target, duration);
    auto from = std::make_shared<float>();
    s->onStart = [get, from] { *from = get(); };
    s->apply = [set, from, to](float p) { set(*from + (to - *from) * p); };
    return Start(s);
}

TweenHandle Tweens::ColorTo(Object& target, std::function<Color()> get, std::function<void(Color)> set,
                            Color to, float duration) {
    auto s = Make(target, duration);
    auto from = std::make_shared<Color>();
    s->onStart = [get, from] { *from = get(); };
    s->apply = [set, from, to](float p) { set(Color::FromVec(from->vec() + (to.vec() - from->vec()) * p)); };
    return Start(s);
}

void Tweens::KillAll(const Object& target, bool complete) {
    TweenManager::Current().KillAll(target, complete);
}

// ---------------------------------------------------------------------------------------------

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() {
    if (g_current == this) g_current = nullptr;
}
TweenManager& TweenManager::Current() {
    return g_current ? *g_current : DefaultManager();
}
void TweenManager::SetCurrent(TweenManager* m) {
    g_current = m;
}

// Tweens created by callbacks during Update wait in pending_, so the list being walked does not
// grow, and they first advance on the next Update.
void TweenManager::Add(std::shared_ptr<TweenState> t) {
    if (updating_)
        pending_.push_back(std::move(t));
    else
        tweens_.push_back(std::move(t));
}

void TweenManager::Remove(const std::shared_ptr<TweenState>& t) {
    tweens_.erase(std::remove(tweens_.begin(), tweens_.end(), t), tweens_.end());
    pending_.erase(std::remove(pending_.begin(), pending_.end(), t), pending_.end());
}

void TweenManager::Update(const Clock& clock) {
    updating_ = true;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        // The copy keeps the state alive while its callbacks run. Finished slots are only emptied
        // here and erased together after the loop, so the indexes hold.
        auto t = tweens_[i];
        float dt = float(t->unscaled ? clock.unscaledDeltaTime : clock.deltaTime);
        if (!t->Advance(dt)) tweens_[i].reset();
    }
    tweens_.erase(std::remove(tweens_.begin(), tweens_.end(), nullptr), tweens_.end());
    updating_ = false;
    for (auto& p : pending_) tweens_.push_back(std::move(p));
    pending_.clear();
}

void TweenManager::KillAll(const Object& target, bool complete) {
    // Works on a copy, since completion callbacks run by Kill may add or remove tweens.
    auto all = tweens_;
    all.insert(all.end(), pending_.begin(), pending_.end());
    for (auto& t : all)
        if (t->hasTarget && t->target.get() == &target) TweenHandle(t).Kill(complete);
}

}  // namespace lf
