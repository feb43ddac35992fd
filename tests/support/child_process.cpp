/*
 * Forks children for the tests and carries bytes back from them. The parent starts a child, closes
 * its own writing end of the TPipe, reads to the end and then waits for the status. The child
 * never returns from StartChild: it leaves through _exit once its body is done.
 */
#include "child_process.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <utility>

pid_t StartChild(const std::function<void()>& body) {
    std::fflush(nullptr);  // nothing buffered is written twice
    const pid_t child = fork();
    if (child != 0) return child;
    int status = 0;
    try {
        body();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "child: %s\n", error.what());
        status = 1;
    }
    _exit(status);  // the test framework's own shutdown belongs to the parent
}

int WaitForChild(pid_t child) {
    int status = 0;
    // -1000 is a failed wait, apart from exit statuses (0 to 255) and signals (SIGKILL gives -9).
    if (waitpid(child, &status, 0) != child) return -1000;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

TPipe::TPipe() {
    int ends[2];
    if (pipe(ends) != 0) std::abort();
    read_ = ends[0];
    write_ = ends[1];
}

TPipe::~TPipe() {
    close(read_);
    CloseWriting();
}

void TPipe::Send(const std::string& bytes) {
    if (write(write_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        std::abort();
    }
}

std::string TPipe::ReceiveAll() {
    std::string bytes;
    char block[4096];
    for (ssize_t n; (n = read(read_, block, sizeof block)) > 0;) bytes.append(block, n);
    return bytes;
}

std::string TPipe::Receive(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = read(read_, bytes.data() + done, size - done);
        if (n <= 0) return bytes.substr(0, done);
        done += static_cast<std::size_t>(n);
    }
    return bytes;
}

void TPipe::CloseWriting() {
    if (write_ >= 0) close(write_);
    // The -1 keeps the destructor from closing the same number again, which by then may belong to
    // another file.
    write_ = -1;
}

bool BecomeUser(uid_t user) {
    // The user goes last: once root is given up, the groups can no longer be changed.
    return setgroups(0, nullptr) == 0 && setgid(user) == 0 && setuid(user) == 0;
}
