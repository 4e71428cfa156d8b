// Frame statistics: percentiles by nearest rank over tables of frame times, and `--stats`
// writing its JSON at the end of a headless run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/app/FrameStats.h"

namespace lf {
namespace {

// One row of the table: frame times in milliseconds as they arrive, then the values the JSON must
// report for them.
struct PercentileCase {
    std::vector<double> frames;
    double p50, p95, p99, maxMs;
    int over;
};

TEST(FrameStats, PercentilesOverBudgetAndDrawCalls) {
    std::vector<double> hundred;
    for (int i = 1; i <= 100; ++i) hundred.push_back(double(i));
    // Nearest rank takes the time at rank ceil(p * n) of the sorted list, so a percentile is a
    // measured time and not an interpolation. With four frames the median is rank 2 of 3.0, 16.7,
    // 16.71, 40.0, which is 16.7, and p95 is rank ceil(3.8) = 4, which is 40. In the run from 1 to
    // 100, the times 17 to 100 are over budget, 84 of them. No frames at all must give zeros.
    const PercentileCase cases[] = {
        {{}, 0, 0, 0, 0, 0},
        {{5.0}, 5, 5, 5, 5, 0},
        {{16.7, 16.71, 3.0, 40.0}, 16.7, 40, 40, 40, 2},  // 16.7 is on the budget, not over it
        {hundred, 50, 95, 99, 100, 84},
        {{20, 10, 30}, 20, 30, 30, 30, 2},  // order of arrival does not matter
    };
    for (auto& c : cases) {
        FrameStats s;
        for (double t : c.frames) s.AddFrame(t, 7);
        auto j = s.ToJson();
        SCOPED_TRACE(j.dump());
        EXPECT_EQ(j["frames"], c.frames.size());
        EXPECT_DOUBLE_EQ(j["frameTimeMs"]["median"].get<double>(), c.p50);
        EXPECT_DOUBLE_EQ(j["frameTimeMs"]["p95"].get<double>(), c.p95);
        EXPECT_DOUBLE_EQ(j["frameTimeMs"]["p99"].get<double>(), c.p99);
        EXPECT_DOUBLE_EQ(j["frameTimeMs"]["max"].get<double>(), c.maxMs);
        EXPECT_EQ(j["framesOver16_7ms"], c.over);
        EXPECT_DOUBLE_EQ(j["drawCallsPerFrame"]["mean"].get<double>(), c.frames.empty() ? 0.0 : 7.0);
        // Expected even in the row without frames, so the figure cannot depend on the recorded
        // times.
        EXPECT_GT(j["peakRssMB"].get<double>(), 1.0);
    }
}

TEST(FrameStats, FrameRateComesFromTheIntervalsWhenTheLoopPaces) {
    // A paced window: 5 ms of work per frame, shown every 20 ms.
    FrameStats paced;
    // The first frame has no frame before it, so it passes an interval of 0. The rate must be 1000
    // / 20 = 50, not the 1000 / 5 = 200 that the work alone would suggest.
    for (int i = 0; i < 9; ++i) paced.AddFrame(5.0, 1, i == 0 ? 0.0 : 20.0);
    auto j = paced.ToJson();
    EXPECT_DOUBLE_EQ(j["frameIntervalMedianMs"].get<double>(), 20.0);
    EXPECT_DOUBLE_EQ(j["medianFps"].get<double>(), 50.0);
    EXPECT_DOUBLE_EQ(j["frameTimeMs"]["median"].get<double>(), 5.0);
    // Headless: no intervals, the rate of the work itself.
    FrameStats headless;
    // With the interval argument left out, the rate falls back to the work time: 1000 / 4 = 250.
    for (int i = 0; i < 3; ++i) headless.AddFrame(4.0, 0);
    j = headless.ToJson();
    EXPECT_FALSE(j.contains("frameIntervalMedianMs"));
    EXPECT_DOUBLE_EQ(j["medianFps"].get<double>(), 250.0);
}

TEST(FrameStats, StatsOptionWritesTheRunAtExitAndABadPathIsAnError) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("lf_stats_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "stats.json";
    struct Case {
        std::string path;
        int status;
    };
    // The second path lies in a folder that is never created, so that run must end with status 1.
    // The first run's file is the one read back below.
    const Case cases[] = {{file.string(), 0}, {(dir / "missing" / "stats.json").string(), 1}};
    for (auto& c : cases) {
        std::string args[] = {"limbfall",  "--headless",   "--frames",  "12", "--scene",    "Showcase",
                              "--content", LF_CONTENT_DIR, "--seed",    "1",  "--data-dir", dir.string(),
                              "--stats",   c.path,         "--quality", "low"};
        std::vector<char*> argv;
        // The pointers lead into the strings of args, which must outlive argv and stay unchanged
        // in size.
        for (auto& a : args) argv.push_back(a.data());
        EXPECT_EQ(Application::Main(int(argv.size()), argv.data()), c.status) << c.path;
    }
    std::ifstream in(file);
    ASSERT_TRUE(in) << "no statistics written";
    auto j = nlohmann::json::parse(in);
    EXPECT_EQ(j["mode"], "headless");
    EXPECT_EQ(j["frames"], 12);
    EXPECT_GT(j["frameTimeMs"]["max"].get<double>(), 0.0);
    EXPECT_GE(j["frameTimeMs"]["max"].get<double>(), j["frameTimeMs"]["p99"].get<double>());
    EXPECT_TRUE(j["qualitySteps"].is_array());
    EXPECT_GT(j["peakRssMB"].get<double>(), 1.0);
    std::filesystem::remove_all(dir);

    // A quality that does not exist is refused like any bad option.
    std::string bad[] = {"limbfall", "--headless", "--quality", "ultra"};
    std::vector<char*> argv;
    for (auto& a : bad) argv.push_back(a.data());
    AppOptions o;
    EXPECT_EQ(Application::Parse(int(argv.size()), argv.data(), o), 2);
}

}  // namespace
}  // namespace lf
