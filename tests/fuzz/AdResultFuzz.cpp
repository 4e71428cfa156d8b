// Ad results come from the native side: any text is read without an exception escaping, and
// handing it to the controller runs at most one callback, of the scene it names.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/sdk/AdController.h"
#include "game/sdk/AfterAdCallBack.h"

namespace {

struct World {
    lf::Engine engine;
    AdController* controller = nullptr;
    World() {
        lf::Log::SetConsole(false);
        controller = &engine.scene().CreateGameObject("AdController").AddComponent<AdController>();
        controller->loadAd = true;
    }
};

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto parsed = AfterAdCallBack::Parse(text, error);
    Check(parsed || !error.empty());  // a failure is always described
    if (parsed) {
        // What was read writes back and reads again to the same result.
        nlohmann::json again = {{"scene", parsed->scene}, {"status", parsed->status}};
        auto reread = AfterAdCallBack::Parse(again.dump(), error);
        Check(reread && reread->scene == parsed->scene && reread->status == parsed->status);
    }

    static World world;
    AdController& c = *world.controller;
    int runs = 0;
    auto count = [&runs] { ++runs; };
    c.callBackDict.clear();
    // A result that reads runs the callback of its scene; one that does not runs nothing and
    // every waiting entry stays.
    const std::string scene = parsed ? parsed->scene : std::string("boost");
    c.ShowAd(scene, count, count, count, "{}");
    c.ShowAd("other", count, count, count, "{}");
    c.afterAd(text);
    if (parsed) {
        Check(runs == 1);
        Check(c.callBackDict.count(scene) == 0);
        Check(scene == "other" || c.callBackDict.count("other") == 1);
    } else {
        Check(runs == 0);
        Check(c.callBackDict.size() == 2);
    }
    return 0;
}
