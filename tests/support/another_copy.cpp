/*
 * Runs this test program again in a named role and talks with it over its standard streams. On the
 * test's side TAnotherCopy passes each call to the system's process functions; in the copy,
 * PlayARoleIfACopy finds the role by name and turns its outcome into an exit status.
 */
#include "another_copy.h"

#include <cstdio>
#include <exception>
#include <map>

#include "another_copy_process.h"

namespace {

std::map<std::string, TCopyRole, std::less<>>& Roles() {
    // Made at first use, so roles declared as constants in other source files can register in
    // whatever order those files are initialised.
    static std::map<std::string, TCopyRole, std::less<>> roles;
    return roles;
}

}  // namespace

TRoleOfACopy::TRoleOfACopy(std::string_view name, TCopyRole role) {
    Roles().emplace(std::string(name), role);
}

TAnotherCopy::TAnotherCopy(std::string_view role, std::string_view argument)
    : process_(StartCopy(role, argument)) {}

TAnotherCopy::~TAnotherCopy() {
    // Waiting alone could block forever on a role that does not return.
    if (IsRunning(*process_)) Kill();
    Wait();
}

std::string TAnotherCopy::Read(std::size_t size) {
    std::string bytes(size, '\0');
    std::size_t done = 0;
    while (done < size) {
        const std::size_t read = ReadSome(*process_, bytes.data() + done, size - done);
        if (read == 0) break;
        done += read;
    }
    bytes.resize(done);
    return bytes;
}

std::string TAnotherCopy::ReadAll() {
    std::string bytes;
    char block[4096];
    while (const std::size_t read = ReadSome(*process_, block, sizeof block)) {
        bytes.append(block, read);
    }
    return bytes;
}

void TAnotherCopy::Write(std::string_view bytes) { WriteAll(*process_, bytes); }

void TAnotherCopy::Kill() { KillCopy(*process_); }

int TAnotherCopy::Wait() { return WaitForCopy(*process_); }

void TellTheTest(std::string_view bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    // Output to a pipe is normally buffered; unflushed, it could leave the test waiting in Read
    // while the role waits too.
    std::fflush(stdout);
}

std::string HearFromTheTest(std::size_t size) {
    std::string bytes(size, '\0');
    bytes.resize(std::fread(bytes.data(), 1, size, stdin));
    return bytes;
}

std::optional<int> PlayARoleIfACopy(int argc, char** argv) {
    if (argc < 3 || std::string_view(argv[1]) != kCopyOption) return std::nullopt;
    const auto role = Roles().find(std::string_view(argv[2]));
    if (role == Roles().end()) {
        std::fprintf(stderr, "copy: no role %s\n", argv[2]);
        return 2;
    }
    UseBinaryStandardStreams();
    try {
        role->second(argc > 3 ? argv[3] : "");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "copy: %s\n", error.what());
        return 1;
    }
    return 0;
}
