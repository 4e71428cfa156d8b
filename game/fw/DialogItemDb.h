#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

/// The dialog manager's record of one opened dialog.
struct DialogItemDb {
    /// The name the dialog was opened with; "" once it has been closed.
    std::string url;
    /// Its background instance; empty once destroyed.
    lf::Ref<lf::GameObject> bg;
    /// The dialog instance; empty once closed.
    lf::Ref<lf::GameObject> body;
    /// The argument given to Open.
    std::string arg;
    /// Runs once when the dialog closes; empty after it has run.
    std::function<void()> closeCallback;
    /// Set when the dialog is closed through Close.
    bool isClosed = false;
    /// Copied from the dialog component when it opened.
    bool isOpenEff = true;
    bool isCloseEff = true;
};
