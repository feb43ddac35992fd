// Starts the game from the desktop's menu in a folder of its own, where it keeps its three
// files: $XDG_DATA_HOME/brosvel, that is ~/.local/share/brosvel unless set otherwise, made when
// missing. Started from a terminal, the game keeps its files in the folder it is started in,
// which for a menu start would be the home folder. A menu start shows no standard error, so a
// failure is told in the game's own message box as well.
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QString>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "failure_box.h"
#include "qt_in_russian.h"

namespace {

// Where the game's folder is, or "" without a home folder.
std::string GameFolder() {
    // A relative XDG_DATA_HOME does not count, as the base-directory rules say.
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data != nullptr && data[0] == '/') return std::string(data) + "/brosvel";
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') return {};
    return std::string(home) + "/.local/share/brosvel";
}

// Makes the folder and those above it that are missing, each only for the player (0700), as
// the base-directory rules ask; those that exist are left as they are. Returns 0 or the cause.
int MakeFolders(const std::string& folder) {
    for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
        const std::string path = folder.substr(0, end);
        if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return errno;
        if (end == std::string::npos) break;
    }
    struct stat status {};
    if (stat(folder.c_str(), &status) != 0) return errno;
    return S_ISDIR(status.st_mode) ? 0 : ENOTDIR;
}

// The game, found from where this launcher is installed; "" when that cannot be read.
std::string GameProgram() {
    std::string self(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", self.data(), self.size());
    if (length <= 0) return {};
    if (static_cast<std::size_t>(length) >= self.size()) {
        errno = ENAMETOOLONG;
        return {};
    }
    self.resize(static_cast<std::size_t>(length));
    const std::filesystem::path game =
        std::filesystem::path(self).parent_path() / BROSVEL_GAME_FROM_LAUNCHER;
    return game.lexically_normal().string();
}

// Tells the player what failed, and why when `cause` (an errno) is known.
int Fail(char* program, const QString& what, int cause = 0) {
    const QString message =
        cause == 0 ? what : what + "\n" + QString::fromLocal8Bit(std::strerror(cause));
    std::fprintf(stderr, "brosvel-menu-start: %s\n", message.toLocal8Bit().constData());
    // Qt is given no command line but the program's name, as the game gives it.
    int argc = 1;
    char* argv[] = {program, nullptr};
    QApplication application(argc, argv);
    QGuiApplication::setDesktopFileName("com.example.brosvel");
    SpeakRussianWhereTheLocaleDoes(application);
    ShowFailure(message);
    return 1;
}

}  // namespace

int main(int, char** argv) {
    const std::string folder = GameFolder();
    if (folder.empty()) {
        return Fail(argv[0], "Не задана домашняя папка (HOME), где игра хранит свои файлы.");
    }
    const QString folderName = QString::fromLocal8Bit(folder.c_str());
    if (const int cause = MakeFolders(folder); cause != 0) {
        return Fail(argv[0], "Не удаётся создать папку игры «" + folderName + "».", cause);
    }
    if (chdir(folder.c_str()) != 0) {
        const int cause = errno;
        return Fail(argv[0], "Не удаётся открыть папку игры «" + folderName + "».", cause);
    }
    const std::string game = GameProgram();
    if (game.empty()) {
        const int cause = errno;
        return Fail(argv[0], "Не удаётся узнать, где установлена игра.", cause);
    }
    char* const gameArguments[] = {const_cast<char*>(game.c_str()), nullptr};
    execv(game.c_str(), gameArguments);
    const int cause = errno;
    return Fail(argv[0],
                "Не удаётся запустить игру «" + QString::fromLocal8Bit(game.c_str()) + "».", cause);
}
