// The main of the tests that meet other copies of the game: a test program started as one of
// them plays its role instead of running the tests.
#include <gtest/gtest.h>

#include "another_copy.h"

int main(int argc, char** argv) {
    if (const std::optional<int> status = PlayARoleIfACopy(argc, argv)) return *status;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
