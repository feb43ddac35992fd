#include "failing_calls.h"

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <bit>
#include <cstddef>
#include <vector>

#include "child_process.h"
#include "file_test.h"

namespace {

// The child's status where no filter can be set.
constexpr int kCannotFilter = 77;

sock_filter Fail(int errorCode) {
    // The mask keeps the error code within the low 16 bits, clear of the action bits.
    return BPF_STMT(BPF_RET | BPF_K,
                    SECCOMP_RET_ERRNO | (static_cast<__u32>(errorCode) & SECCOMP_RET_DATA));
}

void SetFilter(std::vector<sock_filter> filter) {
    const sock_fprog program = {static_cast<unsigned short>(filter.size()), filter.data()};
    // Without no-new-privileges, the kernel refuses a filter from a process lacking
    // administrator's rights.
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) {
        _exit(kCannotFilter);
    }
}

// A seccomp filter: each listed call returns errorCode, every other one is made.
void MakeCallsFail(const std::vector<long>& calls, int errorCode) {
    std::vector<sock_filter> filter = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
    for (const long call : calls) {
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<__u32>(call), 0, 1));
        filter.push_back(Fail(errorCode));
    }
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    SetFilter(std::move(filter));
}

// A seccomp filter: openat of a folder (O_DIRECTORY) to read it returns errorCode; opening one
// only to look through it (O_PATH) is made.
void MakeOpeningFoldersFail(int errorCode) {
    // The flags' low half, where O_DIRECTORY and O_PATH are, in the argument's 64 bits.
    constexpr std::size_t kLowHalf = std::endian::native == std::endian::little ? 0 : 4;
    SetFilter({
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat, 0, 4),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2]) + kLowHalf),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, O_DIRECTORY, 0, 2),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, O_PATH, 1, 0),
        Fail(errorCode),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    });
}

std::optional<std::string> MessageInAChild(const std::function<void()>& filter,
                                           const std::function<void()>& body) {
    TPipe message;
    const pid_t child = StartChild([&] {
        filter();
        // The message is sent with the filter in force, so `calls` must leave write working, or
        // Send() aborts the child.
        message.Send(MessageOf(body));
    });
    message.CloseWriting();
    std::string text = message.ReceiveAll();
    const int status = WaitForChild(child);
    if (status == kCannotFilter) return std::nullopt;
    if (status != 0) return "the child ended with status " + std::to_string(status);
    return text;
}

}  // namespace

std::optional<std::string> MessageWithCallsFailing(const std::vector<long>& calls, int errorCode,
                                                   const std::function<void()>& body) {
    return MessageInAChild([&] { MakeCallsFail(calls, errorCode); }, body);
}

std::optional<std::string> MessageWithFoldersUnopenable(int errorCode,
                                                        const std::function<void()>& body) {
    return MessageInAChild([&] { MakeOpeningFoldersFail(errorCode); }, body);
}
