// A fixed set of games, recorded and exported as the window does it: the three files hold the
// same bytes on every processor, big-endian and 32-bit ones too. The hash of those bytes was
// taken on amd64.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "file_test.h"
#include "game_log.h"
#include "move_log.h"
#include "random_source.h"
#include "result_texts.h"
#include "total.h"
#include "total_file.h"
#include "walk.h"

namespace {

using TFixedGamesTest = TFileTest;

// FNV-1a, 64 bits: any changed byte changes it.
std::uint64_t HashOf(const std::string& bytes, std::uint64_t hash) {
    for (const char byte : bytes) {
        hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001B3;
    }
    return hash;
}

TEST_F(TFixedGamesTest, GiveTheSameBytesOnEveryProcessor) {
    struct TGame {
        std::uint64_t seed;
        std::int32_t stake, guess;
    };
    constexpr TGame kGames[] = {{1, 10, 1}, {2, 30, 0}, {3, 50, 1}, {4, 100, 0}};
    std::uint64_t hash = 0xCBF29CE484222325;
    TotalLost = 0;
    for (const TGame& g : kGames) {
        SCOPED_TRACE(g.seed);
        TRandomSource bits(g.seed);
        TMoveLog log;
        const TGameResult game = PlayWalk(bits, g.stake, g.guess, TWalkLimits{1'000'000}, &log);
        const TFileIdentity recorded = log.Close().file;
        TotalLost = TotalAfterGame(TotalLost, game);
        SaveTotal();
        ExportGameLog(OutcomeText(game), PeakText(game, ","), recorded);
        for (const char* file : {"AllSuccess", "Success", "Kvadrel.txt"}) {
            hash = HashOf(ReadBytes(file), hash);
        }
    }
    EXPECT_EQ(hash, 0x64408A1801C78E0Du) << std::hex << hash;
}

}  // namespace
