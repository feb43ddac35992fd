// Another copy of the game on Windows: this program started anew by CreateProcessW.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "another_copy_process.h"

// `process.hProcess` stays open until WaitForCopy() has stored `status`; from then on the stored
// number answers for the process. A null `output` or `input` means that end is closed, which
// ReadSome() and WriteAll() check before using it.
struct TAnotherCopy::TProcess {
    PROCESS_INFORMATION process{};
    HANDLE output = nullptr;  // what the copy writes
    HANDLE input = nullptr;   // what the copy reads
    std::optional<int> status;
};

void TAnotherCopy::TProcessEnd::operator()(TProcess* process) const { delete process; }

namespace {

std::wstring ThisProgram() {
    // GetModuleFileNameW returns the full buffer size when the path was cut short, so only a
    // smaller length is a whole path. A 300-character path fails with the first 260 and fits after
    // one doubling to 520.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0) std::abort();
        if (length < path.size()) return path.substr(0, length);
        path.resize(path.size() * 2);
    }
}

// Each char becomes one wchar_t, which keeps ASCII text as it is.
std::wstring Wide(std::string_view text) { return std::wstring(text.begin(), text.end()); }

void CloseQuietly(HANDLE& handle) {
    if (handle) CloseHandle(handle);
    handle = nullptr;
}

}  // namespace

std::unique_ptr<TAnotherCopy::TProcess, TAnotherCopy::TProcessEnd> StartCopy(
    std::string_view role, std::string_view argument) {
    std::unique_ptr<TAnotherCopy::TProcess, TAnotherCopy::TProcessEnd> copy(
        new TAnotherCopy::TProcess);
    HANDLE theirOutput = nullptr, theirInput = nullptr;
    {
        // The copy can use its pipe ends only if they are inheritable, but this makes all four
        // ends so. Ours are taken back below: a copy that inherited the writing end of its own
        // input would never see that input end.
        SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
        if (!CreatePipe(&copy->output, &theirOutput, &inheritable, 0)) std::abort();
        if (!CreatePipe(&theirInput, &copy->input, &inheritable, 0)) std::abort();
        SetHandleInformation(copy->output, HANDLE_FLAG_INHERIT, 0);
        SetHandleInformation(copy->input, HANDLE_FLAG_INHERIT, 0);
    }
    const std::wstring program = ThisProgram();
    std::wstring commandLine = L"\"" + program + L"\" " + Wide(kCopyOption) + L" " + Wide(role);
    if (!argument.empty()) commandLine += L" " + Wide(argument);
    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = theirInput;
    start.hStdOutput = theirOutput;
    start.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    // CreateProcessW may write into the command line, hence the mutable buffer; the TRUE lets the
    // copy inherit its pipe ends.
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        nullptr, &start, &copy->process)) {
        std::abort();
    }
    // With our duplicate of its writing end closed, ReadSome() meets the end of the output once
    // the copy is gone.
    CloseHandle(theirOutput);
    CloseHandle(theirInput);
    CloseHandle(copy->process.hThread);
    return copy;
}

bool IsRunning(TAnotherCopy::TProcess& copy) {
    // The stored status is asked first, since the process handle is closed once there is one. A
    // wait of 0 only looks: WAIT_TIMEOUT means not ended yet.
    return !copy.status && WaitForSingleObject(copy.process.hProcess, 0) == WAIT_TIMEOUT;
}

std::size_t ReadSome(TAnotherCopy::TProcess& copy, char* bytes, std::size_t size) {
    DWORD read = 0;
    if (!copy.output || !ReadFile(copy.output, bytes, DWORD(size), &read, nullptr)) return 0;
    return read;
}

void WriteAll(TAnotherCopy::TProcess& copy, std::string_view bytes) {
    while (!bytes.empty() && copy.input) {
        DWORD written = 0;
        if (!WriteFile(copy.input, bytes.data(), DWORD(bytes.size()), &written, nullptr)) return;
        // A write may take only part, so the loop goes on with what is left; a failed write drops
        // the rest silently.
        bytes.remove_prefix(written);
    }
}

void KillCopy(TAnotherCopy::TProcess& copy) {
    // The exit code given here is what WaitForCopy() then reports.
    TerminateProcess(copy.process.hProcess, TAnotherCopy::kKilled);
}

int WaitForCopy(TAnotherCopy::TProcess& copy) {
    // A copy that waits for a word from the test hears that none will come.
    CloseQuietly(copy.input);
    if (!copy.status) {
        WaitForSingleObject(copy.process.hProcess, INFINITE);
        DWORD status = 0;
        GetExitCodeProcess(copy.process.hProcess, &status);
        copy.status = static_cast<int>(status);
        CloseHandle(copy.process.hProcess);
    }
    CloseQuietly(copy.output);
    return *copy.status;
}

void UseBinaryStandardStreams() {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
}
