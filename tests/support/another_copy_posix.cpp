// Another copy of the game on POSIX: this program spawned anew.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "another_copy_process.h"
#include "emulator.h"

struct TAnotherCopy::TProcess {
    pid_t pid = -1;
    int output = -1;  // what the copy writes
    int input = -1;   // what the copy reads
    std::optional<int> status;
};

void TAnotherCopy::TProcessEnd::operator()(TProcess* process) const { delete process; }

namespace {

std::string ThisProgram() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    if (length <= 0) std::abort();
    return std::string(path, static_cast<std::size_t>(length));
}

// As a shell gives it: 128 and the signal for a copy a signal ended, so SIGKILL gives kKilled.
int ExitStatus(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void MakePipe(int ends[2]) {
    if (pipe2(ends, O_CLOEXEC) != 0) std::abort();
}

}  // namespace

std::unique_ptr<TAnotherCopy::TProcess, TAnotherCopy::TProcessEnd> StartCopy(
    std::string_view role, std::string_view argument) {
    std::vector<std::string> words = EmulatorWords();
    words.push_back(ThisProgram());
    for (const std::string_view word : {kCopyOption, role, argument}) words.emplace_back(word);
    std::vector<char*> arguments;
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    int output[2], input[2];
    MakePipe(output);
    MakePipe(input);
    // Spawned, not forked and executed: a fork of a test program is a copy of all its state,
    // and under some emulators (qemu-i386 7.2) a forked child does not even run.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    std::unique_ptr<TAnotherCopy::TProcess, TAnotherCopy::TProcessEnd> copy(
        new TAnotherCopy::TProcess);
    const int failed =
        posix_spawnp(&copy->pid, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) std::abort();
    close(output[1]);
    close(input[0]);
    copy->output = output[0];
    copy->input = input[1];
    return copy;
}

bool IsRunning(TAnotherCopy::TProcess& copy) {
    if (copy.status) return false;
    int status = 0;
    if (waitpid(copy.pid, &status, WNOHANG) != copy.pid) return true;
    copy.status = ExitStatus(status);
    return false;
}

std::size_t ReadSome(TAnotherCopy::TProcess& copy, char* bytes, std::size_t size) {
    for (;;) {
        const ssize_t read = ::read(copy.output, bytes, size);
        if (read >= 0) return static_cast<std::size_t>(read);
        if (errno != EINTR) return 0;
    }
}

void WriteAll(TAnotherCopy::TProcess& copy, std::string_view bytes) {
    // A copy that has ended takes nothing more, and that is no failure of the test's.
    signal(SIGPIPE, SIG_IGN);
    while (!bytes.empty()) {
        const ssize_t written = ::write(copy.input, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void KillCopy(TAnotherCopy::TProcess& copy) { kill(copy.pid, SIGKILL); }

int WaitForCopy(TAnotherCopy::TProcess& copy) {
    // A copy that waits for a word from the test hears that none will come.
    if (copy.input >= 0) close(std::exchange(copy.input, -1));
    if (!copy.status) {
        int status = 0;
        while (waitpid(copy.pid, &status, 0) < 0 && errno == EINTR) {
        }
        copy.status = ExitStatus(status);
    }
    if (copy.output >= 0) close(std::exchange(copy.output, -1));
    return *copy.status;
}

void UseBinaryStandardStreams() {}
