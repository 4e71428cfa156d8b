/*
 * Shows sound and vibration as pairs of buttons, with one button of each pair visible at a time. A
 * handler changes the manager's state first and then calls Refresh, which redraws both pairs from
 * that state; the sound handlers also store it. Handlers are named after the state their button
 * displays, so pressing BtnSoundOn mutes and BtnSoundOff unmutes.
 */
#include "game/ui/SetDialog.h"

#include "engine/assets/Registry.h"
#include "game/fw/AudioManager.h"
#include "game/manager/GameManager.h"
#include "game/manager/StorageManager.h"

namespace {
void Show(lf::Ref<lf::GameObject>& go, bool on) {
    if (lf::GameObject* g = go.get()) g->SetActive(on);
}
}  // namespace

void SetDialog::Start() {
    Refresh();
}

// Without an AudioManager the sound shows as on, and without a GameManager the vibration shows as
// off. The sound pair follows the effect flag alone, which is why the handlers change the music
// flag together with it.
void SetDialog::Refresh() {
    const bool muted = AudioManager::I && AudioManager::I->effectMuted();
    const bool vibrate = GameManager::I && GameManager::I->vibrateStatus();
    Show(btnSoundOn, !muted);
    Show(btnSoundOff, muted);
    Show(btnVibrateOn, vibrate);
    Show(btnVibrateOff, !vibrate);
}

void SetDialog::StoreSound() {
    AudioManager* audio = AudioManager::I.get();
    if (!audio) return;
    StorageManager& store = StorageManager::Instance();
    // The stored switches mean "on" while the manager's flags mean "muted", hence the negation.
    // With no AudioManager the stored values are left as they are.
    store.EffectSwitch(!audio->effectMuted());
    store.MusicSwitch(!audio->musicMuted());
}

void SetDialog::BtnSoundOn() {
    if (AudioManager* audio = AudioManager::I.get()) {
        audio->effectMuted(true);
        audio->musicMuted(true);
    }
    Refresh();
    StoreSound();
}

void SetDialog::BtnSoundOff() {
    AudioManager* audio = AudioManager::I.get();
    if (audio) {
        audio->effectMuted(false);
        audio->musicMuted(false);
    }
    Refresh();
    StoreSound();
    // The music is requested only after the mute flags have been cleared.
    if (audio) audio->PlayMusic("BGM");
}

void SetDialog::BtnVibrateOn() {
    // The new value goes to the GameManager alone; unlike the sound handlers, this one makes no
    // storage call of its own.
    if (GameManager* gm = GameManager::I.get()) gm->vibrateStatus(false);
    Refresh();
}

void SetDialog::BtnVibrateOff() {
    if (GameManager* gm = GameManager::I.get()) gm->vibrateStatus(true);
    Refresh();
}

namespace {
const auto kReg = lf::Register<SetDialog>("SetDialog")
                      .Base<BaseDialog>()
                      .Field("btnSoundOn", &SetDialog::btnSoundOn)
                      .Field("btnSoundOff", &SetDialog::btnSoundOff)
                      .Field("btnVibrateOn", &SetDialog::btnVibrateOn)
                      .Field("btnVibrateOff", &SetDialog::btnVibrateOff)
                      .Method("BtnSoundOn", &SetDialog::BtnSoundOn)
                      .Method("BtnSoundOff", &SetDialog::BtnSoundOff)
                      .Method("BtnVibrateOn", &SetDialog::BtnVibrateOn)
                      .Method("BtnVibrateOff", &SetDialog::BtnVibrateOff);
}  // namespace
