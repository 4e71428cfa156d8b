// Names inserted into event payloads (skin names, the shop's source) may hold any bytes: every
// payload is still one valid JSON object, and a name that is valid UTF-8 reads back unchanged.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "game/sdk/AdEvents.h"
#include "tests/fuzz/driver/FuzzSupport.h"

namespace {
bool IsUtf8(const std::string& s) {
    try {
        (void)nlohmann::json(s).dump();
        return true;
    } catch (const nlohmann::json::type_error&) {
        return false;
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string name(reinterpret_cast<const char*>(data), size);
    const bool utf8 = IsUtf8(name);
    struct Built {
        std::string payload;
        const char* key;
    };
    const Built built[] = {{AdEvents::StoreClaim(7, name), "model"},
                           {AdEvents::StoreApply(7, name), "model"},
                           {AdEvents::StoreShow(7, name), "source"}};
    for (const Built& b : built) {
        auto j = nlohmann::json::parse(b.payload, nullptr, false);
        fuzz::Check(j.is_object() && j.size() == 2 && j.at("level") == 7 && j.at(b.key).is_string());
        if (utf8) fuzz::Check(j.at(b.key) == name);
    }
    return 0;
}
