#include "game/fw/TimeUtil.h"

#include <chrono>
#include <ctime>

#include "engine/core/StaticResets.h"
#include "engine/time/Scheduler.h"

std::function<TimeUtil::WallClock()> TimeUtil::clock = &TimeUtil::SystemClock;

namespace {
const bool kReset = [] {
    lf::StaticResets::Add([] { TimeUtil::clock = &TimeUtil::SystemClock; });
    return true;
}();
}  // namespace

TimeUtil::WallClock TimeUtil::SystemClock() {
    using namespace std::chrono;
    WallClock c;
    c.utcMilliseconds = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    std::time_t now = std::time_t(c.utcMilliseconds / 1000);
    std::tm local{};
    localtime_r(&now, &local);
    c.utcOffsetSeconds = int32_t(local.tm_gmtoff);
    return c;
}

void TimeUtil::SetTimeout(std::function<void()> action, float duration) {
    lf::Scheduler::Current().SetTimeout(std::move(action), duration);
}

int64_t TimeUtil::GetTime() {
    WallClock c = clock();
    // Local ticks since year 1 minus the ticks of 1970-01-01, in milliseconds, truncated: the
    // same as the local clock's milliseconds since its own 1970.
    int64_t localMs = c.utcMilliseconds + int64_t(c.utcOffsetSeconds) * 1000;
    return localMs;
}

int32_t TimeUtil::GetSecond() {
    WallClock c = clock();
    int64_t sinceEpochMs = c.utcMilliseconds - _dateTime1970;
    return int32_t(sinceEpochMs / 1000);  // the fraction is dropped (toward zero)
}
