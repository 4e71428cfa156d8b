#pragma once

#include <cstdint>

namespace lf {

/// Memory of this process as the operating system counts it.
class ProcessMemory {
public:
    /// Peak resident set size in bytes (Linux: VmHWM of /proc/self/status); 0 when unknown.
    static uint64_t PeakResidentBytes();
    /// Current resident set size in bytes (VmRSS); 0 when unknown.
    static uint64_t ResidentBytes();
};

}  // namespace lf
