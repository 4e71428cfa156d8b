#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace lf {

/// Frame statistics of a run, written by `--stats FILE` at exit: frame times, draw calls, peak
/// memory and the quality steps the renderer took.
class FrameStats {
public:
    /// A frame over this many milliseconds missed the 60 FPS budget (16.7).
    static constexpr double kBudgetMs = 16.7;

    /// One change of the renderer's quality step.
    struct QualityChange {
        int64_t frame = 0;
        std::string from, to;
        double medianMs = 0;  ///< median frame time of the window that decided it
    };

    /// Records one frame: its time in milliseconds (the work of the frame, without pacing
    /// sleep), its draw calls and, in a window, the time from the previous frame's start
    /// (with the pacing; 0 when not known).
    void AddFrame(double frameMs, int drawCalls, double intervalMs = 0.0);
    /// Records a change of quality step.
    void AddQualityChange(QualityChange change);
    /// The quality the run ended at ("auto" runs name their last step) and how it was chosen.
    void quality(std::string mode, std::string step);
    /// Free-form facts of the run (mode, art set, window size, raster threads).
    void Describe(const std::string& key, nlohmann::json value);

    size_t frames() const { return frameMs_.size(); }
    /// The `p`th percentile (0..100) of the frame times by nearest rank; 0 with no frames.
    double PercentileMs(double p) const;

    /// The statistics as JSON (peak RSS read now).
    nlohmann::ordered_json ToJson() const;
    /// Writes ToJson to `path`; false with the reason in `error` when the file cannot be written.
    bool Write(const std::string& path, std::string& error) const;

private:
    std::vector<double> frameMs_;
    std::vector<double> intervalMs_;
    int64_t drawCalls_ = 0;
    int maxDrawCalls_ = 0;
    std::vector<QualityChange> changes_;
    std::string qualityMode_ = "auto", qualityStep_;
    nlohmann::ordered_json facts_ = nlohmann::ordered_json::object();
};

}  // namespace lf
