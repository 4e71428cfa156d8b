/*
 * Polls the watched character each frame and fires the particle system on its own object a single
 * time. Start silences the effect and finds the model to watch, Update triggers it, and a task
 * stops it after a delay.
 */
#include "game/art/ElectricShock.h"

#include "engine/assets/Registry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Waits.h"
#include "game/gameplay/Human.h"
#include "game/gameplay/HumanSelect.h"

void ElectricShock::Start() {
    // Resets the latch whatever value the registered field held.
    isUse = false;
    if (humanParent)
        if (auto* select = humanParent->GetComponent<HumanSelect>()) humanParent = select->usedModel;
    if (auto* ps = GetComponent<lf::ParticleSystem>()) ps->Stop();
}

void ElectricShock::Update() {
    Human* h = humanParent ? humanParent->GetComponent<Human>() : nullptr;
    if (!h || h->status || !h->isElectricShock) return;
    if (!isUse) {
        if (auto* ps = GetComponent<lf::ParticleSystem>()) ps->Play();
        StopPlay(1.0f);
    }
    // The condition can hold for many frames; the latch keeps them from restarting the effect or
    // starting more stop tasks.
    isUse = true;
}

lf::Task ElectricShock::StopPlay(float time) {
    co_await lf::WaitForSeconds(time);
    if (auto* ps = GetComponent<lf::ParticleSystem>()) ps->Stop();
}

namespace {
const auto kReg = lf::Register<ElectricShock>("ElectricShock")
                      .Field("humanParent", &ElectricShock::humanParent)
                      .Field("isUse", &ElectricShock::isUse);
}  // namespace
