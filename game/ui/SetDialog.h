#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/fw/BaseDialog.h"

/// Two switches, sound (effects and music together) and vibration, each a pair of buttons of
/// which the one showing the current state is shown. Every press is stored at once.
class SetDialog : public BaseDialog {
public:
    /// Shown while sound is on; pressing it turns sound off.
    lf::Ref<lf::GameObject> btnSoundOn;
    /// Shown while sound is off; pressing it turns sound on.
    lf::Ref<lf::GameObject> btnSoundOff;
    /// Shown while vibration is on; pressing it turns vibration off.
    lf::Ref<lf::GameObject> btnVibrateOn;
    /// Shown while vibration is off; pressing it turns vibration on.
    lf::Ref<lf::GameObject> btnVibrateOff;

    void Refresh();
    void BtnSoundOn();
    void BtnSoundOff();
    void BtnVibrateOn();
    void BtnVibrateOff();

    /// Refresh (replaces the base dialog's first frame).
    void Start() override;

private:
    void StoreSound();
};
