/*
 * Ties a click listener on the object's own button to the "Click" effect: Start adds it, OnDestroy
 * removes it, and listener_ keeps the handle in between, 0 meaning none.
 */
#include "game/fw/BtnClickAudio.h"

#include "engine/assets/Registry.h"
#include "engine/ui/Button.h"
#include "game/fw/AudioManager.h"

void BtnClickAudio::Init() {
    _btn = lf::Ref<lf::Button>(GetComponent<lf::Button>());
    if (lf::Button* b = _btn.get()) {
        const lf::Ref<BtnClickAudio> self(this);
        listener_ = b->onClick.AddListener([self] {
            if (BtnClickAudio* c = self.get()) c->OnClick();
        });
    }
}

void BtnClickAudio::Destroy() {
    // The button may already be gone at this point, hence the fresh lookup.
    if (lf::Button* b = _btn.get(); b && listener_) b->onClick.RemoveListener(listener_);
    listener_ = 0;
}

void BtnClickAudio::Start() {
    Init();
}

void BtnClickAudio::OnDestroy() {
    Destroy();
}

void BtnClickAudio::OnClick() {
    if (AudioManager* a = AudioManager::I.get()) a->PlayEffect("Click", false);
}

namespace {
const auto kReg = lf::Register<BtnClickAudio>("BtnClickAudio");
}  // namespace
