#pragma once

#include "engine/core/Component.h"

/// Base of every full-screen view. A derived view that declares its own first-frame handler
/// replaces this one entirely (OnOpen then never runs).
class BaseView : public lf::Component {
public:
    /// Open-effect switch; the view manager slides every view in regardless.
    bool isOpenEff = true;
    /// Close-effect switch; the view manager slides every view out regardless.
    bool isCloseEff = true;

    /// Runs OnClose, then closes whatever view is current (not necessarily this one).
    void Close();

    /// First frame: OnOpen.
    void Start() override;

protected:
    virtual void OnOpen() {}
    virtual void OnClose() {}
};
