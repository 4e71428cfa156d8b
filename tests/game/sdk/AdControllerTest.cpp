// The Android controller against a fake native SDK: results per scene, readiness, the remote
// configuration, native calls, and what happens without an SDK or before the first frame.
#include "game/sdk/AndroidParameter.h"
#include "tests/game/sdk/AdTestSupport.h"

namespace {

using adtest::Outcome;

// Drives the ad controller against a fake native side: a test makes a request, the fake sends back
// a result, a readiness notice or a configuration, and Frame() lets the controller handle it. The
// native class is bound in the first frame, so tests that expect requests to cross run a frame
// right after spawning. Waiting callbacks are held by scene name in two dictionaries, callBackDict
// for results and OnADcallReadyBackDict for readiness, which the tests inspect directly. The log
// is checked as well, since a message that finds no callback shows itself only there.
class AdControllerTest : public adtest::AdFixture {};

TEST_F(AdControllerTest, WithLoadAdOffAnAdSucceedsAtOnceAndLeavesNoEntry) {
    AdController& c = SpawnController(false);
    Frame();
    int succ = 0;
    // The success callback runs inside ShowAd itself, with no frame and no native message in
    // between. The log lines below show that a Success result is still reported as if one had
    // arrived.
    c.ShowAd(
        "store", [&] { ++succ; }, nullptr, nullptr, "{}");
    EXPECT_EQ(succ, 1);
    EXPECT_TRUE(c.callBackDict.empty());
    EXPECT_TRUE(log.Has(
        R"(Receive Ad runtimeCallBack scene:store,status:Success,json{"scene":"store","status":"Success"})"));
    EXPECT_TRUE(log.Has("Succ Play Videostore"));
    // Every scene counts as ready; notices and configurations are ignored; nothing crosses over.
    int ready = 0;
    EXPECT_TRUE(c.isAdReady("boost", [&] { ++ready; }));
    EXPECT_EQ(ready, 1);
    fake.SendOnAdReady("boost");
    fake.SendConfigured(R"({"enable_complete_dialog":true})");
    Frame();
    // Even the complaint about a notice without a waiter is absent, so the notice was dropped
    // before any lookup.
    EXPECT_FALSE(log.Has("Null Action OnAdReady,scene:boost"));
    EXPECT_FALSE(c.androidConfig.enable_complete_dialog);
    c.OpenIconBox();
    // Counts cannot be negative, so a sum of zero means that none of the three was called.
    EXPECT_EQ(fake.Count("showAd") + fake.Count("isAdReady") + fake.Count("iconBox"), 0);
}

TEST_F(AdControllerTest, AResultRunsTheCallbackOfItsExactStatusThenForgetsTheScene) {
    AdController& c = SpawnController(true);
    Frame();
    struct Case {
        const char* status;
        const char* ran;  // succ/fail/error counts
        const char* line;
    };
    // Only the exact spellings "Success" and "Fail" select their callbacks; anything else,
    // including other letter case and an empty status, runs the error callback. The error line
    // joins scene and status without a separator, so an empty status leaves it ending in "boost".
    const Case cases[] = {
        {"Success", "1/0/0", "Succ Play Videoboost"},
        {"Fail", "0/1/0", "Fail Play Videoboost"},
        {"success", "0/0/1", "Play Video With NoFindErrorboostsuccess"},
        {"FAIL", "0/0/1", "Play Video With NoFindErrorboostFAIL"},
        {"", "0/0/1", "Play Video With NoFindErrorboost"},
        {"NoFill", "0/0/1", "Play Video With NoFindErrorboostNoFill"},
    };
    for (const Case& k : cases) {
        Outcome o;
        // Each case sees only its own lines; otherwise the "VideoCallback is NULL!boost" of an
        // earlier case would satisfy the check at the end of this one.
        log.Clear();
        c.ShowAd("boost", o.Succ(), o.Fail(), o.Error(), "{}");
        fake.SendAfterAd("boost", k.status);
        Frame();
        EXPECT_EQ(o.Text(), k.ran) << k.status;
        EXPECT_TRUE(log.Has(k.line)) << k.status;
        EXPECT_EQ(c.callBackDict.count("boost"), 0u) << k.status;
        // A repeated result finds nothing to run.
        fake.SendAfterAd("boost", k.status);
        Frame();
        EXPECT_EQ(o.Text(), k.ran) << k.status;
        EXPECT_TRUE(log.Has("VideoCallback is NULL!boost")) << k.status;
    }
}

TEST_F(AdControllerTest, ASecondShowAdForOneSceneReplacesTheFirstCallbacks) {
    AdController& c = SpawnController(true);
    Frame();
    Outcome first, second, other;
    c.ShowAd("boost", first.Succ(), first.Fail(), first.Error(), "{}");
    c.ShowAd("store", other.Succ(), other.Fail(), other.Error(), "{}");
    c.ShowAd("boost", second.Succ(), second.Fail(), second.Error(), "{}");
    fake.SendAfterAd("boost", "Success");
    Frame();
    EXPECT_EQ(first.Text(), "0/0/0");
    EXPECT_EQ(second.Text(), "1/0/0");
    EXPECT_EQ(other.Text(), "0/0/0");  // scene names are kept apart
    EXPECT_EQ(c.callBackDict.count("store"), 1u);
    // Replacing the callbacks does not hold back the native request: boost crosses twice although
    // only its second set of callbacks can run.
    EXPECT_EQ(fake.calls(),
              (std::vector<std::string>{"showAd(boost,{})", "showAd(store,{})", "showAd(boost,{})"}));
    EXPECT_TRUE(log.Has("showAd__showAd__scene:boost__paras:{}"));
}

TEST_F(AdControllerTest, AResultThatDoesNotParseLogsTheErrorAndKeepsTheWaitingEntry) {
    AdController& c = SpawnController(true);
    Frame();
    Outcome o;
    c.ShowAd("boost", o.Succ(), o.Fail(), o.Error(), "{}");
    // Covers text that is not JSON, JSON of the wrong shape, and objects whose values have the
    // wrong type.
    const char* bad[] = {"not json",
                         "",
                         "[\"boost\",\"Success\"]",
                         R"({"scene":"boost","status":1})",
                         R"({"scene":"boost","status":"Success")",
                         "\xff\xfe",
                         R"({"scene":["boost"]})",
                         "null"};
    for (const char* text : bad) {
        log.Clear();
        fake.SendAfterAdText(text);
        Frame();
        // The raw text is repeated in the error line, followed by a line break and the parser's
        // description. That wording is left open: the checks below only ask for something after
        // the prefix.
        const std::string prefix = std::string("Error Receive Ad runtimeCallBackjson:") + text + "\n,error:";
        ASSERT_EQ(log.CountLevel(lf::Log::Level::Error), 1) << text;
        EXPECT_TRUE(log.lines()[0].text.starts_with(prefix)) << log.lines()[0].text;
        EXPECT_GT(log.lines()[0].text.size(), prefix.size()) << "the error is described";
        // Handling goes on with an empty scene after the error, so the lookup finds nothing. That
        // holds even where the scene was readable, as in the case with status 1, and so boost
        // keeps waiting.
        EXPECT_TRUE(log.Has("VideoCallback is NULL!")) << text;
        EXPECT_EQ(o.Text(), "0/0/0") << text;
        EXPECT_EQ(c.callBackDict.count("boost"), 1u) << text;
    }
    // Missing keys count as empty: a result for the empty scene.
    fake.SendAfterAdText(R"({"status":"Success"})");
    Frame();
    EXPECT_TRUE(log.Has(R"(Receive Ad runtimeCallBack scene:,status:Success,json{"status":"Success"})"));
    // The boost entry has outlived eight bad texts and a result for the empty scene, and still
    // answers a proper result.
    fake.SendAfterAd("boost", "Success");
    Frame();
    EXPECT_EQ(o.Text(), "1/0/0");
}

TEST_F(AdControllerTest, ReadinessWaitsForOnAdReadyAndRunsItsCallbackOnce) {
    AdController& c = SpawnController(true);
    Frame();
    int ready = 0, replaced = 0;
    EXPECT_FALSE(c.isAdReady("boost", [&] { ++replaced; }));
    EXPECT_FALSE(c.isAdReady("boost", [&] { ++ready; }));  // replaces the first waiter
    // Registering a waiter must not run it, neither the one that was replaced nor the one that
    // replaced it.
    EXPECT_EQ(ready + replaced, 0);
    fake.SendOnAdReady("boost");
    Frame();
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(replaced, 0);
    EXPECT_TRUE(log.Has("OnAdReadyboost"));
    fake.SendOnAdReady("boost");
    Frame();
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(log.Has("Null Action OnAdReady,scene:boost"));
    // Ready now: the callback runs at once and nothing waits.
    fake.ready("boost", true);
    EXPECT_TRUE(c.isAdReady("boost", [&] { ++ready; }));
    EXPECT_EQ(ready, 2);
    // The first waiter was removed when its notice was served, and a call that returns true
    // registers none.
    EXPECT_TRUE(c.OnADcallReadyBackDict.empty());
    // Every question crosses to the native side, including the one whose waiter was replaced.
    EXPECT_EQ(fake.calls(),
              (std::vector<std::string>{"isAdReady(boost)", "isAdReady(boost)", "isAdReady(boost)"}));
}

TEST_F(AdControllerTest, RequestsBeforeTheFirstFrameFindNoNativeClassAndCallNothing) {
    // No Frame() follows here, unlike in the other tests: the requests below must meet a
    // controller that has not bound its native class.
    AdController& c = SpawnController(true);
    Outcome o;
    c.ShowAd("boost", o.Succ(), o.Fail(), o.Error(), "{}");
    int ready = 0;
    EXPECT_FALSE(c.isAdReady("store", [&] { ++ready; }));
    // No value at all means there is no native class to ask; a bound class with an empty method
    // name gives an empty string instead.
    EXPECT_EQ(c.GetOnlineValue(), std::nullopt);
    c.Event("startLevel", "{}");
    c.PlayRate("{}");
    c.Vibrate(1000, 15);
    c.OpenIconBox();
    EXPECT_TRUE(fake.calls().empty());
    EXPECT_EQ(fake.binds(), 0);
    EXPECT_EQ(c.callBackDict.count("boost"), 1u);  // the callbacks stay registered
    EXPECT_EQ(o.Text(), "0/0/0");
    Frame();  // the first frame binds the class; the waiting entries are still served
    EXPECT_EQ(fake.binds(), 1);
    fake.SendAfterAd("boost", "Fail");
    fake.SendOnAdReady("store");
    Frame();
    EXPECT_EQ(o.Text(), "0/1/0");
    EXPECT_EQ(ready, 1);
}

TEST_F(AdControllerTest, EveryRequestCrossesWithItsArgumentsAndLogLine) {
    AdController& c = SpawnController(true);
    Frame();
    fake.onlineValue(R"({"enable_complete_dialog":true})");
    // Null callbacks are accepted for both kinds of request, which still cross.
    c.ShowAd("level", nullptr, nullptr, nullptr, "{}");
    c.isAdReady("store", nullptr);
    c.Event("storeClaim", R"({"level":3,"model":"Ninja"})");
    EXPECT_EQ(c.GetOnlineValue(), std::optional<std::string>(R"({"enable_complete_dialog":true})"));
    c.PlayRate("{}");
    c.Vibrate(1000, 400);
    c.OpenIconBox();
    // Comparing the whole list also catches an extra call or a changed order, not just a wrong
    // argument.
    EXPECT_EQ(fake.calls(),
              (std::vector<std::string>{"showAd(level,{})", "isAdReady(store)",
                                        R"(logEvent(storeClaim,{"level":3,"model":"Ninja"}))", "getConfig()",
                                        "rate({})", "vibrate(1000,400)", "iconBox()"}));
    for (const char* line :
         {"showAd__showAd__scene:level__paras:{}", R"(触发数据埋点|storeClaim|{"level":3,"model":"Ninja"})",
          "获取在线参数", "触发评分接口",
          "Vibrate !!! strong:1000,millisSeconds:400,AndroidFuncName:vibrate"})
        EXPECT_TRUE(log.Has(line)) << line;
}

TEST_F(AdControllerTest, EmptyMethodNamesFallBackOrCallNothing) {
    // The second argument overrides parameters, here blanking the native method names one by one
    // while the class itself is still bound.
    AdController& c =
        SpawnController(true, R"("AndroidVibrateFunc": "", "AndroidGetConfig": "", "AndroidRateFunc": "",
        "AndroidEventFunc": "", "AndroidIconBox": "")");
    Frame();
    // With no native method named, every request ends in the same device vibration of 400 ms at
    // full strength, whatever was asked: 15 ms, 0 ms and even strength -3 for 99999 ms all give
    // that line once.
    for (auto [strong, ms] : {std::pair{1000, 15}, {1000, 400}, {0, 0}, {-3, 99999}}) {
        log.Clear();
        c.Vibrate(strong, ms);
        EXPECT_EQ(
            log.Count(fmt::format("Vibrate !!! strong:{0},millisSeconds:{1},AndroidFuncName:", strong, ms)),
            1);
        EXPECT_EQ(log.Count("Device vibration: 400 ms at strength 1.00"), 1) << strong << "," << ms;
    }
    // An empty string, not a missing value, because the class is bound and only the method name is
    // blank.
    EXPECT_EQ(c.GetOnlineValue(), std::optional<std::string>(""));
    c.PlayRate("{}");
    c.Event("startLevel", "{}");
    c.OpenIconBox();
    EXPECT_TRUE(fake.calls().empty());
}

TEST_F(AdControllerTest, TheRemoteConfigurationSwitchesTheEndViewAndBadTextKeepsIt) {
    EXPECT_FALSE(AndroidParameter::Instance().IsEnableEndView());  // no controller
    AdController& c = SpawnController(true);
    Frame();
    EXPECT_FALSE(AndroidParameter::Instance().IsEnableEndView());  // nothing arrived yet
    struct Case {
        const char* text;
        bool after;
    };
    // The rows build on each other and must stay in this order. The first sets true; the next four
    // cannot be used and leave it so, the text "false" included, since it is a string and not a
    // boolean. {"other":1} is a valid object without the key, so it does switch to false.
    const Case cases[] = {
        {R"({"enable_complete_dialog":true})", true},
        {"", true},
        {"{broken", true},
        {R"({"enable_complete_dialog":"false"})", true},
        {R"([false])", true},
        {R"({"other":1})", false},  // a missing key means false
        {R"({"enable_complete_dialog":true,"x":[1,2]})", true},
        {R"({"enable_complete_dialog":false})", false},
    };
    for (const Case& k : cases) {
        log.Clear();
        fake.SendConfigured(k.text);
        Frame();
        EXPECT_EQ(AndroidParameter::Instance().IsEnableEndView(), k.after) << k.text;
        // The raw text is logged whether or not it can be used.
        EXPECT_TRUE(log.Has(std::string("OnGetConfigured__") + k.text)) << k.text;
    }
    fake.SendConfigured(R"({"enable_complete_dialog":true})");
    Frame();
    // The setting must be on before the controller goes, or the false below would prove nothing
    // about its removal.
    ASSERT_TRUE(AndroidParameter::Instance().IsEnableEndView());
    lf::Object::DestroyImmediate(&c.gameObject());
    EXPECT_FALSE(AndroidParameter::Instance().IsEnableEndView());
}

TEST_F(AdControllerTest, ASecondControllerRemovesItselfAndTheFirstGoesOnServing) {
    AdController& first = SpawnController(true);
    // Held through a Ref because this object is expected to disappear: the Ref tests false once it
    // is gone, where a plain reference would dangle.
    lf::Ref<lf::GameObject> second(SpawnController(true, R"("ControllerName": "Other")").gameObject());
    Frame();
    EXPECT_FALSE(second);
    EXPECT_EQ(AdController::I.get(), &first);
    EXPECT_TRUE(first.gameObject().survivesSceneChange());
    Outcome o;
    first.ShowAd("boost", o.Succ(), o.Fail(), o.Error(), "{}");
    fake.SendAfterAd("boost", "Success");
    Frame();
    EXPECT_EQ(o.Text(), "1/0/0");
    // The name "Other" given to the second controller must not have reached the first.
    EXPECT_EQ(first.gameObject().name(), "AdController");
}

TEST_F(AdControllerTest, ACallbackMayAskAgainAndMayDestroyTheController) {
    AdController& c = SpawnController(true);
    Frame();
    int ready = 0;
    c.ShowAd(
        "boost", nullptr, [&] { c.isAdReady("boost", [&] { ++ready; }); }, nullptr, "{}");
    // Both messages are sent before a frame runs. The waiter is registered only by the failure
    // callback, so ready reaches 1 only if the result is handled before the notice.
    fake.SendAfterAd("boost", "Fail");
    fake.SendOnAdReady("boost");
    Frame(2);
    EXPECT_EQ(ready, 1);
    // An entry is removed only after its callback returns, so here the rest of the handling runs
    // after the controller's own object has been destroyed.
    c.ShowAd(
        "boost", [&] { lf::Object::DestroyImmediate(&c.gameObject()); }, nullptr, nullptr, "{}");
    fake.SendAfterAd("boost", "Success");
    EXPECT_NO_THROW(Frame(2));
    // The shared reference must read as empty afterwards and not point at the destroyed
    // controller.
    EXPECT_FALSE(AdController::I);
}

}  // namespace
