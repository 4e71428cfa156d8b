// The save-file loader reads any bytes without an exception or a crash and always gives a usable
// record; what it keeps, it writes back in the exact compact format and reads again unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/manager/UserInfoFile.h"
#include "tests/fuzz/driver/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    UserInfoFile::ReadResult r = UserInfoFile::Read(text);
    fuzz::Check(r.info.lv >= 1);
    fuzz::Check(r.parsed || r.unusable.size() == 8);
    std::string written = UserInfoFile::Write(r.info);
    UserInfoFile::ReadResult again = UserInfoFile::Read(written);
    fuzz::Check(again.unusable.empty());
    fuzz::Check(again.info == r.info);
    fuzz::Check(UserInfoFile::Write(again.info) == written);
    return 0;
}
