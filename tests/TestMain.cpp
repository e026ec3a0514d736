#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/core/Log.h"
#include "support/TempDir.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests see errors only; a test that expects a warning captures the log itself.
    engine::Log::SetThreshold(engine::LogLevel::Error);
    // A game started without --data-dir (the screenshot runs) keeps its save in a place of this test process's
    // own: never the player's save, and never the one of a test running beside it (the game takes one copy per
    // data directory).
    testsupport::TempDir dataHome;
    setenv("XDG_DATA_HOME", dataHome.str().c_str(), 1);
    return RUN_ALL_TESTS();
}
