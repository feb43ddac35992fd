#include "failing_calls.h"

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstddef>
#include <vector>

#include "child_process.h"
#include "file_test.h"

namespace {

// The child's status where no filter can be set.
constexpr int kCannotFilter = 77;

// A seccomp filter: each listed call returns errorCode, every other one is made.
void MakeCallsFail(std::initializer_list<long> calls, int errorCode) {
    std::vector<sock_filter> filter = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
    for (const long call : calls) {
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<__u32>(call), 0, 1));
        filter.push_back(
            BPF_STMT(BPF_RET | BPF_K,
                     SECCOMP_RET_ERRNO | (static_cast<__u32>(errorCode) & SECCOMP_RET_DATA)));
    }
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog program = {static_cast<unsigned short>(filter.size()), filter.data()};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) {
        _exit(kCannotFilter);
    }
}

}  // namespace

std::optional<std::string> MessageWithCallsFailing(std::initializer_list<long> calls, int errorCode,
                                                   const std::function<void()>& body) {
    TPipe message;
    const pid_t child = StartChild([&] {
        MakeCallsFail(calls, errorCode);
        message.Send(MessageOf(body));
    });
    message.CloseWriting();
    std::string text = message.ReceiveAll();
    const int status = WaitForChild(child);
    if (status == kCannotFilter) return std::nullopt;
    if (status != 0) return "the child ended with status " + std::to_string(status);
    return text;
}
