// The whole game booted headless with the desktop SDK: the start line, readiness after the
// load delay, results (forced by sdk.json or as watched), analytics lines and bad settings.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/input/InputModule.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/sdk/AdController.h"
#include "game/sdk/AdEvents.h"
#include "game/sdk/AdPlatformSelect.h"
#include "game/sdk/AndroidParameter.h"
#include "sdk-desktop/DesktopSdk.h"
#include "sdk-desktop/HouseAd.h"
#include "tests/game/sdk/AdTestSupport.h"
#include "tests/support/Harness.h"

namespace {

using adtest::Outcome;

// Each test boots a headless game over a temporary data folder, drives the advertising facade,
// steps frames and then checks callbacks, log text and scene objects. Boot has to come first,
// because the facade, the clicks and the ad lookup all reach into the running game. The folder
// outlives a game, so a test can reset the game and boot a second one over the same files. Ad
// results are gathered in an Outcome whose text counts successes, failures and errors in that
// order: "0/1/0" is one failure.
class AdDesktopSdk : public ::testing::Test {
protected:
    /// Boots the game with `settings` as sdk.json ("" for none) and runs its first frames.
    lftest::GameHarness& Boot(const std::string& settings = "") {
        // Empty settings write nothing, so an sdk.json from an earlier Boot in the same test would
        // still be read.
        if (!settings.empty()) data.Write("sdk.json", settings);
        lftest::GameHarness::Options o;
        o.dataDir = data.path();
        // The new game is built before the assignment destroys the old one, so a test that boots
        // twice must call game.reset() first or two games exist at once.
        game = std::make_unique<lftest::GameHarness>(o);
        game->StepFrames(2);
        return *game;
    }
    AdPlatformSelect& Facade() {
        AdPlatformSelect* f = Ad::Singleton<AdPlatformSelect>::Instance();
        // ASSERT macros only work in functions returning void, so a missing facade ends the test
        // by exception.
        if (!f) throw std::runtime_error("no facade");
        return *f;
    }
    // Reads the whole file again on each call. A missing file gives an empty list, while a blank
    // or malformed line makes the parser throw and so fails the test.
    std::vector<nlohmann::json> AnalyticsLines() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(data.path() / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }

    /// Presses and releases the mouse over the middle of `button`, one frame each.
    void Click(const lf::Component& button) {
        glm::vec3 c[4];
        static_cast<const lf::RectTransform&>(button.transform()).GetWorldCorners(c);
        // Corners 0 and 2 lie diagonally opposite, so half their sum is the centre: (100, 200) and
        // (180, 240) give (140, 220).
        glm::vec2 middle = (glm::vec2(c[0]) + glm::vec2(c[2])) * 0.5f;
        auto& input = game->engine().Module<lf::InputModule>();
        input.PressMouse(middle);
        game->StepFrames(1);
        input.ReleaseMouse(middle);
        game->StepFrames(1);
    }
    // Looks the ad up by name each time and returns null once it has left the scene, so call it
    // again after closing an ad instead of keeping the old pointer.
    sdk::HouseAd* ShownAd() {
        lf::GameObject* root = game->scene().Find("DesktopSdkAd");
        return root ? root->GetComponent<sdk::HouseAd>() : nullptr;
    }

