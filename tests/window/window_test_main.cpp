// The window tests run inside the game's own application object, on the offscreen platform
// unless told otherwise (Qt for Windows' offscreen platform has no fonts: under wine the tests
// take Windows' own).
#include <gtest/gtest.h>

#include "application.h"

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    // Closing a message box must not end the tests' event loops.
    application.setQuitOnLastWindowClosed(false);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
