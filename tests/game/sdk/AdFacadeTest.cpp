// The facade: start-up (platform, controller from its template, naming), one log line per
// request, dispatch by platform, and what it does without a controller.
#include "engine/assets/Resources.h"
#include "game/sdk/AdPlatformSelect.h"
#include "game/sdk/AndroidParameter.h"
#include "game/sdk/IOS_AdController.h"
#include "tests/game/sdk/AdTestSupport.h"

namespace {

using adtest::Outcome;

// A content folder with controller templates wired to the fake SDK.
class AdFacadeTest : public adtest::AdFixture {
protected:
    // The templates are written and the content root is switched here, before a test body can
    // start a facade, because the facade loads its controller by resource path while it is being
    // created. The base fixture is already built, so fake.className() can go into the template and
    // route the controller's native calls to the fake.
    AdFacadeTest() {
        // Both the object name and ControllerName contain a space, so the first test can show that
        // the final name, "AdController", has it removed.
        content.Write("Ad/AdController.prefab.json", lf::Json{{"name", "Ad Controller"},
                                                              {"components",
                                                               {{{"type", "AdController"},
                                                                 {"loadAd", true},
                                                                 {"ControllerName", "Ad Controller"},
                                                                 {"AndroidClassName", fake.className()},
                                                                 {"AndroidShowAd", "showAd"},
                                                                 {"AndroidIsAdReady", "isAdReady"},
                                                                 {"AndroidEventFunc", "logEvent"},
                                                                 {"AndroidGetConfig", "getConfig"},
                                                                 {"AndroidRateFunc", "rate"},
                                                                 {"AndroidVibrateFunc", "vibrate"},
                                                                 {"AndroidIconBox", "iconBox"}}}}}
                                                         .dump());
        // On iOS the AndroidGetConfig field holds the online JSON text itself instead of a native
        // method name. The iOS test expects exactly this text back from GetOnlineValue.
        content.Write("Ad/IOS_AdController.prefab.json",
                      R"({"name": "IOS", "components": [{"type": "IOS_AdController",
                          "AndroidGetConfig": "{\"enable_complete_dialog\":true}"}]})");
        lf::Resources::SetContentRoot(content.path());
    }
    // The content root is process-wide, so it must return to the shared test content or later
    // tests would look in this fixture's folder. The body runs before the content member is
    // destroyed, so the root is moved off the folder first.
    ~AdFacadeTest() override { lf::Resources::SetContentRoot(lftest::ContentDir()); }

    // Creation work runs inside this call: the first test sees the log line, the platform and the
    // controller without stepping a frame. The scene holds the object, and callers only borrow the
    // reference.
    AdPlatformSelect& StartFacade() {
        return *Spawn(R"({"name": "AdPlatformSelect", "components": [{"type": "AdPlatformSelect"}]})")
                    .GetComponent<AdPlatformSelect>();
    }

    lftest::TempDir content;
};

TEST_F(AdFacadeTest, CreationLogsFixesAndroidAndMakesTheControllerNamedWithoutCloneOrSpaces) {
    // These two checks rely on the fixture resetting statics, since a platform or instance left by
    // an earlier test would hide what creation changes.
    EXPECT_EQ(AdPlatformSelect::Platform(), Platform::Defeault);
    EXPECT_EQ(Ad::Singleton<AdPlatformSelect>::Instance(), nullptr);
    AdPlatformSelect& facade = StartFacade();
    // A fatal assertion is needed because the next line indexes the first captured line.
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines()[0].text, "程序启动111");
    EXPECT_EQ(Ad::Singleton<AdPlatformSelect>::Instance(), &facade);
    EXPECT_EQ(AdPlatformSelect::Platform(), Platform::Android);
    ASSERT_TRUE(AdController::I);
    EXPECT_EQ(AdController::I->gameObject().name(), "AdController");
    // The controller outlives a scene change while the facade does not, so a facade in a later
    // scene can meet a controller that already exists.
    EXPECT_TRUE(AdController::I->gameObject().survivesSceneChange());
    EXPECT_FALSE(facade.gameObject().survivesSceneChange());
    EXPECT_EQ(AdPlatformSelect::GetModelPath(Platform::Android),
              std::optional<std::string>("Ad/AdController"));
    EXPECT_EQ(AdPlatformSelect::GetModelPath(Platform::iOS),
              std::optional<std::string>("Ad/IOS_AdController"));
    // A platform without a template yields an absent path, not an empty string.
    for (Platform p : {Platform::Defeault, Platform::NoAD, Platform::HMS})
        EXPECT_EQ(AdPlatformSelect::GetModelPath(p), std::nullopt);
}