    // Declared before the game so that it is destroyed after it: the folder is still there while
    // the game shuts down.
    lftest::TempDir data;
    std::unique_ptr<lftest::GameHarness> game;
};

TEST_F(AdDesktopSdk, AFreshHeadlessStartLogsTheStartLineAndGetsTheRemoteConfiguration) {
    lftest::GameHarness& g = Boot();
    EXPECT_EQ(g.log().Count("程序启动111"), 1);
    ASSERT_TRUE(AdController::I);
    EXPECT_EQ(AdController::I->gameObject().name(), "AdController");
    EXPECT_TRUE(AdController::I->androidClass);
    // With no sdk.json this text is the default. The test follows it from the log line to the
    // parsed flag and the online value, and the count of 1 rules out a second delivery.
    EXPECT_EQ(g.log().Count(R"(OnGetConfigured__{"enable_complete_dialog":true})"), 1);
    EXPECT_TRUE(AndroidParameter::Instance().IsEnableEndView());
    EXPECT_EQ(Facade().GetOnlineValue(), std::optional<std::string>(R"({"enable_complete_dialog":true})"));
    EXPECT_EQ(g.log().CountLevel(lf::Log::Level::Error), 0);
}

TEST_F(AdDesktopSdk, WithSdkJsonForcingFailAShownAdEndsInTheFailureCallback) {
    lftest::GameHarness& g = Boot(R"({"outcome": "Fail", "loadDelay": 0.5, "adLength": 1})");
    // 0.6 s is past the 0.5 s load delay, so the ad can be shown.
    g.StepSeconds(0.6);
    Outcome o;
    Facade().ShowAd("boost", o.Succ(), o.Fail(), o.Error(), "{}");
    g.StepSeconds(0.9);
    EXPECT_EQ(o.Text(), "0/0/0");  // still on screen
    // 0.9 + 0.2 = 1.1 s on screen, past the 1 s ad length. The ad ran in full, so only the forced
    // outcome turns it into a failure.
    g.StepSeconds(0.2);
    EXPECT_EQ(o.Text(), "0/1/0");
    EXPECT_TRUE(g.log().Has("Fail Play Videoboost"));
}

TEST_F(AdDesktopSdk, AdsBecomeReadyAfterTheLoadDelayAndAShownOneLoadsAgain) {
    lftest::GameHarness& g = Boot(R"({"loadDelay": 2, "adLength": 3, "scenes": ["level"]})");
    int ready = 0;
    EXPECT_FALSE(Facade().IsAdReady("boost", [&] { ++ready; }));  // asking starts the load
    // 1.9 s and then 2.1 s in total bracket the 2 s load delay; the callback kept from the first
    // query fires between the two.
    g.StepSeconds(1.9);
    EXPECT_EQ(ready, 0);
    g.StepSeconds(0.2);
    EXPECT_EQ(ready, 1);
    // For an ad that is already loaded the callback runs before IsAdReady returns, so the count is
    // 2 with no frame stepped.
    EXPECT_TRUE(Facade().IsAdReady("boost", [&] { ++ready; }));
    EXPECT_EQ(ready, 2);

    Outcome watched, early;
    Facade().ShowAd("boost", watched.Succ(), watched.Fail(), watched.Error(), "{}");
    Facade().ShowAd("level", early.Succ(), early.Fail(), early.Error(), "{}");  // another ad is on screen
    g.StepFrames(3);
    EXPECT_EQ(early.Text(), "0/0/1");
    EXPECT_TRUE(g.log().Has("Play Video With NoFindErrorlevelBusy"));
    EXPECT_FALSE(Facade().IsAdReady("boost", [&] { ++ready; }));  // shown, so loading again
    // Together with the few frames above this passes the 3 s ad length, so the watched ad
    // succeeds; the refused second ad has not disturbed it.
    g.StepSeconds(3);
    EXPECT_EQ(watched.Text(), "1/0/0");
    // More than 5 s have now passed since the ad was shown, enough for the 3 s ad and a full 2 s
    // load one after the other. The callback from the query during loading makes the count 3.
    g.StepSeconds(2.1);
    EXPECT_EQ(ready, 3);

    // "store" is neither listed in scenes nor queried earlier in this test, so it has no loaded
    // ad; the reason logged is NotReady instead of Busy.
    Outcome notLoaded;
    Facade().ShowAd("store", notLoaded.Succ(), notLoaded.Fail(), notLoaded.Error(), "{}");
    g.StepFrames(3);
    EXPECT_EQ(notLoaded.Text(), "0/0/1");
    EXPECT_TRUE(g.log().Has("Play Video With NoFindErrorstoreNotReady"));
}

TEST_F(AdDesktopSdk, AShownAdCoversTheGameAndClosingItEarlyIsAFailure) {
    lftest::GameHarness& g = Boot(R"({"loadDelay": 0.5, "adLength": 3})");
    g.StepSeconds(0.6);
    Outcome o;
    Facade().ShowAd("boost", o.Succ(), o.Fail(), o.Error(), "{}");
    // One frame puts the ad into the scene and is far short of its 3 s countdown, so the skip
    // below counts as early.
    g.StepFrames(1);
    sdk::HouseAd* ad = ShownAd();
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->scene(), "boost");
    // Its canvas is the top one and its backdrop takes every pointer.
    EXPECT_EQ(lf::Canvas::RootCanvases().back(), ad->GetComponent<lf::Canvas>());
    lf::Graphic* top = lf::EventSystem::RaycastTop({270, 480});
    ASSERT_NE(top, nullptr);
    // The graphic hit may be a child of the ad, so the check climbs through its parents to the
    // HouseAd.
    EXPECT_EQ(top->GetComponentInParent<sdk::HouseAd>(), ad);
    EXPECT_FALSE(ad->closeButton()->gameObject().activeSelf());  // only after the countdown

