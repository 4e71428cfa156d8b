#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Tests read log lines through Log::Capture; the console stays quiet.
    lf::Log::SetConsole(false);
    return RUN_ALL_TESTS();
}
