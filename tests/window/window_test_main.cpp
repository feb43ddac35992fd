// The window tests run inside the game's own application object, on the offscreen platform
// unless told otherwise (Qt for Windows' offscreen platform has no fonts: under wine the tests
// take Windows' own). A window test program started as another copy of the game plays its
// role instead, before any of Qt is made.
#include <gtest/gtest.h>

#include <QApplication>
#include <exception>

#include "another_copy.h"

namespace {

// The game's own application object shows a failure that reaches the event loop, only as a
// backstop: each handler catches its own, since an exception that passes through Qt's frames
// is undefined behaviour (and on armhf, armel and mips64el Debian's Qt has no unwind tables to
// pass it with). Here one that reaches the loop fails the test.
class TTestApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& error) {
            ADD_FAILURE() << "a failure reached the event loop: " << error.what();
        }
        return true;
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (const std::optional<int> status = PlayARoleIfACopy(argc, argv)) return *status;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TTestApplication application(argc, argv);
    // Closing a message box must not end the tests' event loops.
    application.setQuitOnLastWindowClosed(false);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