    ASSERT_NE(ad->skipButton(), nullptr);
    Click(*ad->skipButton());
    g.StepFrames(2);
    EXPECT_EQ(o.Text(), "0/1/0");
    EXPECT_EQ(ShownAd(), nullptr);
    EXPECT_TRUE(g.log().Has("DesktopSdk: ad boost ends with Fail"));
}

TEST_F(AdDesktopSdk, WithAPlayerTheAdWaitsForTheCloseButtonAfterItsCountdown) {
    lftest::GameHarness& g = Boot(R"({"loadDelay": 0.5, "adLength": 2})");
    // Without this a headless ad ends by itself after its countdown, and the rating prompt and
    // icon box only reach the log. It is set before anything is shown.
    sdk::DesktopSdk::Current()->interactive(true);
    g.StepSeconds(0.6);
    Outcome o;
    Facade().ShowAd("store", o.Succ(), o.Fail(), o.Error(), "{}");
    g.StepSeconds(3);
    sdk::HouseAd* ad = ShownAd();
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(o.Text(), "0/0/0");  // the countdown is over, the player has not closed it yet
    // Unlike activeSelf this also needs every parent to be active, which the click below depends
    // on.
    ASSERT_TRUE(ad->closeButton()->gameObject().activeInHierarchy());
    Click(*ad->closeButton());
    g.StepFrames(2);
    EXPECT_EQ(o.Text(), "1/0/0");
    EXPECT_EQ(ShownAd(), nullptr);
}

TEST_F(AdDesktopSdk, WithAPlayerTheRatingPromptAndIconBoxOpenAndCloseOnTheirButtons) {
    lftest::GameHarness& g = Boot();
    sdk::DesktopSdk::Current()->interactive(true);
    Facade().PlayRate("{}");
    g.StepFrames(1);
    lf::GameObject* rating = g.scene().Find("DesktopSdkRating");
    ASSERT_NE(rating, nullptr);
    Click(*g.scene().Find("DesktopSdkRating/Card/Star4")->GetComponent<lf::Button>());
    EXPECT_TRUE(g.log().Has("DesktopSdk: rated 4 of 5 stars"));
    EXPECT_EQ(g.scene().Find("DesktopSdkRating"), nullptr);

    Facade().OpenIconBox();
    g.StepFrames(1);
    ASSERT_NE(g.scene().Find("DesktopSdkIconBox"), nullptr);
    Click(*g.scene().Find("DesktopSdkIconBox/Card/Close")->GetComponent<lf::Button>());
    EXPECT_TRUE(g.log().Has("DesktopSdk: icon box closed"));
    EXPECT_EQ(g.scene().Find("DesktopSdkIconBox"), nullptr);
}

TEST_F(AdDesktopSdk, AnalyticsEventsAreAppendedAsJsonLines) {
    lftest::GameHarness& g = Boot();
    // The in-level view of the start scene has sent its own events by now; these follow them.
    const size_t before = AnalyticsLines().size();
    AdEvents::Send(AdEvent::startLevel, AdEvents::StartLevel(3, true));
    AdEvents::Send(AdEvent::storeClaim, AdEvents::StoreClaim(3, "Mr \"Bones\""));
    // Parameters that are not JSON are stored as a plain string, so the line itself stays valid
    // JSON.
    Facade().LogEvent("custom", "not json");
    auto all = AnalyticsLines();
    // Fatal on a mismatch, because the slice and the indexes below rely on exactly three new
    // lines.
    ASSERT_EQ(all.size(), before + 3);
    const std::vector<nlohmann::json> lines(all.begin() + long(before), all.end());
    EXPECT_EQ(lines[0]["event"], "startLevel");
    EXPECT_EQ(lines[0]["params"], nlohmann::json::parse(R"({"level":3,"enable_complete_dialog":true})"));
    EXPECT_EQ(lines[1]["params"]["model"], "Mr \"Bones\"");
    EXPECT_EQ(lines[2]["params"], "not json");
    EXPECT_TRUE(lines[0]["time"].is_number());
    // The log text is compared literally, so "level" must come first here; the parsed comparison
    // above ignores key order.
    EXPECT_TRUE(g.log().Has(R"(触发数据埋点|startLevel|{"level":3,"enable_complete_dialog":true})"));
}

