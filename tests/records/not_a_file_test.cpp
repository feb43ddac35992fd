// Whatever else stands in place of one of the game's files is refused at once, and left as it
// is: nothing opens, reads or waits on a FIFO, a socket or a device. These tests have a short
// time limit of their own, so that a regression that waits ends them too.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "file_test.h"
#include "game_log.h"
#include "move_log.h"
#include "move_log_as_it_is.h"
#include "total.h"
#include "total_file.h"

namespace fs = std::filesystem;

namespace {

using TNotAFileTest = TFileTest;

void MakeFifo(const char* name) { ASSERT_EQ(mkfifo(name, 0644), 0) << std::strerror(errno); }

void MakeSocket(const char* name) {
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, name, sizeof address.sun_path - 1);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(listener);  // the socket's name stays
}

void MakeDeviceLink(const char* name) { fs::create_symlink("/dev/zero", name); }

struct TCase {
    const char* name;
    const char* file;                // what is not a file
    void (*make)(const char* name);  // makes it
    std::function<void()> operation;
};

TEST_F(TNotAFileTest, FifoSocketOrDeviceIsRefused) {
    const auto load = [] { LoadTotal(); };
    const auto save = [] { SaveTotal(); };
    const auto record = [] { TMoveLog log; };
    const auto exportLog = [] { ExportGameLog("a", "b", MoveLogAsItIs()); };
    const TCase cases[] = {
        {"a FIFO in place of the total, loading", "AllSuccess", MakeFifo, load},
        {"a FIFO in place of the total, saving", "AllSuccess", MakeFifo, save},
        {"a socket in place of the total", "AllSuccess", MakeSocket, load},
        {"a link to a device in place of the total", "AllSuccess", MakeDeviceLink, save},
        {"a FIFO in place of the move log, recording", "Success", MakeFifo, record},
        {"a FIFO in place of the move log, exporting", "Success", MakeFifo, exportLog},
        {"a link to a device in place of the move log", "Success", MakeDeviceLink, record},
        {"a FIFO in place of the game log", "Kvadrel.txt", MakeFifo, exportLog},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartRow();
        WriteBytes("AllSuccess", RecordBytes({7}));
        WriteBytes("Success", RecordBytes({11}));
        fs::remove(c.file);
        c.make(c.file);
        const fs::file_type type = fs::symlink_status(c.file).type();

        EXPECT_EQ(MessageOf(c.operation), "File access denied: \"" + std::string(c.file) + "\"");
        EXPECT_EQ(fs::symlink_status(c.file).type(), type);
    }
}

}  // namespace
