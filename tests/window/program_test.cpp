// The game as a program of its own: asked to end by a signal, as at a logout or from a terminal,
// it ends as if its window were closed, through its event loop, after the handler under way;
// and it reads no command line.
#include <gtest/gtest.h>
#include <signal.h>

#include "file_test.h"
#include "game_process.h"

namespace {

using TProgramTest = TFileTest;

TEST_F(TProgramTest, TheGameEndsCleanlyWhenAskedToEnd) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        StartRow();
        const pid_t game = StartGame(BROSVEL_PROGRAM);
        ASSERT_TRUE(WaitUntilGameStarted());
        kill(game, signal);
        EXPECT_EQ(WaitForChild(game), 0);
    }
}

// The game reads no command line, and gives Qt none: an option Qt would obey, even one that
// ends it at once (a platform that does not exist), changes nothing.
TEST_F(TProgramTest, QtsOptionsAreNotRead) {
    const pid_t game =
        StartGame(BROSVEL_PROGRAM, {"-platform", "no-such-platform", "-reverse", "-style", "x"});
    EXPECT_TRUE(WaitUntilGameStarted());
    kill(game, SIGTERM);
    EXPECT_EQ(WaitForChild(game), 0);
}

}  // namespace
