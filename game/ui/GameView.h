#pragma once

#include "engine/core/Ref.h"
#include "engine/time/Task.h"
#include "game/fw/BaseView.h"

namespace lf {
class Button;
class GameObject;
class Text;
}  // namespace lf

/// The heads-up view over the running level: level label, restart, settings, shop with its red
/// dot, and the icon box of further games. Every opening starts the level of the stored number.
class GameView : public BaseView {
public:
    /// The in-level view that started last; never cleared.
    static lf::Ref<GameView> I;

    /// The level label.
    lf::Ref<lf::Text> txtLv;
    /// Red dot on the shop button: some skin not owned is affordable.
    lf::Ref<lf::GameObject> redDotShop;
    /// Opens the icon box of further games.
    lf::Ref<lf::Button> moreBtn;

    GameView();

    /// Over RefreshGame::isRefreshGame.
    bool isRefreshLevel() const;
    void isRefreshLevel(bool value);

    /// Shows the red dot exactly when a skin not owned costs no more than the gold owned.
    void RefreshRedDot();
    void InitMoreButton();
    /// Restart button: logs refreshLevel and restarts the level after the "refresh" ad,
    /// whatever its outcome.
    void OnBtnRefresh();
    /// Settings button.
    void OnBtnSet();
    /// Shop button.
    void OnBtnShop();

    /// The level-start sequence (replaces the base view's first frame).
    void Start() override;

private:
    lf::Task StartLevel();
    void Restart();
};
