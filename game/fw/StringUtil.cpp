/*
 * Builds a string by drawing one index per character into a 62-entry table of letters and digits.
 */
#include "game/fw/StringUtil.h"

#include "engine/core/Random.h"

std::string StringUtil::RandomOrder(int len) {
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string s;
    for (int i = 0; i < len; ++i) s += kChars[lf::Random::Range(0, 62)];
    return s;
}
