#pragma once

#include <functional>

namespace lf {

struct UiDrawList;

/// The producers of screen-space UI. Each frame, after the 3D scene is drawn, the renderer
/// clears a UiDrawList, sets its screen size to the view in pixels, calls every producer in
/// registration order (later ones draw above) and draws the list over the 3D view.
class UiRenderHooks {
public:
    using Producer = std::function<void(UiDrawList&)>;

    /// Adds a producer; returns an id for Remove.
    static int Add(Producer producer);
    /// Removes the producer with this id (unknown ids are ignored).
    static void Remove(int id);
    /// Fills `list` from every producer (the renderer calls this; tests may too).
    static void Fill(UiDrawList& list);
};

}  // namespace lf
