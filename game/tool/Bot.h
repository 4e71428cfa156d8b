#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/app/Engine.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "game/tool/BotPlanner.h"
#include "game/tool/BotReport.h"
#include "game/tool/BotSight.h"
#include "game/tool/BotStroke.h"

namespace lf {
class Button;
class GameObject;
class InputModule;
}  // namespace lf
class ExplosiveBarrel;
class Human;

/// Plays the game as a player would (`limbfall --bot`): it looks at the screen
/// after every frame and answers with pointer input in window pixels for the next one, nothing
/// else. On the in-level view it grabs a body part in front of a wall and drags it onto a
/// hazard (or high over the floor) and lets go, searching grab parts, heights and targets and
/// remembering what failed, until every character is dead; on the level-end view it takes the
/// normal reward and the boosted one in turn (the boost once its button is enabled); it closes
/// the ads, prompts and dialogs that open over the game. It keeps a report of every level it
/// played (see BotReport).
///
/// In the level test scene, which shows a level with no views around it, the bot plays the level
/// on screen; once every character is dead it waits the win test's 2 s of game time (nothing
/// there books the level), then quits or moves on to the next level with the scene's N key.
class Bot : public lf::EngineModule {
public:
    struct Settings {
        /// Seed of the bot's own choices (the game's random source is seeded separately).
        uint64_t seed = 1;
        /// Stop (quit with status 0) after this many levels won; 0 plays on (in the level test
        /// scene: the one level it shows).
        int levels = 0;
        /// Seconds of game time after which a level counts as a timeout and is restarted.
        double timeout = 60.0;
        /// Report file, rewritten after every level ("" writes none).
        std::string report;
        /// Play the level test scene: no views, the next level and a restart are keys.
        bool levelTest = false;
    };

    /// Starts the bot with `settings` (the module does nothing until then).
    void Configure(const Settings& settings);
    const Settings& settings() const { return settings_; }

    void EndFrame() override;
    ~Bot() override;

    const BotReport& report() const { return report_; }
    /// The asked number of levels has been won.
    bool finished() const { return finished_; }

private:
    struct Track {
        lf::Ref<Human> human;
        bool alive = true;
        bool escaped = false;
        double lastInWind = -1e9;
        /// When a barrel's blast last reached the character (game time).
        double lastBlasted = -1e9;
    };
    /// A barrel seen in the level, kept to notice its blast once it is gone.
    struct BarrelWatch {
        lf::Ref<ExplosiveBarrel> barrel;
        glm::vec3 center{0.0f};
        float radius = 0.0f;
    };
    enum class Phase { Wait, Drag, Observe };

    bool CloseOverlays();
    void PlayEndView();
    void PlayLevel();
    void NewLevelInstance();
    void Watch(double now);
    /// Marks the characters that a barrel's blast reached since the last look.
    void WatchBarrels(double now);
    std::string KillCause(const BotSight::Character& c, const Track& t, double now) const;
    void StartAttempt(double now);
    /// Some alive character is still swinging or tumbling.
    bool Moving() const;
    void FinishRow(const std::string& result, const std::string& cause, double now);
    bool Tap(lf::Button& button);
    /// Presses `key` for one frame.
    void PressKey(lf::KeyCode key);
    /// The level test scene: after a win, quits or loads the next level once the win wait is over.
    void PlayLevelTest();
    /// Levels to win before quitting (0: plays on).
    int levelsToWin() const;
    void Save() const;
    Track& TrackOf(const BotSight::Character& c);
    lf::InputModule& input();

    Settings settings_;
    bool configured_ = false;
    bool finished_ = false;
    /// The level after whose completion the bot quits (0: none yet).
    int quitAfterLevel_ = 0;
    BotPlanner planner_;
    BotSight sight_;
    BotStroke stroke_;
    BotMove move_;
    BotReport report_;

    // The tap in progress: released on the next frame.
    bool tapHeld_ = false;
    glm::vec2 tapAt_{0.0f};
    // The key press in progress: released on the next frame.
    bool keyHeld_ = false;
    lf::KeyCode keyAt_{};
    // The level test scene: game time at which the won level counts as done (< 0: none pending).
    double levelDoneAt_ = -1.0;

    // The level being played.
    lf::Ref<lf::GameObject> level_;
    int levelNumber_ = 0;
    bool rowOpen_ = false;
    BotReport::Row row_;
    double rowStart_ = 0.0;
    double appeared_ = 0.0;
    std::vector<Track> tracks_;
    std::vector<BarrelWatch> barrels_;
    lf::Ref<Human> target_;
    std::string lastCause_;
    /// The level container's escape restarts already counted.
    int seenEscapeRestarts_ = 0;
    Phase phase_ = Phase::Wait;
    double phaseStart_ = 0.0;
    bool checkGrab_ = false;
    bool restartAsked_ = false;
    double restartAt_ = 0.0;

    // The level-end view.
    lf::Ref<lf::GameObject> endView_;
    double endViewSince_ = 0.0;
    double endViewTapped_ = -1.0;
    int endViews_ = 0;
    double overlaySince_ = -1.0;
};
