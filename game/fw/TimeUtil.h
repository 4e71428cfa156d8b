#pragma once

#include <cstdint>
#include <functional>

/// A real-time one-shot timer and wall-clock readings.
class TimeUtil {
public:
    /// Milliseconds since 1970-01-01 00:00 UTC, and the local time zone's offset from UTC in
    /// seconds, as the device reports them. Tests replace this clock.
    struct WallClock {
        int64_t utcMilliseconds = 0;
        int32_t utcOffsetSeconds = 0;
    };
    static std::function<WallClock()> clock;
    /// 1970-01-01 00:00:00 UTC, in UTC milliseconds.
    static constexpr int64_t _dateTime1970 = 0;
    /// The system clock and the local time zone.
    static WallClock SystemClock();

    /// Runs `action` once after `duration` seconds of real time, independent of the time scale.
    /// Cannot be cancelled; fires even if what the action refers to has been closed.
    static void SetTimeout(std::function<void()> action, float duration);
    /// The local wall-clock time in milliseconds since 1970-01-01 00:00 of that same clock
    /// (so it differs from a UTC count by the time-zone offset).
    static int64_t GetTime();
    /// Whole seconds since 1970-01-01 00:00:00 UTC.
    static int32_t GetSecond();
};
