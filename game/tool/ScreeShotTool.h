#pragma once

#include <cstdint>

#include "engine/core/Component.h"

/// The developer tool of the start scene: pause with the whole UI hidden (for clean
/// screenshots), jump between levels and add gold. It only lives in runs with the development
/// switch (`--dev`); otherwise it destroys its object at creation. With the switch, each frame:
/// Space pauses or resumes, L jumps to `level`, P and N step to the previous or next level,
/// G adds 10000000 gold.
class ScreeShotTool : public lf::Component {
public:
    /// The time scale the tool last applied (1 running, 0 paused).
    float timeScale = 1.0f;
    /// The level ChangeLevel jumps to.
    int32_t level = 1;

    /// Stores `level` as the current level and opens a fresh in-level view.
    void ChangeLevel();
    /// Steps to the previous level (level 1 stays 1) and opens a fresh in-level view.
    void PrevLevel();
    /// Steps to the next level and opens a fresh in-level view.
    void NextLevel();
    /// Adds 10000000 gold at once (no coin animation); the record is saved.
    void GetMoney();

    void Awake() override;
    void Update() override;

private:
    /// On a Space press: shows the UI when resuming, hides it when pausing, and toggles the
    /// game's time scale between 1 and 0.
    void PauseOrContinue();
    /// True when the game and view managers are there; warns otherwise.
    bool CanPlay() const;
    /// Stores `lv` and opens "GameView".
    void PlayLevel(int32_t lv);
};