TEST_F(AdDesktopSdk, SdkJsonSetsTheOnlineParametersAndTheRemoteConfiguration) {
    lftest::GameHarness& g = Boot(R"({"onlineParameters": {"enable_complete_dialog": false, "Log_Show": "1"},
                                      "remoteConfig": null})");
    // The object comes back as text with its keys sorted by byte value: the capital L of
    // "Log_Show" goes before the small e, although the settings list them the other way round.
    EXPECT_EQ(Facade().GetOnlineValue(),
              std::optional<std::string>(R"({"Log_Show":"1","enable_complete_dialog":false})"));
    // A null remoteConfig means that no configuration is delivered at all, which differs from
    // leaving the key out and getting the default.
    EXPECT_FALSE(g.log().Has("OnGetConfigured__"));
    EXPECT_FALSE(AndroidParameter::Instance().IsEnableEndView());
    game.reset();
    lftest::GameHarness& h =
        Boot(R"({"onlineParameters": "", "remoteConfig": "{\"enable_complete_dialog\":false}"})");
    // An empty string is a value of its own here, distinct from having no online value.
    EXPECT_EQ(Facade().GetOnlineValue(), std::optional<std::string>(""));
    EXPECT_TRUE(h.log().Has(R"(OnGetConfigured__{"enable_complete_dialog":false})"));
    EXPECT_FALSE(AndroidParameter::Instance().IsEnableEndView());
}

TEST_F(AdDesktopSdk, BadSettingsNameTheFileAndPathKeepTheirDefaultsAndTheFileStays) {
    const std::string text = R"({"loadDelay": "soon", "adLength": -1, "scenes": ["boost", 3], "outcome": 2,
                                 "remoteConfig": [1], "extra": true})";
    lftest::GameHarness& g = Boot(text);
    const std::string file = (data.path() / "sdk.json").string();
    // Each bad value is reported once under its own JSON path. Array positions count from zero, so
    // /scenes/1 is the number 3 after "boost".
    for (const char* path :
         {" at /loadDelay: ", " at /adLength: ", " at /scenes/1: ", " at /outcome: ", " at /remoteConfig: "})
        EXPECT_EQ(g.log().CountContaining(file + path), 1) << path;
    EXPECT_EQ(g.log().CountContaining(file + " at /extra: unknown key"), 1);
    const sdk::SdkSettings& s = sdk::DesktopSdk::Current()->settings();
    EXPECT_EQ(s.loadDelay, 2.0);
    EXPECT_EQ(s.adLength, 5.0);
    // Only the bad element is dropped; the valid one before it is kept and the list does not fall
    // back to its default.
    EXPECT_EQ(s.scenes, std::vector<std::string>{"boost"});
    EXPECT_EQ(s.remoteConfig, std::optional<std::string>(R"({"enable_complete_dialog":true})"));
    std::ifstream in(data.path() / "sdk.json");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);

    game.reset();
    lftest::GameHarness& h = Boot("{\"loadDelay\": 1,");
    EXPECT_EQ(h.log().CountContaining(file + ": not valid JSON"), 1);
    // The cut-off text does contain a complete loadDelay of 1, but nothing is taken from a file
    // that fails to parse, so the default 2 stays.
    EXPECT_EQ(sdk::DesktopSdk::Current()->settings().loadDelay, 2.0);
}

TEST_F(AdDesktopSdk, HeadlessVibrationRatingAndIconBoxOnlyReachTheLog) {
    lftest::GameHarness& g = Boot();
    Facade().Vibrate(1000, 400);
    Facade().PlayRate("{}");
    Facade().OpenIconBox();
    EXPECT_TRUE(g.log().Has("DesktopSdk: vibrate strong 1000 for 400 ms"));
    // The same call is logged a second time by the device side, where strength 1000 reads as 1.00.
    EXPECT_TRUE(g.log().Has("Device vibration: 400 ms at strength 1.00"));
    EXPECT_TRUE(g.log().Has("DesktopSdk: rating prompt {}"));
    EXPECT_TRUE(g.log().Has("DesktopSdk: icon box"));
    // With a player the prompts are found after one frame, so the same frame is given here before
    // checking that none opened.
    g.StepFrames(1);
    EXPECT_EQ(g.scene().Find("DesktopSdkRating"), nullptr);
    EXPECT_EQ(g.scene().Find("DesktopSdkIconBox"), nullptr);
}

}  // namespace
