#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lf {
class GameObject;
class RectTransform;
}  // namespace lf

/// Owns the one full-screen view on show. Opening a view by name loads its template from
/// prefix + name + suffix, puts a fresh instance under this object, slides it in from the right
/// and slides the previous view out to the left, destroying it 0.23 s of real time later.
class ViewManager : public lf::Component {
public:
    /// The registered manager (the last one created wins).
    static lf::Ref<ViewManager> I;

    /// Resource path before the view name.
    std::string prefix = "UI/View/";
    /// Resource path after the view name.
    std::string suffix;
    /// The view opened on the first frame; empty opens nothing.
    std::string def;
    /// This object's own rect; its width is the slide distance.
    lf::Ref<lf::RectTransform> rectTransform;
    /// The instance of the current view. Only the manager destroys it.
    lf::Ref<lf::GameObject> cur;

    /// The current view's instance name ("GameView(Clone)"), or "" when there is none.
    std::string curName() const;

    /// Closes the current view and opens the view named `url`.
    void Open(const std::string& url);
    /// Slides the current view out and destroys it 0.23 s of real time later. `cur` keeps
    /// naming it until then (or until an Open replaces it).
    void Close();

    void Awake() override;
    void Start() override;

private:
    float SlideDistance() const;
};
