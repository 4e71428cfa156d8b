// The save-file loader reads any bytes without an exception or a crash and always gives a usable
// record; what it keeps, it writes back in the exact compact format and reads again unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/manager/UserInfoFile.h"

namespace {
void Check(bool condition) {
    if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    UserInfoFile::ReadResult r = UserInfoFile::Read(text);
    Check(r.info.lv >= 1);
    Check(r.parsed || r.unusable.size() == 8);
    std::string written = UserInfoFile::Write(r.info);
    UserInfoFile::ReadResult again = UserInfoFile::Read(written);
    Check(again.unusable.empty());
    Check(again.info == r.info);
    Check(UserInfoFile::Write(again.info) == written);
    return 0;
}
