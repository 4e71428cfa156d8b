#pragma once

#include <functional>

namespace lf {

/// Process-wide slots (singleton instances, static `I` fields) register how to clear
/// themselves, so a test harness can boot the game several times in one process.
class StaticResets {
public:
    static void Add(std::function<void()> reset);
    /// Clears every registered slot.
    static void RunAll();
};

}  // namespace lf