TEST_F(AdFacadeTest, EveryRequestWritesItsLineAndReachesTheSdk) {
    AdPlatformSelect& f = StartFacade();
    // One frame lets start-up finish before the log is cleared. The fake's call list is not
    // cleared, so the exact comparison below also proves that start-up made no recorded SDK call.
    Frame();
    fake.onlineValue(R"({"enable_complete_dialog":false})");
    log.Clear();
    Outcome o;
    f.ShowAd("boost", o.Succ(), o.Fail(), o.Error(), "{}");
    EXPECT_FALSE(f.IsAdReady("store", nullptr));
    f.LogEvent("startLevel", R"({"level":1,"enable_complete_dialog":false})");
    f.LogEvent("refreshLevel", "");
    EXPECT_EQ(f.GetOnlineValue(), std::optional<std::string>(R"({"enable_complete_dialog":false})"));
    f.PlayRate("{}");
    f.Vibrate(1000, 15);
    f.OpenIconBox();
    const std::vector<std::string> facadeLines = {
        "Ad_LogicLayer-->ShowAd(scene:boost,json:{})",
        "Ad_LogicLayer-->IsAdReady(scene:store)",
        R"(Ad_LogicLayer-->LogEvent(scene:startLevel,json{"level":1,"enable_complete_dialog":false}))",
        "Ad_LogicLayer-->LogEvent(scene:refreshLevel,json)",
        "获取在线参数)",
        "Ad_LogicLayer-->PlayRate(json{})",
        "Ad_LogicLayer-->Vibrate(strong:1000,milliseconds:15)",
        "Ad_LogicLayer-->OpenIconBox()",
    };
    std::vector<std::string> seen;
    // The online request has its own wording, so it is matched by its whole text and the other
    // lines by prefix. Lines written by the controller are left out, which keeps the comparison to
    // one line per request.
    for (auto& l : log.lines())
        if (l.text.starts_with("Ad_LogicLayer-->") || l.text == "获取在线参数)") seen.push_back(l.text);
    EXPECT_EQ(seen, facadeLines);
    // Arguments reach the SDK unchanged and in request order; the empty payload of refreshLevel
    // shows as nothing after the comma.
    EXPECT_EQ(fake.calls(),
              (std::vector<std::string>{"showAd(boost,{})", "isAdReady(store)",
                                        R"(logEvent(startLevel,{"level":1,"enable_complete_dialog":false}))",
                                        "logEvent(refreshLevel,)", "getConfig()", "rate({})",
                                        "vibrate(1000,15)", "iconBox()"}));
    // The ad result arrives as a native message that is delivered during a frame, so the counts
    // are read only after Frame(). "1/0/0" means one success, no failure and no error.
    fake.SendAfterAd("boost", "Success");
    Frame();
    EXPECT_EQ(o.Text(), "1/0/0");
}

TEST_F(AdFacadeTest, PlatformsWithoutAControllerDropEveryRequestButStillLog) {
    AdPlatformSelect& f = StartFacade();
    Frame();
    // The Android controller made at start-up still exists here. Only the static platform value
    // changes, so the loop shows that dispatch follows the platform and not the presence of a
    // controller.
    for (Platform p : {Platform::NoAD, Platform::Defeault, Platform::HMS}) {
        AdPlatformSelect::Platform(p);
        log.Clear();
        Outcome o;
        int ready = 0;
        f.ShowAd("store", o.Succ(), o.Fail(), o.Error(), "{}");
        EXPECT_FALSE(f.IsAdReady("store", [&] { ++ready; }));
        // Without a controller the result is a present but empty string, not an absent value.
        EXPECT_EQ(f.GetOnlineValue(), std::optional<std::string>(""));
        f.LogEvent("startLevel", "{}");
        f.PlayRate("{}");
        f.Vibrate(1000, 400);
        f.OpenIconBox();
        // A late "Success" must find no callback to run, which shows that the dropped ShowAd did
        // not store any.
        fake.SendAfterAd("store", "Success");
        Frame();
        EXPECT_EQ(o.Text(), "0/0/0") << int(p);
        EXPECT_EQ(ready, 0) << int(p);
        // Seven requests are made but only six carry this prefix; GetOnlineValue writes the
        // separate line checked next.
        EXPECT_EQ(log.CountContaining("Ad_LogicLayer-->"), 6) << int(p);
        EXPECT_TRUE(log.Has("获取在线参数)"));
        // This check depends on Has comparing whole lines, because the facade's own line contains
        // the same text followed by a parenthesis.
        EXPECT_FALSE(log.Has("获取在线参数")) << "the controller was not asked";
    }
    EXPECT_TRUE(fake.calls().empty());
}

