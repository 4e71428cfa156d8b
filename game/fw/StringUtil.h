#pragma once

#include <string>

/// Random strings from the shared random source.
class StringUtil {
public:
    /// `len` characters drawn uniformly from a-z, A-Z and 0-9; empty for len <= 0.
    static std::string RandomOrder(int len);
};
