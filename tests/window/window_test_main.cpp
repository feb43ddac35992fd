// The window tests run inside the game's own application object, on the offscreen platform
// unless told otherwise (Qt for Windows' offscreen platform has no fonts: under wine the tests
// take Windows' own). A window test program started as another copy of the game plays its
// role instead, before any of Qt is made.
#include <gtest/gtest.h>

#include "another_copy.h"
#include "application.h"

int main(int argc, char** argv) {
    if (const std::optional<int> status = PlayARoleIfACopy(argc, argv)) return *status;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    // Closing a message box must not end the tests' event loops.
    application.setQuitOnLastWindowClosed(false);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
