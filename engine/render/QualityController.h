#pragma once

#include <cstdint>
#include <vector>

namespace lf {

/// Picks the quality step (see RenderQuality) from the frame times the window loop measures:
/// down one step when most frames of a window miss the budget (judged as soon as that is
/// certain), up one step when the step above
/// is predicted to fit with room to spare. The prediction uses the cost ratio between the two
/// steps measured when the controller stepped down between them, so a steady load that made a
/// step miss never brings it back (no oscillation); a step that missed again after a step up
/// waits twice as long before the next try. Fed frame times only: no clock of its own.
class QualityController {
public:
    struct Settings {
        /// The frame budget in milliseconds (default 1000 / 60).
        double budgetMs = 1000.0 / 60.0;
        /// Frames judged together (default 30, half a second at 60 FPS).
        int window = 30;
        /// Step down when more than this fraction of a window's frames miss the budget (default 0.5).
        double missFraction = 0.5;
        /// Step up only when the step above is predicted below this fraction of the budget (0.8).
        double headroom = 0.8;
        /// Consecutive windows with headroom before stepping up (default 4, two seconds).
        int upWindows = 4;
        /// Frames ignored after a change while targets are rebuilt (default 10).
        int settleFrames = 10;
    };

    /// One change of step.
    struct Change {
        int64_t frame = 0;    ///< frames fed before the change
        int from = 0;         ///< step before
        int to = 0;           ///< step after
        double medianMs = 0;  ///< median frame time of the window that decided it
    };

    /// Starts at `firstStep`; never goes below step `lowestStep` (the ladder's last index).
    QualityController(int firstStep, int lowestStep);
    QualityController(int firstStep, int lowestStep, Settings settings);

    /// Takes the time of one frame in milliseconds; returns the step for the next frame.
    int Feed(double frameMs);
    /// The step the next frame draws with.
    int step() const { return step_; }
    /// Every change so far, oldest first.
    const std::vector<Change>& changes() const { return changes_; }
    const Settings& settings() const { return settings_; }

private:
    void StepTo(int to, double medianMs);
    double WindowMedian();

    Settings settings_;
    int step_ = 0;
    int lowest_ = 0;
    int64_t fed_ = 0;
    int settle_ = 0;
    int headroomWindows_ = 0;
    int misses_ = 0;  ///< frames of the current window over the budget
    std::vector<double> window_;
    std::vector<double> sorted_;
    /// Per step: median of the last window before stepping down from it (0 = not measured).
    std::vector<double> costBefore_;
    /// Per step: cost ratio of the step above to this one, measured after stepping down.
    std::vector<double> ratioUp_;
    /// Per step: failed step-ups into it (each doubles the wait).
    std::vector<int> failedUps_;
    bool measureRatio_ = false;
    bool cameUp_ = false;
    std::vector<Change> changes_;
};

}  // namespace lf
