/*
 * Steps a particle effect through a list of positions, driven by frame time. Start finds the model
 * to watch and silences the effect; from then on Update polls that model's Human and does nothing
 * until its state calls for the effect. effectPlay turns elapsed time into steps, and PlayAt moves
 * the effect and restarts it for each step.
 */
#include "game/art/ContorlPlayShandian.h"

#include "engine/assets/Registry.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "game/gameplay/Human.h"
#include "game/gameplay/HumanSelect.h"

void ContorlPlayShandian::Awake() {
    passtime = 0.0f;
}

void ContorlPlayShandian::Start() {
    // Update looks for Human directly on humanParent, so the reference is moved from the
    // selector's object to the model it kept.
    if (humanParent)
        if (auto* select = humanParent->GetComponent<HumanSelect>()) humanParent = select->usedModel;
    if (effectObj)
        if (auto* ps = effectObj->GetComponent<lf::ParticleSystem>()) ps->Stop();
}

void ContorlPlayShandian::Update() {
    effectPlay();
}

void ContorlPlayShandian::PlayAt(int index) {
    // A null entry in posArr is skipped, but its step still uses up an interval.
    if (!effectObj || index < 0 || size_t(index) >= posArr.size() || !posArr[size_t(index)]) return;
    effectObj->transform().position(posArr[size_t(index)]->position());
    if (auto* ps = effectObj->GetComponent<lf::ParticleSystem>()) ps->Play();
}

void ContorlPlayShandian::effectPlay() {
    Human* h = humanParent ? humanParent->GetComponent<Human>() : nullptr;
    // No time builds up before this condition holds, so the first step comes one interval after
    // it, not at once.
    if (!h || h->status || !h->isElectricShock) return;
    passtime += lf::Time::deltaTime();
    const int count = int(posArr.size());
    if (count == 0) return;
    if (isLoop) {
        // A long frame takes several steps and keeps the remainder: 1.2 s at an interval of 0.5 s
        // gives two steps and leaves 0.2 s.
        while (passtime > resposetime) {
            passtime -= resposetime;
            // The index moves before the visit, so three points with flag starting at 0 are
            // visited as 1, 2, 0, 1.
            flag += 1;
            if (flag >= count) flag = 0;
            PlayAt(flag);
        }
        return;
    }
    // Once through the points: one visit per step, then the effect stops after the last one.
    while (passtime > resposetime) {
        passtime -= resposetime;
        // With three points and flag starting at 0, steps one to three visit 0, 1, 2 and the
        // fourth stops the effect, so the last point also gets its full interval. flag then stays
        // at the count.
        if (flag >= count) {
            if (effectObj)
                if (auto* ps = effectObj->GetComponent<lf::ParticleSystem>()) ps->Stop();
            return;
        }
        PlayAt(flag);
        flag += 1;
    }
}

namespace {
const auto kReg = lf::Register<ContorlPlayShandian>("ContorlPlayShandian")
                      .Field("effectObj", &ContorlPlayShandian::effectObj)
                      .Field("posArr", &ContorlPlayShandian::posArr)
                      .Field("isLoop", &ContorlPlayShandian::isLoop)
                      .Field("flag", &ContorlPlayShandian::flag)
                      .Field("passtime", &ContorlPlayShandian::passtime)
                      .Field("resposetime", &ContorlPlayShandian::resposetime)
                      .Field("humanParent", &ContorlPlayShandian::humanParent);
}  // namespace
