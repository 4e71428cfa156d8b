#pragma once

#include "engine/core/Ref.h"
#include "game/fw/BaseView.h"

namespace lf {
class Image;
}

/// The first view of the game: it hands over to the in-level view at once.
class LoadView : public BaseView {
public:
    /// Progress-bar image of the layout; nothing moves it.
    lf::Ref<lf::Image> bar;

    LoadView();
    /// Opens "GameView" (replaces the base view's first frame).
    void Start() override;
};
