#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

// Why a recorded game cannot be shown, in words for the player (Russian, UTF-8), and of which
// kind, so that the course picture can tell "nothing recorded yet" from a fault, and a file that
// is being written from one that is damaged.
class TCourseError : public std::runtime_error {
public:
    enum class TKind {
        kNoFile,    // nothing by that name: no game recorded yet
        kChanging,  // the file changed while it was read: being written in place, read later
        kFault,     // anything else: the message says what
    };

    TCourseError(TKind kind, const std::string& message)
        : std::runtime_error(message), kind_(kind) {}

    TKind Kind() const { return kind_; }

private:
    TKind kind_;
};

// What the readers say, each naming the file as the player knows it.
namespace course_error {

[[noreturn]] void NoFile(const std::string& name);
[[noreturn]] void Changing(const std::string& name);
[[noreturn]] void NoAccess(const std::string& name);
// A link another user may have planted in a shared folder, which nothing is read through.
[[noreturn]] void AnotherUsersLink(const std::string& name);
[[noreturn]] void HeldByAnotherProgram(const std::string& name);
[[noreturn]] void NotAFile(const std::string& name);
[[noreturn]] void CannotRead(const std::string& name, const std::string& cause);
[[noreturn]] void Empty(const std::string& name);
[[noreturn]] void TooLong(const std::string& name, std::uint64_t bytes);
[[noreturn]] void NotWholeRecords(const std::string& name, std::uint64_t bytes);
[[noreturn]] void TooManyMoves(const std::string& name);
// A count no game leaves after move `move`: `count`, after `before` coins (after the stake for
// the first move).
[[noreturn]] void FirstCount(const std::string& name, std::int32_t count);
[[noreturn]] void Step(const std::string& name, std::int64_t move, std::int32_t before,
                       std::int32_t count);
[[noreturn]] void AfterRuin(const std::string& name, std::int64_t move);
// A game log's line `line` that is not what it must be: `expected` says what it must ("быть
// ...", "повторять ...").
[[noreturn]] void DamagedLine(const std::string& name, std::int64_t line,
                              const std::string& expected);
[[noreturn]] void CutShort(const std::string& name, std::int64_t lines);
[[noreturn]] void TextAfterTheEnd(const std::string& name, std::int64_t line);

}  // namespace course_error
