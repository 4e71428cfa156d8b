#include "engine/render/QualityController.h"

#include <algorithm>

namespace lf {

QualityController::QualityController(int firstStep, int lowestStep)
    : QualityController(firstStep, lowestStep, Settings{}) {}

QualityController::QualityController(int firstStep, int lowestStep, Settings settings)
    : settings_(settings),
      step_(std::clamp(firstStep, 0, std::max(lowestStep, 0))),
      lowest_(std::max(lowestStep, 0)),
      costBefore_(size_t(lowest_ + 1), 0.0),
      ratioUp_(size_t(lowest_ + 1), 0.0),
      failedUps_(size_t(lowest_ + 1), 0) {
    settings_.window = std::max(settings_.window, 1);
    settings_.upWindows = std::max(settings_.upWindows, 1);
    window_.reserve(size_t(settings_.window));
}

double QualityController::WindowMedian() {
    sorted_ = window_;
    std::sort(sorted_.begin(), sorted_.end());
    const size_t n = sorted_.size();
    return n % 2 ? sorted_[n / 2] : 0.5 * (sorted_[n / 2 - 1] + sorted_[n / 2]);
}

void QualityController::StepTo(int to, double medianMs) {
    changes_.push_back({fed_, step_, to, medianMs});
    if (to > step_) {
        costBefore_[size_t(step_)] = medianMs;
        // The first window that misses right after a step up counts as a failed try.
        if (cameUp_) ++failedUps_[size_t(step_)];
        measureRatio_ = true;
    }
    cameUp_ = to < step_;
    step_ = to;
    settle_ = settings_.settleFrames;
    headroomWindows_ = 0;
}

int QualityController::Feed(double frameMs) {
    ++fed_;
    if (settle_ > 0) {
        --settle_;
        return step_;
    }
    const double budget = settings_.budgetMs;
    window_.push_back(frameMs);
    if (frameMs > budget) ++misses_;
    // A window whose misses already pass the limit is judged at once: the rest cannot change
    // its verdict, and a slow machine gets to a step that fits sooner.
    const bool certainMiss = double(misses_) > settings_.missFraction * settings_.window;
    if (int(window_.size()) < settings_.window && !certainMiss) return step_;

    const double median = WindowMedian();
    const int misses = misses_;
    window_.clear();
    misses_ = 0;

    if (measureRatio_) {
        // The first full window after stepping down: how much cheaper this step is.
        measureRatio_ = false;
        const double above = costBefore_[size_t(step_ - 1)];
        if (median > 0.0 && above > 0.0) ratioUp_[size_t(step_)] = std::max(above / median, 1.0);
    }

    if (double(misses) > settings_.missFraction * settings_.window) {
        if (step_ < lowest_) StepTo(step_ + 1, median);
        return step_;
    }
    cameUp_ = false;  // this step held a whole window after the step up

    if (step_ == 0) return step_;
    // Without a measured ratio (started below the top), assume the step above costs half again.
    const double ratio = ratioUp_[size_t(step_)] > 0.0 ? ratioUp_[size_t(step_)] : 1.5;
    if (median * ratio < settings_.headroom * budget) {
        ++headroomWindows_;
        const int needed = settings_.upWindows << std::min(failedUps_[size_t(step_ - 1)], 10);
        if (headroomWindows_ >= needed) StepTo(step_ - 1, median);
    } else {
        headroomWindows_ = 0;
    }
    return step_;
}

}  // namespace lf
