#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests see errors only; a test that expects a warning captures the log itself.
    engine::Log::SetThreshold(engine::LogLevel::Error);
    return RUN_ALL_TESTS();
}
