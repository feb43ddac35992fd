/*
 * Builds a table of damaged or misplaced move logs and game logs, each row pairing a function that
 * makes the file with part of the message expected for it. Building the table writes nothing: a
 * file appears in the current folder only when a row's `make` is called. CanBeMadeHere is to be
 * asked before that, since the row with another user's link goes through RunAsUser, which refuses
 * without root. The move logs are binary records of 4 bytes, the game logs text.
 */
#include "bad_course_files.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "another_user.h"
#include "file_test.h"

#ifndef _WIN32
#include <unistd.h>

#include "child_process.h"
#endif

namespace fs = std::filesystem;

namespace {

// The two caption lines a game log begins and ends with, in Windows-1251: "Итог" and "Пик".
const std::string kOutcome = "\xC8\xF2\xEE\xE3\r\n";
const std::string kPeak = "\xCF\xE8\xEA\r\n";

// A file of `size` bytes that begin with `head`, the rest a hole, which takes no disk.
void WriteSparse(const std::string& name, const std::string& head, std::uintmax_t size) {
    WriteBytes(name, head);
    // The length is what these rows are about: 40'000'004 bytes at 4 a record are 10,000,001
    // records, and 5ull << 30 is 5368709120, the number the game log's message repeats. The shift
    // needs the ull, as 5 << 30 does not fit an int.
    fs::resize_file(name, size);
}

void WriteMoveLog(const std::vector<std::int32_t>& counts) {
    WriteBytes("Success", RecordBytes(counts));
}

void WriteGameLog(const std::string& bytes) { WriteBytes("Kvadrel.txt", bytes); }

// The ruin of a stake of 10 in ten moves, then one more.
std::vector<std::int32_t> MoveAfterTheRuin() {
    std::vector<std::int32_t> counts;
    // Ten counts, 9 down to 0, so the coins run out on move 10; the 1 added after them is move 11.
    // The row's message names both numbers.
    for (std::int32_t count = 9; count >= 0; --count) counts.push_back(count);
    counts.push_back(1);
    return counts;
}

#ifndef _WIN32
// The player's own move log elsewhere, and a link to it by the log's name that another user has
// planted in the folder, which all may write and which has the sticky bit, as /tmp has.
void PlantAnotherUsersLink() {
    fs::create_directory("the player's");
    WriteBytes("the player's/Success", RecordBytes({11, 12}));
    // This has to come before the link is planted: the other user can create a name here only once
    // the folder is open to all.
    fs::permissions(".", fs::perms::all | fs::perms::sticky_bit);
    const std::string target = fs::absolute("the player's/Success").string();
    // The link belongs to whoever runs ln, so it is made as kThirdUser and not by this process,
    // whose own link would not be another user's.
    EXPECT_TRUE(RunAsUser(kThirdUser, {"ln", "-s", target, "Success"}))
        << "the other user could not plant the link";
}
#endif

}  // namespace

bool CanBeMadeHere(const TBadCourseFile& row) {
#ifdef _WIN32
    const bool can = !row.byAnotherUser;
#else
    // RunAsUser asks the same of the effective user, so a row let through here is not refused
    // there for want of root.
    const bool can = !row.byAnotherUser || geteuid() == 0;
#endif
    if (!can) std::printf("Not made here, which needs root: %s\n", row.what);
    return can;
}

std::string GameLogBytes(const std::string& recordLines) {
    return kOutcome + kPeak + recordLines + kOutcome + kPeak;
}

