#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/time/Task.h"
#include "game/fw/BaseView.h"
#include "game/ui/UIUtil.h"

namespace lf {
class Button;
class Image;
class Text;
}  // namespace lf
class Roulette;
class ReplayView;

/// The level-end view: the normal button pays the plain reward after the level-end ad; the video
/// button, once the "boost" ad is ready, pays the plain reward times the wheel's sector after
/// that ad. Either way the in-level view opens next. When it opens the stored level has been
/// advanced already: the completed level is lv - 1, the rewards use lv itself. The replay button
/// shows the level's lethal hits again (the kill cam); the GIF button saves that replay as an
/// animated GIF in the data folder and names it in a toast. Both are off when no hit is held.
class EndView : public BaseView {
public:
    /// The normal button; its own text shows the plain reward.
    lf::Ref<lf::Button> btn_Free;
    /// The video (boost) button, with children "ImgMoney", "ImgVideo" (child "Free") and a text.
    lf::Ref<lf::Button> btn_Video;
    lf::Ref<Roulette> roulette;
    /// The amount on the video button (its first text); looked up by every InitButtons.
    lf::Ref<lf::Text> videoText;
    /// The replay and GIF buttons, and the replay's panel (inactive until the replay shows).
    lf::Ref<lf::Button> btn_Replay;
    lf::Ref<lf::Button> btn_SaveGif;
    lf::Ref<ReplayView> replay;
    /// The video button's pulse.
    std::shared_ptr<UIUtil::UniAniHelper> helper;

    EndView();

    /// Both buttons to their first state, then waits for the boost ad.
    void InitButtons();
    /// Switches the wheel on (pointer back at 0°) and lets it swing.
    void StartRoulttte();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    void OnClose() override {}

private:
    void OnBoostReady();
    void OnBtnFree();
    void OnBtnVideo();
    void OnBtnReplay();
    void OnBtnSaveGif();
    /// Wires the replay and GIF buttons; they are on when the kill cam holds a hit.
    void InitReplayButtons();
    /// Pays the boost and opens the in-level view.
    lf::Task PayBoost(int amount);
    int CompletedLevel() const;
    int PlainReward() const;

    lf::Ref<lf::Image> money_;
    lf::Ref<lf::Image> video_;
    lf::Ref<lf::Image> free_;
    /// A button was pressed since the last InitButtons: a boost offer arriving now is not shown
    /// (a press would pay twice and open the in-level view twice).
    bool pressed_ = false;
};
