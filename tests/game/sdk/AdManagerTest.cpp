// The legacy ad manager: its rewarded video succeeds at once, its native calls are skipped,
// and in a scene it names its object and counts the interstitial gap down.
#include "game/manager/AdManager.h"
#include "tests/game/sdk/AdTestSupport.h"

namespace {

class AdLegacyManager : public adtest::AdFixture {
protected:
    // This overload hides the base Spawn, hence the qualified call inside. The flag is written
    // into the template, so the component already has it when it is created.
    AdManager& Spawn(bool ad) {
        return *AdFixture::Spawn(
                    std::string(R"({"name": "Legacy", "components": [{"type": "AdManager", "ad": )") +
                    (ad ? "true" : "false") + "}]}")
                    .GetComponent<AdManager>();
    }
    // Returns every captured text in order, so comparing the whole list also catches extra or
    // reordered lines.
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (auto& l : log.lines()) out.push_back(l.text);
        return out;
    }
};

TEST_F(AdLegacyManager, ShowVideoLogsTwiceWithAdsOnAndRunsItsActionOnceBeforeReturning) {
    AdManager& m = Spawn(true);
    // Clearing after the spawn keeps start-up lines out of the exact comparison.
    log.Clear();
    int runs = 0;
    m.ShowVideo([&] { ++runs; });
    // No frame is stepped, so the action must have run inside ShowVideo.
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"ShowVideo", "ShowVideo", "AfterPlayVideosuccess"}));

    // Only the lower-case status runs the kept callback, and it is kept after running.
    for (auto [status, expected] : {std::pair{"Success", 1}, {"fail", 1}, {"success", 2}}) {
        m.AfterPlayVideo(status);
        EXPECT_EQ(runs, expected) << status;
    }
}

TEST_F(AdLegacyManager, WithAdsOffTheVideoSucceedsSilentlyAndEventsAreDropped) {
    AdManager& m = Spawn(false);
    log.Clear();
    int runs = 0;
    m.ShowVideo([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"AfterPlayVideosuccess"}));
    // With ads off a video counts as loaded, while the next test expects false with ads on.
    EXPECT_TRUE(m.IsVideoLoaded());
    log.Clear();
    m.LogEvent("startLevel", nlohmann::json{{"level", 1}}, StageType::FireBaseAndUM);
    m.PhoneShake(20);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"PhoneShake 20"}));
}

TEST_F(AdLegacyManager, EveryOperationLogsItsLineAndNoNativeCallIsMade) {
    AdManager& m = Spawn(true);
    log.Clear();
    AdManager::CadenceInitWith("cadence");
    AdManager::ShowBanner(1);
    AdManager::CloseBanner();
    AdManager::ShowInterstitial("pause");
    // nlohmann::json keeps object keys sorted, so the logged payload has duration before level
    // whatever order they are given in.
    m.LogEvent("completeLevel", nlohmann::json{{"duration", 42}, {"level", 7}}, StageType::OnlyUM);
    m.LogEvent("refreshLevel", std::nullopt, StageType::OnlyFireBase);
    m.PhoneShake(15);
    m.SetConfigVersion("1.2");
    m.ShowSplash();
    m.AfterFetchConfig("fail");
    // A successful fetch goes on to the value step and adds "AfterGetValue"; a failed one logs
    // only itself. Eleven calls therefore give twelve lines.
    m.AfterFetchConfig("success");
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "CadenceInitWith|cadence", "ShowBanner|1", "CloseBanner", "ShowInterstitial|pause",
                           R"(LogEvent completeLevel {"duration":42,"level":7})", "LogEvent refreshLevel",
                           "PhoneShake 15", "SetConfigVersion 1.2", "showSplash", "AfterFetchConfig fail",
                           "AfterFetchConfig success", "AfterGetValue"}));
    EXPECT_FALSE(m.jo);
    EXPECT_FALSE(m.IsVideoLoaded());
    EXPECT_EQ(m.GetOnlineValue("Log_Show"), std::nullopt);
}

TEST_F(AdLegacyManager, GetValueReadsNothingOnHmsAndLogsAnEmptyValueOtherwise) {
    AdManager& m = Spawn(true);
    m.Platform = Platform::HMS;
    log.Clear();
    m.GetValue();
    EXPECT_TRUE(log.lines().empty());
    m.Platform = Platform::Android;
    m.GetValue();
    // The first line ends in a space because the value after the key is empty.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"GetOnlineValue Log_Show ", "needShowLog  False"}));
    EXPECT_FALSE(m.needShowLog);
}

TEST_F(AdLegacyManager, ItNamesItsObjectAndCountsTheInterstitialGapDown) {
    AdManager& m = Spawn(true);
    Frame();
    EXPECT_EQ(m.gameObject().name(), "AdManager");
    EXPECT_EQ(&AdManager::I(), &m);
    // The finished interstitial sets the gap to 15 seconds, and each frame then takes off its own
    // duration.
    m.AfterPlayInterstitial("pause");
    EXPECT_FLOAT_EQ(m._gapInter, 15.0f);
    // 15 s of 1/60 s frames, give or take the one frame that float rounding may add.
    Frame(60 * 15 - 1);
    EXPECT_GT(m._gapInter, 0.0f);
    Frame(2);
    EXPECT_LE(m._gapInter, 0.0f);
    // The countdown may overshoot by less than one frame, since it stops once the gap is no longer
    // positive.
    EXPECT_GT(m._gapInter, -1.0f / 60);
    float stopped = m._gapInter;
    Frame(10);
    // Exact equality is right here because a stopped gap is not written to again.
    EXPECT_EQ(m._gapInter, stopped);
}

}  // namespace
