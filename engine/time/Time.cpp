/*
 * Holds the pointer to the current clock and answers the static Time queries from it. Every call
 * reads the pointer anew, so after SetCurrent all of Time follows the new clock. The pointer is
 * never null, which is why no reader tests it.
 */
#include "engine/time/Time.h"

namespace lf {

namespace {
Clock g_default;
Clock* g_current = &g_default;
}  // namespace

Clock& Clock::Current() {
    return *g_current;
}
void Clock::SetCurrent(Clock* clock) {
    // Null goes back to the default clock, which keeps whatever values it had.
    g_current = clock ? clock : &g_default;
}

float Time::time() {
    // Float steps grow with the value, to about 0.008 s at 100000 s; use timeAsDouble() for long
    // runs.
    return float(timeAsDouble());
}
double Time::timeAsDouble() {
    const Clock& c = Clock::Current();
    return c.inFixedStep ? c.fixedTime : c.time;
}
float Time::deltaTime() {
    const Clock& c = Clock::Current();
    return c.inFixedStep ? c.fixedDeltaTime : float(c.deltaTime);
}
float Time::unscaledTime() {
    return float(Clock::Current().unscaledTime);
}
double Time::unscaledTimeAsDouble() {
    return Clock::Current().unscaledTime;
}
float Time::unscaledDeltaTime() {
    return float(Clock::Current().unscaledDeltaTime);
}
float Time::realtimeSinceStartup() {
    // The same field as unscaledTime(), so it moves only when the clock is advanced.
    return float(Clock::Current().unscaledTime);
}
float Time::fixedTime() {
    return float(Clock::Current().fixedTime);
}
float Time::fixedDeltaTime() {
    return Clock::Current().fixedDeltaTime;
}
float Time::timeScale() {
    return Clock::Current().timeScale;
}
void Time::timeScale(float value) {
    // Negative values become 0, so -1 stops game time instead of reversing it.
    Clock::Current().timeScale = value < 0.0f ? 0.0f : value;
}
int Time::frameCount() {
    return Clock::Current().frameCount;
}
int Time::targetFrameRate() {
    return Clock::Current().targetFrameRate;
}
void Time::targetFrameRate(int fps) {
    Clock::Current().targetFrameRate = fps;
}

}  // namespace lf
