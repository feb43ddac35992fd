// The game asked to end by a signal, as at a logout or from a terminal, ends as if its window
// were closed: through its event loop, after the handler under way.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "child_process.h"
#include "file_test.h"

namespace fs = std::filesystem;

namespace {

using TQuitOnSignalTest = TFileTest;

TEST_F(TQuitOnSignalTest, TheGameEndsCleanlyWhenAskedToEnd) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        StartRow();
        const pid_t game = StartChild([] {
            execl(BROSVEL_PROGRAM, BROSVEL_PROGRAM, static_cast<char*>(nullptr));
            throw std::runtime_error("the game did not start");
        });
        // The game has started once its window has loaded the total.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!fs::exists("AllSuccess") && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_TRUE(fs::exists("AllSuccess"));
        kill(game, signal);
        EXPECT_EQ(WaitForChild(game), 0);
    }
}

}  // namespace
