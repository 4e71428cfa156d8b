// The online parameters come from the native side: any text is read without an exception
// escaping, and the flag it yields always makes a valid level event.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "game/sdk/AdEvents.h"
#include "game/sdk/OnlineParameters.h"
#include "tests/fuzz/driver/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto parsed = OnlineParameters::Parse(text);
    bool flag = OnlineParameters::EnableCompleteDialog(text);
    fuzz::Check(flag == (parsed && parsed->enable_complete_dialog));
    fuzz::Check(!OnlineParameters::EnableCompleteDialog(std::nullopt));
    auto event = nlohmann::json::parse(AdEvents::StartLevel(1, flag));
    fuzz::Check(event.at("enable_complete_dialog") == flag);
    return 0;
}
