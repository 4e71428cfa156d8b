// The command-line reader takes any words without an exception or a crash: it either accepts
// them, with every number inside its range, or refuses them with status 2 (0 for --help).
// Words are separated by NUL bytes. A --screenshot target is never checked here (that would
// create and open files named by the input).
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "engine/app/Options.h"
#include "tests/fuzz/driver/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        // The messages are not under test; printing thousands of them only slows the run.
        std::cout.setstate(std::ios::failbit);
        std::cerr.setstate(std::ios::failbit);
        return true;
    }();
    (void)quiet;
    const std::string input(reinterpret_cast<const char*>(data), size);
    if (input.find("screenshot") != std::string::npos) return 0;
    std::vector<std::string> words = {"limbfall"};
    size_t start = 0;
    for (size_t i = 0; i <= input.size(); ++i)
        if (i == input.size() || input[i] == '\0') {
            words.push_back(input.substr(start, i - start));
            start = i + 1;
        }
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    lf::AppOptions o;
    std::optional<int> code = lf::ParseAppOptions(int(argv.size()), argv.data(), o);
    if (code) {
        fuzz::Check(*code == 0 || *code == 2);
        return 0;
    }
    fuzz::Check(o.frames == -1 || o.frames >= 1);
    fuzz::Check(o.level >= 0);
    fuzz::Check(o.botLevels >= 0);
    fuzz::Check(o.botTimeout > 0 && o.botTimeout <= 86400);
    return 0;
}
