/*
 * Routes the game's ad and analytics requests to the controller of the platform in force. Awake
 * sets the platform, which is shared by the whole process, and then creates the matching
 * controller from its template. Requests look the controller up anew through its own static
 * access, not through a pointer kept here, so one that is missing or gone is simply skipped. A new
 * platform needs a case in GetModelPath and in the switch of each request.
 */
#include "game/sdk/AdPlatformSelect.h"

#include "engine/assets/Registry.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticResets.h"
#include "game/sdk/AdController.h"
#include "game/sdk/IOS_AdController.h"

namespace {
::Platform g_platform = ::Platform::Defeault;

// Resource paths use forward slashes on every platform.
constexpr char kPathSeparator = '/';

// After an erase the search resumes at the same position, because the following text has moved
// there: "a  b" without " " becomes "ab". The text to remove must not be empty, since it would be
// found at the same place forever.
void RemoveAll(std::string& text, std::string_view what) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.erase(at, what.size());
}

// Null until a controller's Awake has claimed the reference, so callers test it.
AdController* Android() {
    return AdController::I.get();
}
IOS_AdController* Ios() {
    return Ad::Singleton<IOS_AdController>::Instance();
}
}  // namespace

const std::string AdPlatformSelect::Android_Path = "Ad/AdController";
const std::string AdPlatformSelect::IOS_Path = std::string("Ad") + kPathSeparator + "IOS_AdController";

::Platform AdPlatformSelect::Platform() {
    return g_platform;
}
// Changes only where later requests go; it creates no controller, which is the work of
// InitAdController.
void AdPlatformSelect::Platform(::Platform value) {
    g_platform = value;
}

void AdPlatformSelect::Awake() {
    lf::Log::Info("程序启动111");
    Ad::Singleton<AdPlatformSelect>::Awake();
    // Must come before InitAdController, which picks the template by the platform in force. It
    // also overrides any value set earlier.
    Platform(::Platform::Android);
    InitAdController();
}

std::optional<std::string> AdPlatformSelect::GetModelPath(::Platform platform) {
    switch (platform) {
        case ::Platform::iOS:
            return IOS_Path;
        case ::Platform::Android:
            return Android_Path;
        // Defeault ends up here, so no controller is created for it.
        default:
            return std::nullopt;
    }
}

void AdPlatformSelect::InitAdController() {
    auto path = GetModelPath(Platform());
    if (!path) return;
    lf::GameObject* model = lf::Resources::LoadPrefab(*path);
    // A missing template is no error here: requests later find no controller and take their null
    // branch.
    if (!model) return;
    lf::GameObject& controller = lf::Instantiate(*model);
    std::string name = controller.name();
    // An instance named "AdController (Clone)" first becomes "AdController " and then
    // "AdController".
    RemoveAll(name, "(Clone)");
    RemoveAll(name, " ");
    controller.name(std::move(name));
}

void AdPlatformSelect::ShowAd(const std::string& scene, AdAction succ, AdAction fail, AdAction error,
                              const std::string& para) {
    lf::Log::Info("Ad_LogicLayer-->ShowAd(scene:" + scene + ",json:" + para + ")");
    // The callbacks are moved only in the branch that runs, so they reach one controller at most.
    // Where none exists they are released without being called.
    switch (Platform()) {
        case ::Platform::Android:
            if (AdController* c = Android())
                c->ShowAd(scene, std::move(succ), std::move(fail), std::move(error), para);
            break;
        case ::Platform::iOS:
            if (IOS_AdController* c = Ios())
                c->ShowAd(scene, std::move(succ), std::move(fail), std::move(error), para);
            break;
        default:
            break;
    }
}

bool AdPlatformSelect::IsAdReady(const std::string& scene, AdAction onSuccess) {
    lf::Log::Info("Ad_LogicLayer-->IsAdReady(scene:" + scene + ")");
    switch (Platform()) {
        case ::Platform::Android:
            if (AdController* c = Android()) return c->isAdReady(scene, std::move(onSuccess));
            // With no controller the callback is neither run nor kept, so the caller has to ask
            // again later.
            return false;
        case ::Platform::iOS:
            if (IOS_AdController* c = Ios()) return c->IsAdReady(scene, std::move(onSuccess));
            return false;
        default:
            return false;
    }
}

// The scene argument is the event's name here; the Android controller receives it as such.
void AdPlatformSelect::LogEvent(const std::string& scene, const std::string& json) {
    lf::Log::Info("Ad_LogicLayer-->LogEvent(scene:" + scene + ",json" + json + ")");
    switch (Platform()) {
        case ::Platform::Android:
            if (AdController* c = Android()) c->Event(scene, json);
            break;
        case ::Platform::iOS:
            if (IOS_AdController* c = Ios()) c->LogEvent(scene, json);
            break;
        default:
            break;
    }
}

std::optional<std::string> AdPlatformSelect::GetOnlineValue() {
    lf::Log::Info("获取在线参数)");
    switch (Platform()) {
        case ::Platform::Android:
            if (AdController* c = Android()) return c->GetOnlineValue();
            // An absent controller gives the empty text, while the absent value can come from the
            // Android controller itself, when it has a method name but no bound class.
            return std::string();
        case ::Platform::iOS:
            if (IOS_AdController* c = Ios()) return c->AndroidGetConfig;
            return std::string();
        default:
            return std::string();
    }
}

void AdPlatformSelect::PlayRate(const std::string& json) {
    lf::Log::Info("Ad_LogicLayer-->PlayRate(json" + json + ")");
    switch (Platform()) {
        case ::Platform::Android:
            if (AdController* c = Android()) c->PlayRate(json);
            break;
        case ::Platform::iOS:
            // The iOS controller has its own method names, here ShowRate for PlayRate and below
            // ShowIconBox for OpenIconBox.
            if (IOS_AdController* c = Ios()) c->ShowRate(json);
            break;
        default:
            break;
    }
}

void AdPlatformSelect::Vibrate(int strong, int milliseconds) {
    lf::Log::Info("Ad_LogicLayer-->Vibrate(strong:{0},milliseconds:{1})", strong, milliseconds);
    switch (Platform()) {
        case ::Platform::Android:
            if (AdController* c = Android()) c->Vibrate(strong, milliseconds);
            break;
        case ::Platform::iOS:
            if (IOS_AdController* c = Ios()) c->Vibrate(strong, milliseconds);
            break;
        default:
            break;
    }
}

void AdPlatformSelect::OpenIconBox() {
    lf::Log::Info("Ad_LogicLayer-->OpenIconBox()");
    switch (Platform()) {
        case ::Platform::Android:
            // The Android controller ignores this while its loadAd is off.
            if (AdController* c = Android()) c->OpenIconBox();
            break;
        case ::Platform::iOS:
            if (IOS_AdController* c = Ios()) c->ShowIconBox();
            break;
        default:
            break;
    }
}

namespace {
const auto kReg = lf::Register<AdPlatformSelect>("AdPlatformSelect")
                      .Field("EditorPlatform", &AdPlatformSelect::EditorPlatform);
// Puts the shared platform back to its starting value, so requests reach no controller until a
// facade's Awake or the setter chooses a platform again.
const bool kReset = (lf::StaticResets::Add([] { g_platform = ::Platform::Defeault; }), true);
}  // namespace