TEST_F(AdFacadeTest, ASecondFacadeAndItsControllerRemoveThemselvesAndTheFirstGoOnServing) {
    AdPlatformSelect& first = StartFacade();
    AdController* controller = AdController::I.get();
    // A lf::Ref is held because the duplicate is destroyed at the end of the frame; the Ref then
    // tests false, where a plain reference would dangle.
    lf::Ref<lf::GameObject> second(StartFacade().gameObject());
    EXPECT_EQ(log.Count("程序启动111"), 2);
    EXPECT_EQ(AdPlatformSelect::Platform(), Platform::Android);
    EXPECT_EQ(engine.scene().FindObjectsOfType<AdController>().size(), 2u);  // until the frame ends
    Frame();
    EXPECT_FALSE(second);
    // Comparing with the saved pointer proves that the survivor is the first controller and not
    // merely that one is left.
    EXPECT_EQ(engine.scene().FindObjectsOfType<AdController>(), std::vector<AdController*>{controller});
    EXPECT_EQ(Ad::Singleton<AdPlatformSelect>::Instance(), &first);
    Outcome o;
    first.ShowAd("level", o.Succ(), o.Fail(), o.Error(), "{}");
    fake.SendAfterAd("level", "Fail");
    Frame();
    EXPECT_EQ(o.Text(), "0/1/0");
    EXPECT_EQ(fake.Count("showAd"), 1);
}

TEST_F(AdFacadeTest, WithoutAControllerTemplateEveryRequestIsANoOp) {
    std::filesystem::remove(content.path() / "Ad" / "AdController.prefab.json");
    // A cached copy under the same resource path would make deleting the file pointless, so the
    // cache is emptied before the facade starts.
    lf::Resources::ClearCache();
    AdPlatformSelect& f = StartFacade();
    Frame();
    // The platform is still Android, so requests take the Android route and meet a null controller
    // there.
    EXPECT_EQ(AdPlatformSelect::Platform(), Platform::Android);
    EXPECT_FALSE(AdController::I);
    Outcome o;
    int ready = 0;
    f.ShowAd("boost", o.Succ(), o.Fail(), o.Error(), "{}");
    EXPECT_FALSE(f.IsAdReady("boost", [&] { ++ready; }));
    EXPECT_EQ(f.GetOnlineValue(), std::optional<std::string>(""));
    f.LogEvent("startLevel", "{}");
    f.PlayRate("{}");
    f.Vibrate(1000, 15);
    f.OpenIconBox();
    Frame();
    EXPECT_EQ(o.Text(), "0/0/0");
    EXPECT_EQ(ready, 0);
    EXPECT_FALSE(AndroidParameter::Instance().IsEnableEndView());
    // The log is not cleared in this test, so the zero also covers the failed template lookup
    // during start-up.
    EXPECT_EQ(log.CountLevel(lf::Log::Level::Warning) + log.CountLevel(lf::Log::Level::Error), 0);
}

TEST_F(AdFacadeTest, OnIosTheControllerAnswersReadyAndItsOwnOnlineTextAndListensAsAdManager) {
    // The creation step always fixes Android; switch afterwards and build the iOS controller.
    AdPlatformSelect& f = StartFacade();
    AdPlatformSelect::Platform(Platform::iOS);
    // InitAdController chooses the template from the current platform, so the platform has to be
    // switched first.
    f.InitAdController();
    IOS_AdController* ios = Ad::Singleton<IOS_AdController>::Instance();
    ASSERT_NE(ios, nullptr);
    // The template calls the object "IOS", but native messages are addressed by object name, and
    // the SendMessage calls below reach it only as "AdManager".
    EXPECT_EQ(ios->gameObject().name(), "AdManager");
    Frame();
    int ready = 0;
    Outcome o;
    // Readiness is answered at once with true, and the callback is not run as well.
    EXPECT_TRUE(f.IsAdReady("boost", [&] { ++ready; }));
    EXPECT_EQ(ready, 0);
    EXPECT_EQ(f.GetOnlineValue(), std::optional<std::string>(R"({"enable_complete_dialog":true})"));
    f.ShowAd("boost", o.Succ(), o.Fail(), o.Error(), "{}");
    f.LogEvent("startLevel", "{}");
    lf::NativeBridge::SendMessage("AdManager", "AfterAd", R"({"scene":"boost","status":"Success"})");
    lf::NativeBridge::SendMessage("AdManager", "OnAdReady", "boost");
    Frame();
    // ShowAd on iOS keeps no callbacks, so the "Success" message finds none for boost and only
    // logs that. The ready message ends the same way.
    EXPECT_EQ(o.Text(), "0/0/0");
    EXPECT_TRUE(log.Has("VideoCallback is NULL!boost"));
    EXPECT_TRUE(log.Has("Null Action OnAdReady,scene:boost"));
    EXPECT_EQ(fake.Count("showAd") + fake.Count("logEvent"), 0);
}

}  // namespace
