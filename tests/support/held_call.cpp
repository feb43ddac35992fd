#include "held_call.h"

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <vector>

#include "child_process.h"
#include "file_test.h"

namespace {

// The child's status where no call can be held.
constexpr int kCannotHold = 77;
// Longer than any game of the tests takes on the slowest machine: only a hang reaches it.
constexpr int kLongerThanAnyGameMs = 120'000;

// The calls that open, create or rename a file, each with where its path (for a rename, the new
// one) is among its arguments, and its flags (-1: none; creat always creates).
struct TWatchedCall {
    long number;
    int path;
    int flags;
    bool renames;
    bool creates = false;
};

constexpr TWatchedCall kWatched[] = {
    {SYS_openat, 1, 2, false},
#ifdef SYS_open
    {SYS_open, 0, 1, false},
#endif
#ifdef SYS_creat
    {SYS_creat, 0, -1, false, true},
#endif
#ifdef SYS_rename
    {SYS_rename, 1, -1, true},
#endif
#ifdef SYS_renameat
    {SYS_renameat, 3, -1, true},
#endif
    {SYS_renameat2, 3, -1, true},
};

// A seccomp filter that hands each watched call to whoever listens on the descriptor it gives.
int HandWatchedCallsOn() {
    std::vector<sock_filter> filter = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
    for (const TWatchedCall& call : kWatched) {
        filter.push_back(
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<__u32>(call.number), 0, 1));
        filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_USER_NOTIF));
    }
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog program = {static_cast<unsigned short>(filter.size()), filter.data()};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return -1;
    return static_cast<int>(
        syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_NEW_LISTENER, &program));
}

// A one-byte message that can carry a descriptor.
struct TDescriptorMessage {
    TDescriptorMessage() {
        message.msg_iov = &data;
        message.msg_iovlen = 1;
        message.msg_control = control.data();
        message.msg_controllen = control.size();
    }
    TDescriptorMessage(const TDescriptorMessage&) = delete;
    TDescriptorMessage& operator=(const TDescriptorMessage&) = delete;

    char byte = 0;
    iovec data = {&byte, 1};
    alignas(cmsghdr) std::array<char, CMSG_SPACE(sizeof(int))> control{};
    msghdr message = {};
};

void SendDescriptor(int socket, int descriptor) {
    TDescriptorMessage sent;
    cmsghdr* header = CMSG_FIRSTHDR(&sent.message);
    header->cmsg_level = SOL_SOCKET;
    header->cmsg_type = SCM_RIGHTS;
    header->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(header), &descriptor, sizeof(int));
    if (sendmsg(socket, &sent.message, 0) != 1) _exit(kCannotHold);
}

// The descriptor the child sent; -1 where it ended without sending one.
int ReceiveDescriptor(int socket) {
    TDescriptorMessage received;
    if (recvmsg(socket, &received.message, MSG_CMSG_CLOEXEC) != 1) return -1;
    const cmsghdr* header = CMSG_FIRSTHDR(&received.message);
    if (header == nullptr || header->cmsg_type != SCM_RIGHTS) return -1;
    int descriptor = -1;
    std::memcpy(&descriptor, CMSG_DATA(header), sizeof(int));
    return descriptor;
}

// The text at `address` in the process `child`, as a path: read through /proc, a little at a
// time, so that no read runs past the end of its memory.
std::string PathAt(pid_t child, std::uint64_t address) {
    const int memory = open(("/proc/" + std::to_string(child) + "/mem").c_str(), O_RDONLY);
    std::string path;
    constexpr std::size_t kPiece = 64;
    for (char piece[kPiece]; memory >= 0 && path.size() < 4096;) {
        const std::size_t before = kPiece - address % kPiece;  // to the next 64-byte boundary
        const ssize_t read = pread(memory, piece, before, static_cast<off_t>(address));
        if (read <= 0) break;
        const void* end = std::memchr(piece, '\0', static_cast<std::size_t>(read));
        path.append(piece, end ? static_cast<const char*>(end) - piece : read);
        if (end) break;
        address += static_cast<std::uint64_t>(read);
    }
    if (memory >= 0) close(memory);
    return path;
}

std::string LastName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

class TSupervisor {
public:
    TSupervisor(pid_t child, const THeldCall& held, bool refuseNewFiles,
                const std::function<void()>& act)
        : child_(child), held_(held), refuseNewFiles_(refuseNewFiles), act_(act) {}

    // Answers the child's watched calls until it ends.
    bool Supervise(int listener) {
        for (;;) {
            pollfd ready = {listener, POLLIN, 0};
            if (poll(&ready, 1, kLongerThanAnyGameMs) <= 0) {
                kill(child_, SIGKILL);  // only a hang gets here
                break;
            }
            if (ready.revents & (POLLHUP | POLLERR)) break;  // the child has ended
            seccomp_notif call = {};
            if (ioctl(listener, SECCOMP_IOCTL_NOTIF_RECV, &call) != 0) continue;  // it ended
            seccomp_notif_resp answer = {};
            answer.id = call.id;
            Answer(call.data, answer);
            ioctl(listener, SECCOMP_IOCTL_NOTIF_SEND, &answer);
        }
        return seen_ >= held_.count;
    }

private:
    void Answer(const seccomp_data& call, seccomp_notif_resp& answer) {
        answer.flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
        const TWatchedCall* watched = nullptr;
        for (const TWatchedCall& candidate : kWatched) {
            if (candidate.number == call.nr) watched = &candidate;
        }
        if (watched == nullptr) return;
        const bool creating =
            watched->creates || (watched->flags >= 0 && (call.args[watched->flags] & O_CREAT) != 0);
        if (creating && refuseNewFiles_) {
            answer.flags = 0;
            answer.error = -EACCES;
            return;
        }
        const THeldCall::TKind kind =
            watched->renames ? THeldCall::TKind::kRenamingTo : THeldCall::TKind::kOpening;
        const bool kindMatches = kind == held_.kind && !creating;
        if (!kindMatches || LastName(PathAt(child_, call.args[watched->path])) != held_.name) {
            return;
        }
        if (++seen_ == held_.count) act_();
    }

    pid_t child_;
    const THeldCall& held_;
    bool refuseNewFiles_;
    const std::function<void()>& act_;
    int seen_ = 0;
};

}  // namespace

std::optional<THeldRun> RunWithACallHeld(uid_t user, const THeldCall& held, bool refuseNewFiles,
                                         const std::function<void()>& act,
                                         const std::function<void()>& body) {
    if (geteuid() != 0) return std::nullopt;
    int sockets[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) return std::nullopt;
    TPipe message;
    const pid_t child = StartChild([&] {
        close(sockets[0]);
        if (!BecomeUser(user)) _exit(kCannotHold);
        const int listener = HandWatchedCallsOn();
        if (listener < 0) _exit(kCannotHold);
        SendDescriptor(sockets[1], listener);
        close(listener);
        message.Send(MessageOf(body));
    });
    close(sockets[1]);
    message.CloseWriting();
    const int listener = ReceiveDescriptor(sockets[0]);
    close(sockets[0]);
    THeldRun run;
    if (listener >= 0) {
        run.held = TSupervisor(child, held, refuseNewFiles, act).Supervise(listener);
        close(listener);
    }
    run.message = message.ReceiveAll();
    const int status = WaitForChild(child);
    if (status == kCannotHold) return std::nullopt;
    if (status != 0) run.message = "the child ended with status " + std::to_string(status);
    return run;
}
