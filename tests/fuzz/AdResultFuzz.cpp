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
#include "tests/fuzz/driver/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto parsed = AfterAdCallBack::Parse(text, error);
    fuzz::Check(parsed || !error.empty());  // a failure is always described
    if (parsed) {
        // What was read writes back and reads again to the same result.
        nlohmann::json again = {{"scene", parsed->scene}, {"status", parsed->status}};
        auto reread = AfterAdCallBack::Parse(again.dump(), error);
        fuzz::Check(reread && reread->scene == parsed->scene && reread->status == parsed->status);
    }

    static fuzz::ControllerWorld world;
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
        fuzz::Check(runs == 1);
        fuzz::Check(c.callBackDict.count(scene) == 0);
        fuzz::Check(scene == "other" || c.callBackDict.count("other") == 1);
    } else {
        fuzz::Check(runs == 0);
        fuzz::Check(c.callBackDict.size() == 2);
    }
    return 0;
}
