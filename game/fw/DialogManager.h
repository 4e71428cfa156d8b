#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/fw/DialogItemDb.h"

namespace lf {
class GameObject;
class RectTransform;
}  // namespace lf

/// Opens modal dialogs by name over the current view, each above its own dimmed background,
/// scales them in and out, and runs each caller's close callback once. Dialogs stack in the
/// order of this object's children: the newest dialog and its background lie on top.
class DialogManager : public lf::Component {
public:
    /// The registered manager (the last one created wins).
    static lf::Ref<DialogManager> I;

    /// Resource path before the dialog name.
    std::string prefix = "UI/Dialog/";
    /// Resource path after the dialog name.
    std::string suffix;
    /// This object's own rect.
    lf::Ref<lf::RectTransform> rectTransform;
    /// One record per dialog opened since the last CloseAll, in opening order; closed dialogs
    /// keep theirs, marked closed.
    std::vector<DialogItemDb> list;
    /// The background template put beneath every dialog.
    lf::Ref<lf::GameObject> BgPrefab;

    /// Opens the dialog named `url` (after closing every open one at once when `closeOther`),
    /// hands it `arg`, and remembers `closeCallback` (may be empty).
    void Open(const std::string& url, bool closeOther = false, const std::string& arg = "",
              std::function<void()> closeCallback = {});
    /// Closes the dialog whose instance is `go`: its background goes at once, the dialog
    /// scales out (or vanishes without its close effect) and the callback runs.
    void Close(lf::GameObject& go);
    /// Removes every open dialog and its background at once, without effects or OnClose,
    /// running their callbacks; forgets every record.
    void CloseAll();
    /// True while a dialog opened under `url` is open.
    bool IsOpen(const std::string& url) const;
    /// True while any dialog is open.
    bool IsOpen() const;

    void Awake() override;
};
