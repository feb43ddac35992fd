#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Another copy of the game, made as Qt's own lock tests make one: this test program started
// anew in the current folder, playing one of the roles the program knows. It reports on its
// standard output, which Read takes, and listens on its standard input, which Write gives it.
// So the tests of several copies are the same on every system.
class TAnotherCopy {
public:
    // What Wait() gives for a copy that was killed.
    static constexpr int kKilled = 137;

    // Starts the copy in the role of that name, with an argument that has no space.
    explicit TAnotherCopy(std::string_view role, std::string_view argument = "");
    TAnotherCopy(const TAnotherCopy&) = delete;
    TAnotherCopy& operator=(const TAnotherCopy&) = delete;
    // A copy still running is killed, and waited for.
    ~TAnotherCopy();

    // Exactly `size` bytes of what the copy said, waiting for them; fewer where it ended first.
    std::string Read(std::size_t size);
    // All it says until it ends.
    std::string ReadAll();
    void Write(std::string_view bytes);
    // Ends it at once, as a logout, the task manager or a crash would.
    void Kill();
    // Waits for it to end: 0 when its role returned, 1 when it threw (the message on standard
    // error), kKilled when it was killed.
    int Wait();

    // The system's process, which another_copy_process.h knows.
    struct TProcess;
    struct TProcessEnd {
        void operator()(TProcess* process) const;
    };

private:
    std::unique_ptr<TProcess, TProcessEnd> process_;
};

// What a copy does with the argument it was given.
using TCopyRole = void (*)(std::string_view argument);

// Makes a role known by its name, to every copy of the program: a test file declares each of
// its roles as a constant of this type.
struct TRoleOfACopy {
    TRoleOfACopy(std::string_view name, TCopyRole role);
};

// For a role: tells the test, at once.
void TellTheTest(std::string_view bytes);
// For a role: what the test wrote, `size` bytes, waiting for them; fewer if it closed first.
std::string HearFromTheTest(std::size_t size);

// For the test program's main: a program started as a copy plays its role, and this gives
// its exit status; for the test program itself, nothing.
std::optional<int> PlayARoleIfACopy(int argc, char** argv);
