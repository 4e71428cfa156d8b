/*
 * Gathers frame times, intervals, draw calls and quality changes cheaply during a run and leaves
 * the statistics for later. ToJson works them out from copies, so asking for a report neither
 * reorders nor clears what was recorded. Write puts that same JSON into a file.
 */
#include "engine/app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/platform/ProcessMemory.h"

namespace lf {

namespace {
double Round3(double v) {
    return std::round(v * 1000.0) / 1000.0;
}
}  // namespace

void FrameStats::AddFrame(double frameMs, int drawCalls, double intervalMs) {
    frameMs_.push_back(frameMs);
    // Unknown intervals are left out, so this list can be shorter than the frame times and the two
    // must not be paired by index.
    if (intervalMs > 0.0) intervalMs_.push_back(intervalMs);
    drawCalls_ += drawCalls;
    maxDrawCalls_ = std::max(maxDrawCalls_, drawCalls);
}

void FrameStats::AddQualityChange(QualityChange change) {
    changes_.push_back(std::move(change));
}

void FrameStats::quality(std::string mode, std::string step) {
    qualityMode_ = std::move(mode);
    qualityStep_ = std::move(step);
}

void FrameStats::Describe(const std::string& key, nlohmann::json value) {
    facts_[key] = std::move(value);
}

double FrameStats::PercentileMs(double p) const {
    if (frameMs_.empty()) return 0.0;
    std::vector<double> sorted = frameMs_;
    // Sorting the copy keeps the recorded frames in run order.
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank: the smallest value with at least p% of the frames at or below it.
    const double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * double(sorted.size()));
    // The lower bound of 1 keeps p = 0 from wrapping below index zero. With 10 frames, p95 gives
    // rank 10 and index 9, the slowest frame.
    const size_t index = size_t(std::max(rank, 1.0)) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}

nlohmann::ordered_json FrameStats::ToJson() const {
    nlohmann::ordered_json j;
    // Facts go in first, so they lead the output and a fact named like a key below is overwritten.
    for (auto& [key, value] : facts_.items()) j[key] = value;
    j["frames"] = frameMs_.size();
    const double maxMs = frameMs_.empty() ? 0.0 : *std::max_element(frameMs_.begin(), frameMs_.end());
    const double medianMs = PercentileMs(50);
    j["frameTimeMs"] = {{"median", Round3(medianMs)},
                        {"p95", Round3(PercentileMs(95))},
                        {"p99", Round3(PercentileMs(99))},
                        {"max", Round3(maxMs)}};
    // The rate the player saw: from the intervals between frames (pacing included) when the
    // loop gave them, else from the frames' work.
    double medianIntervalMs = medianMs;
    if (!intervalMs_.empty()) {
        std::vector<double> sorted = intervalMs_;
        // Only the middle element has to be in place, so a full sort is not needed. With four
        // intervals this takes the third smallest, while PercentileMs(50) would take the second.
        std::nth_element(sorted.begin(), sorted.begin() + long(sorted.size() / 2), sorted.end());
        medianIntervalMs = sorted[sorted.size() / 2];
        j["frameIntervalMedianMs"] = Round3(medianIntervalMs);
    }
    // A median of 20 ms gives 50; the test avoids dividing by zero when no frame was recorded.
    j["medianFps"] = medianIntervalMs > 0.0 ? Round3(1000.0 / medianIntervalMs) : 0.0;
    j["framesOver16_7ms"] =
        std::count_if(frameMs_.begin(), frameMs_.end(), [](double t) { return t > kBudgetMs; });
    j["drawCallsPerFrame"] = {
        {"mean", frameMs_.empty() ? 0.0 : Round3(double(drawCalls_) / double(frameMs_.size()))},
        {"max", maxDrawCalls_}};
    j["peakRssMB"] = Round3(double(ProcessMemory::PeakResidentBytes()) / (1024.0 * 1024.0));
    j["quality"] = {{"mode", qualityMode_}, {"final", qualityStep_}};
    auto steps = nlohmann::ordered_json::array();
    for (auto& c : changes_)
        steps.push_back(
            {{"frame", c.frame}, {"from", c.from}, {"to", c.to}, {"medianMs", Round3(c.medianMs)}});
    j["qualitySteps"] = steps;
    return j;
}

bool FrameStats::Write(const std::string& path, std::string& error) const {
    std::ofstream out(path);
    if (out) out << ToJson().dump(2) << "\n";
    if (!out) {
        error = "cannot write the frame statistics to " + path;
        return false;
    }
    return true;
}

}  // namespace lf
