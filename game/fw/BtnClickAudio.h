#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lf {
class Button;
}

/// Makes the button on the same object play the "Click" effect on every click.
class BtnClickAudio : public lf::Component {
public:
    /// The button on the same object, found on the first frame.
    lf::Ref<lf::Button> _btn;

    /// Takes the button of this object and adds the click listener.
    void Init();
    /// Removes the click listener again.
    void Destroy();

    void Start() override;
    void OnDestroy() override;

private:
    void OnClick();
    int listener_ = 0;
};
