/*
 * Stores the local poses of the current level's rigid bodies at each fixed step in a ring buffer
 * and notes the step at which a character dies. Record starts over through Begin when the level
 * instance changes, and stops once the last kill is old enough. PosesAt and kills answer only for
 * steps still held, and Apply writes one such step back to the transforms.
 */
#include "game/gameplay/PoseRecorder.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Registry.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/gameplay/Human.h"
#include "game/gameplay/LevelEvent.h"
#include "game/gameplay/LevelRoot.h"

lf::Ref<PoseRecorder> PoseRecorder::I;

void PoseRecorder::Awake() {
    I = lf::Ref<PoseRecorder>(this);
}

void PoseRecorder::FixedUpdate() {
    Record();
}

lf::GameObject* PoseRecorder::CurrentLevel() const {
    LevelRoot* root = LevelRoot::I.get();
    lf::Transform* content = root ? root->content.get() : nullptr;
    if (!content || content->childCount() == 0) return nullptr;
    // The newest child: while a restart runs, the old level is still there until the frame ends.
    return &content->GetChild(content->childCount() - 1)->gameObject();
}

// The step counter next_ is left alone, so step numbers keep rising across levels.
void PoseRecorder::Reset() {
    level_.reset();
    tracks_.clear();
    humans_.clear();
    kills_.clear();
    ring_.clear();
    capacity_ = count_ = 0;
    finished_ = false;
}

void PoseRecorder::Begin(lf::GameObject* level) {
    Reset();
    level_ = level ? lf::Ref<lf::GameObject>(*level) : lf::Ref<lf::GameObject>();
    if (!level) return;
    for (lf::Rigidbody* body : level->GetComponentsInChildren<lf::Rigidbody>())
        tracks_.emplace_back(body->transform());
    // The starting state is kept with each character, so one that begins dead is not recorded as a
    // kill.
    for (Human* h : level->GetComponentsInChildren<Human>())
        if (!h->preview) humans_.emplace_back(lf::Ref<Human>(*h), h->status);
    const float step = std::max(lf::Time::fixedDeltaTime(), 1e-4f);
    // For 3 s at a step of 0.25 s this gives 12 rows. The minimum of 1 keeps the modulo in Record
    // from dividing by zero.
    capacity_ = size_t(std::max(1.0f, std::ceil(std::max(seconds, 0.0f) / step)));
    ring_.assign(capacity_ * tracks_.size(), Pose{});
}

void PoseRecorder::Record() {
    lf::GameObject* level = CurrentLevel();
    if (level != level_.get()) Begin(level);
    if (!level_) {
        if (!tracks_.empty()) Reset();  // the level is gone: its poses and kills with it
        return;
    }
    if (finished_) return;
    const int64_t step = next_++;
    // Each row holds one pose per track. With 12 rows and 4 tracks, step 14 goes to row 2, at
    // element 8, and overwrites step 2.
    Pose* out = ring_.data() + size_t(step % int64_t(capacity_)) * tracks_.size();
    for (size_t i = 0; i < tracks_.size(); ++i)
        if (const lf::Transform* t = tracks_[i].get()) out[i] = {t->localPosition(), t->localRotation()};
    count_ = std::min(count_ + 1, capacity_);
    for (auto& [human, wasAlive] : humans_) {
        Human* h = human.get();
        if (!h || !wasAlive || h->status) continue;
        // Cleared so that a death is noted once, at the first step that sees it.
        wasAlive = false;
        lf::Transform* pelvis = LevelEvent::FindBone(h->transform(), "Bip001 Pelvis");
        kills_.push_back({step, human, lf::Ref<lf::Transform>(pelvis ? *pelvis : h->transform())});
    }
    const bool allDead = !humans_.empty() && std::none_of(humans_.begin(), humans_.end(),
                                                          [](const auto& entry) { return entry.second; });
    // The delay in whole steps: 1 s at 0.25 s per step gives 4.
    const auto after =
        int64_t(std::lround(std::max(afterLastKill, 0.0f) / std::max(lf::Time::fixedDeltaTime(), 1e-4f)));
    if (allDead && !kills_.empty() && step - kills_.back().step >= after) finished_ = true;
}

std::span<const PoseRecorder::Pose> PoseRecorder::PosesAt(int64_t step) const {
    if (count_ == 0 || step < firstStep() || step > lastStep()) return {};
    return {ring_.data() + size_t(step % int64_t(capacity_)) * tracks_.size(), tracks_.size()};
}

bool PoseRecorder::Apply(int64_t step) const {
    std::span<const Pose> poses = PosesAt(step);
    // An empty span is normal for a level without bodies, so it means failure only when there are
    // tracks.
    if (poses.empty() && !tracks_.empty()) return false;
    if (count_ == 0) return false;
    for (size_t i = 0; i < tracks_.size(); ++i)
        if (lf::Transform* t = tracks_[i].get())
            t->SetLocalPoseExact(poses[i].localPosition, poses[i].localRotation);
    return true;
}

// Kills stay listed after their poses have been overwritten, so those outside the held range are
// filtered out here.
std::vector<PoseRecorder::Kill> PoseRecorder::kills() const {
    std::vector<Kill> held;
    for (const Kill& k : kills_)
        if (k.step >= firstStep() && k.step <= lastStep()) held.push_back(k);
    return held;
}

namespace {
const auto kReg = lf::Register<PoseRecorder>("PoseRecorder")
                      .Field("seconds", &PoseRecorder::seconds)
                      .Field("afterLastKill", &PoseRecorder::afterLastKill);
const bool kReset = [] {
    lf::StaticResets::Add([] { PoseRecorder::I.reset(); });
    return true;
}();
}  // namespace
