#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lf {
class GameObject;
}

/// Base of every dialog: the open argument, the effect switches and a close button that
/// appears only after a delay. A derived dialog that declares its own first-frame handler
/// replaces this one entirely (no OnOpen, no delayed close button).
class BaseDialog : public lf::Component {
public:
    /// The argument given to DialogManager::Open; set right after instantiation, before the
    /// first frame.
    std::string arg;
    /// Scale in when opened.
    bool isOpenEff = true;
    /// Scale out when closed.
    bool isCloseEff = true;
    /// The dialog's close button; may be empty.
    lf::Ref<lf::GameObject> goBnClose;
    /// Seconds of real time the close button stays hidden after the first frame, default 3.
    float btnCloseDelay = 3.0f;

    /// Runs OnClose, then asks the dialog manager to close this dialog.
    void Close();

    /// First frame: OnOpen, then the delayed close button.
    void Start() override;

protected:
    virtual void OnOpen() {}
    virtual void OnClose() {}
};
