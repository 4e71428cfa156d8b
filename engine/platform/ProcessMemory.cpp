/*
 * Scans /proc/self/status for one named field and returns it in bytes, or 0 when the file or field
 * is absent.
 */
#include "engine/platform/ProcessMemory.h"

#include <cstdio>
#include <cstring>

namespace lf {

namespace {
// Reads one "Name:   1234 kB" line of /proc/self/status.
uint64_t StatusKilobytes(const char* field) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    uint64_t kb = 0;
    const size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f)) {
        // The colon rules out longer names that share the prefix. "VmRSS:   2048 kB" gives 2048
        // and so 2097152 bytes.
        if (std::strncmp(line, field, n) == 0 && line[n] == ':') {
            unsigned long long v = 0;
            if (std::sscanf(line + n + 1, "%llu", &v) == 1) kb = v;
            break;
        }
    }
    std::fclose(f);
    return kb * 1024;
}
}  // namespace

uint64_t ProcessMemory::PeakResidentBytes() {
    return StatusKilobytes("VmHWM");
}

uint64_t ProcessMemory::ResidentBytes() {
    return StatusKilobytes("VmRSS");
}

}  // namespace lf
