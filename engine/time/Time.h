#pragma once

namespace lf {

/// The game's clocks for one run. The frame loop advances it; Time reads the current one.
struct Clock {
    double time = 0.0;                     ///< game time since start, seconds (scaled)
    double deltaTime = 0.0;                ///< this frame's game time, seconds (scaled)
    double unscaledTime = 0.0;             ///< real time of the frame loop, seconds (ignores timeScale)
    double unscaledDeltaTime = 0.0;        ///< this frame's real time, seconds
    double fixedTime = 0.0;                ///< game time of the last fixed step
    float timeScale = 1.0f;                ///< 0 stops game time, 1 is normal speed
    float fixedDeltaTime = 0.02f;          ///< length of one fixed step, seconds of game time
    float maximumDeltaTime = 1.0f / 3.0f;  ///< longest frame counted, seconds (avoids a spiral)
    int frameCount = 0;                    ///< frames begun since start
    int targetFrameRate = 60;              ///< frames per second the loop paces to
    bool inFixedStep = false;              ///< inside the fixed-step phase

    /// The clock of the running frame loop (a default one when none runs). Time's static API,
    /// the waits and delayed destruction read it; only Engine sets it.
    static Clock& Current();
    static void SetCurrent(Clock* clock);
};

/// Static reads of the current clock, with the usual engine meaning. During fixed steps,
/// `time()` is the fixed time and `deltaTime()` the fixed step.
class Time {
public:
    static float time();
    static double timeAsDouble();
    static float deltaTime();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    static float unscaledDeltaTime();
    static float realtimeSinceStartup();
    static float fixedTime();
    static float fixedDeltaTime();
    static float timeScale();
    static void timeScale(float value);
    static int frameCount();
    static int targetFrameRate();
    static void targetFrameRate(int fps);
};

}  // namespace lf
