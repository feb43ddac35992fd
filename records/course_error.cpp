/*
 * Puts into Russian, for the player, why a recorded game cannot be shown, and throws it as a
 * TCourseError. A missing file and one that changed while it was read get kinds of their own; the
 * rest goes through Fault as kFault. The caller has already found what is wrong and passes the
 * numbers to be named, so nothing about the file is checked here. No function returns, which lets
 * a caller such as CheckedStake end in a call without a return value.
 */
#include "course_error.h"

#include <cstddef>

#include "stakes.h"

namespace course_error {

namespace {

using TKind = TCourseError::TKind;

[[noreturn]] void Fault(const std::string& message) { throw TCourseError(TKind::kFault, message); }

// Begins a sentence, with a capital and in the nominative. Messages that need the word in
// mid-sentence or in another case, as in NoAccess and CannotRead, write it out themselves.
std::string File(const std::string& name) { return "Файл «" + name + "»"; }

// Ends in a colon and a space, so what is added to it goes on in lower case.
std::string NotFromAGame(const std::string& name) { return File(name) + " не записан игрой: "; }

// The stakes the game offers, in words: "10, 20, 30, 40, 50 или 100".
std::string StakesInWords() {
    std::string words;
    for (std::size_t i = 0; i < kStakes.size(); ++i) {
        // The separator goes before each stake but the first. With the six stakes above, i = 5
        // gives i + 1 == 6, so " или " comes before 100 and a comma before the others.
        if (i > 0) words += i + 1 == kStakes.size() ? " или " : ", ";
        words += std::to_string(kStakes[i]);
    }
    return words;
}

}  // namespace

void NoFile(const std::string& name) {
    throw TCourseError(TKind::kNoFile, File(name) + " не найден.");
}

void Changing(const std::string& name) {
    throw TCourseError(TKind::kChanging, File(name) + " менялся, пока его читали.");
}

void NoAccess(const std::string& name) { Fault("Нет прав на чтение файла «" + name + "»."); }

void AnotherUsersLink(const std::string& name) {
    Fault(File(name) + " — ссылка другого пользователя в общей папке: по такой ссылке ничего не " +
          "читается.");
}

void HeldByAnotherProgram(const std::string& name) {
    Fault(File(name) + " занят другой программой. Закройте её, и ход игры появится здесь.");
}

void NotAFile(const std::string& name) {
    Fault("«" + name + "» — не файл, а папка или устройство: в нём нет записанной игры.");
}

// The cause ends the message just as it comes: no full stop is added after it.
void CannotRead(const std::string& name, const std::string& cause) {
    Fault("Не удаётся прочитать файл «" + name + "»: " + cause);
}

void Empty(const std::string& name) { Fault(File(name) + " пуст: в нём нет ни одного хода."); }

// The limit stands in the text as digits, here and in TooManyMoves, so a new limit has to be
// written in both.
void TooLong(const std::string& name, std::uint64_t bytes) {
    Fault(File(name) + " длиной " + std::to_string(bytes) +
          " байт больше любой записанной игры: игра записывает не более 10000000 ходов.");
}

void NotWholeRecords(const std::string& name, std::uint64_t bytes) {
    Fault(File(name) + " повреждён: его длина, " + std::to_string(bytes) +
          " байт, не делится на 4, длину записи одного хода.");
}

void TooManyMoves(const std::string& name) {
    Fault(File(name) + " не записан игрой: в нём больше 10000000 ходов, а игра записывает не " +
          "более 10000000.");
}

void FirstCount(const std::string& name, std::int32_t count) {
    Fault(NotFromAGame(name) + "после первого хода в нём " + std::to_string(count) +
          " монет, а игра начинается со ставки " + StakesInWords() +
          " монет и первый ход меняет её на одну монету.");
}

void Step(const std::string& name, std::int64_t move, std::int32_t before, std::int32_t count) {
    // CheckedStake reports a move after 0 coins through AfterRuin, so from there a negative count
    // comes only of a larger jump, such as 3 to -2. The count before is left out of this message.
    if (count < 0) {
        Fault(NotFromAGame(name) + "на ходу " + std::to_string(move) +
              " в нём отрицательное число монет (" + std::to_string(count) + ").");
    }
    Fault(NotFromAGame(name) + "на ходу " + std::to_string(move) + " число монет меняется с " +
          std::to_string(before) + " на " + std::to_string(count) +
          ", а за один ход оно меняется на одну монету.");
}

void AfterRuin(const std::string& name, std::int64_t move) {
    // The coins ran out one move earlier: for move 8 the message says that they were gone on move
    // 7.
    Fault(NotFromAGame(name) + "в нём есть ход " + std::to_string(move) +
          ", хотя монеты кончились на ходу " + std::to_string(move - 1) +
          " и игра на этом окончена.");
}

// The phrase in `expected` follows "должна" directly and the full stop is added here, so it must
// come without one.
void DamagedLine(const std::string& name, std::int64_t line, const std::string& expected) {
    Fault(File(name) + " повреждён: строка " + std::to_string(line) + " должна " + expected + ".");
}

void CutShort(const std::string& name, std::int64_t lines) {
    Fault(File(name) + " повреждён: он обрывается после строки " + std::to_string(lines) +
          ", а кончается записанная игра двумя строками итога, как начинается.");
}

void TextAfterTheEnd(const std::string& name, std::int64_t line) {
    Fault(File(name) + " повреждён: после двух строк итога, которыми кончается игра, есть ещё " +
          "строка " + std::to_string(line) + ".");
}

}  // namespace course_error
