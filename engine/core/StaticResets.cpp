/*
 * Collects reset callbacks in one process-wide list and runs them in the order they were added.
 */
#include "engine/core/StaticResets.h"

#include <vector>

namespace lf {

namespace {
// Built on first call, so Add also works from another file's static initialiser.
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> r;
    return r;
}
}  // namespace

void StaticResets::Add(std::function<void()> reset) {
    resets().push_back(std::move(reset));
}

void StaticResets::RunAll() {
    for (auto& r : resets()) r();
}

}  // namespace lf