std::vector<TBadCourseFile> BadCourseFiles() {
    return {
        {"an empty move log", [] { WriteBytes("Success", ""); }, "Success",
         "Файл «Success» пуст: в нём нет ни одного хода."},
        {"a move log with a record cut short",
         [] {
             // Three records and two bytes of a fourth.
             WriteBytes("Success", RecordBytes({11, 12, 13}) + std::string("\x0e\x00", 2));
         },
         "Success", "Файл «Success» повреждён: его длина, 14 байт, не делится на 4"},
        {"a move log of 10,000,001 records",
         [] { WriteSparse("Success", RecordBytes({11}), 40'000'004); }, "Success",
         "в нём больше 10000000 ходов"},
        {"a move log of 5 GB", [] { WriteSparse("Success", RecordBytes({11}), 5ull << 30); },
         "Success", "в нём больше 10000000 ходов"},
        {"a move log whose first count is no stake's",
         [] {
             // 15 coins after one move would mean a stake of 14 that won or one of 16 that lost.
             WriteMoveLog({15, 16});  // no stake is 14 or 16
         },
         "Success", "после первого хода в нём 15 монет, а игра начинается со ставки"},
        {"a move log stepping by two",
         [] {
             // The step from 11 to 12 is a proper one, so the message names move 3, where 12
             // becomes 14.
             WriteMoveLog({11, 12, 14});  // a move wins or loses one coin
         },
         "Success", "на ходу 3 число монет меняется с 12 на 14"},
        {"a move log with a negative count",
         [] {
             // 9 is a stake of 10 after a loss, so the first record is good. The step to -3 is
             // also longer than one coin, but the words expected are those about the negative
             // count.
             WriteMoveLog({9, -3});  // a game ends when the coins reach 0
         },
         "Success", "на ходу 2 в нём отрицательное число монет (-3)"},
        {"a move log going on after the ruin", [] { WriteMoveLog(MoveAfterTheRuin()); }, "Success",
         "в нём есть ход 11, хотя монеты кончились на ходу 10"},
        {"a game log whose record is not the next",
         [] { WriteGameLog(GameLogBytes("K=1  Z=11\r\nK=3  Z=12\r\n")); }, "Kvadrel.txt",
         "Файл «Kvadrel.txt» повреждён: строка 4 должна быть «K=2  Z=число монет»."},
        {"a game log with a count that is no number",
         [] { WriteGameLog(GameLogBytes("K=1  Z=1x\r\n")); }, "Kvadrel.txt",
         "строка 3 должна быть «K=1  Z=число монет»"},
        {"a game log with Unix line ends",
         [] { WriteGameLog("\xC8\xF2\xEE\xE3\n\xCF\xE8\xEA\nK=1  Z=11\n"); }, "Kvadrel.txt",
         "строка 1 должна быть текстом, который кончается на CR LF"},
        {"a game log cut after its records",
         [] { WriteGameLog(kOutcome + kPeak + "K=1  Z=11\r\nK=2  Z=1"); }, "Kvadrel.txt",
         "он обрывается после строки 3"},
        {"a game log whose closing peak line is another",
         [] { WriteGameLog(kOutcome + kPeak + "K=1  Z=11\r\n" + kOutcome + kOutcome); },
         "Kvadrel.txt", "строка 5 должна повторять строку 2"},
        {"a game log with a line after its end",
         [] { WriteGameLog(GameLogBytes("K=1  Z=11\r\n") + "K=2  Z=12\r\n"); }, "Kvadrel.txt",
         "есть ещё строка 6"},
        {"a game log whose first line has no end", [] { WriteGameLog(std::string(5000, 'a')); },
         "Kvadrel.txt", "строка 1 должна быть не длиннее 4096 байт"},
        {"a game log stepping by two",
         [] { WriteGameLog(GameLogBytes("K=1  Z=11\r\nK=2  Z=13\r\n")); }, "Kvadrel.txt",
         "на ходу 2 число монет меняется с 11 на 13"},
        {"a game log of no records", [] { WriteGameLog(GameLogBytes("")); }, "Kvadrel.txt",
         "Файл «Kvadrel.txt» пуст"},
        {"a game log of 5 GB", [] { WriteSparse("Kvadrel.txt", kOutcome, 5ull << 30); },
         "Kvadrel.txt", "длиной 5368709120 байт больше любой записанной игры"},
        {"a folder in the move log's place", [] { fs::create_directory("Success"); }, "Success",
         "«Success» — не файл, а папка или устройство"},
#ifndef _WIN32
        {"a FIFO in the move log's place", [] { mkfifo("Success", 0600); }, "Success",
         "«Success» — не файл, а папка или устройство"},
        {"another user's link in a shared folder", PlantAnotherUsersLink, "Success",
         "Файл «Success» — ссылка другого пользователя в общей папке: по такой ссылке ничего не "
         "читается.",
         true},
#endif
    };
}
