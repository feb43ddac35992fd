// Starts the game from the desktop's menu in a folder of its own, where it keeps its three
// files: $XDG_DATA_HOME/brosvel, that is ~/.local/share/brosvel unless set otherwise, made when
// missing. Started from a terminal, the game keeps its files in the folder it is started in,
// which for a menu start would be the home folder. The menu entry's actions start the course
// program there instead (--course), or open the folder in the file manager (--folder). A menu start
// shows no standard error, so a failure is told in the game's own message box as well
// (brosvel-show-failure, beside this launcher: it alone loads Qt, so that a start that succeeds
// does not load it twice).
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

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

// Where this launcher is installed; "" when that cannot be read.
std::filesystem::path LauncherFolder() {
    std::string self(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", self.data(), self.size());
    if (length <= 0) return {};
    if (static_cast<std::size_t>(length) >= self.size()) {
        errno = ENAMETOOLONG;
        return {};
    }
    self.resize(static_cast<std::size_t>(length));
    return std::filesystem::path(self).parent_path();
}

// Tells the player what failed, and why when `cause` (an errno) is known: on the standard
// error, and in a message box that waits for them.
int Fail(const std::string& what, int cause = 0) {
    const std::string message = cause == 0 ? what : what + "\n" + std::strerror(cause);
    std::fprintf(stderr, "brosvel-menu-start: %s\n", message.c_str());
    const std::filesystem::path folder = LauncherFolder();
    if (folder.empty()) return 1;
    const std::string box = folder / "brosvel-show-failure";
    char* const arguments[] = {const_cast<char*>(box.c_str()), const_cast<char*>(message.c_str()),
                               nullptr};
    execv(box.c_str(), arguments);
    std::fprintf(stderr, "brosvel-menu-start: cannot show it in %s: %s\n", box.c_str(),
                 std::strerror(errno));
    return 1;
}

// Opens `folder` in the player's file manager, as the desktop's xdg-open does it.
int OpenInTheFileManager(const std::string& folder) {
    char* const arguments[] = {const_cast<char*>("xdg-open"), const_cast<char*>(folder.c_str()),
                               nullptr};
    execvp("xdg-open", arguments);
    const int cause = errno;
    return Fail("Не удаётся открыть папку игры «" + folder + "» в файловом менеджере (xdg-open).",
                cause);
}

}  // namespace

int main(int argc, char* argv[]) {
    // What the menu asks for: the game, the course of its last game, or its folder.
    const std::string asked = argc > 1 ? argv[1] : "";
    if (argc > 2 || (argc == 2 && asked != "--course" && asked != "--folder")) {
        return Fail("Неизвестный параметр запуска: «" + asked + "».");
    }
    const std::string folder = GameFolder();
    if (folder.empty()) return Fail("Не задана домашняя папка (HOME), где игра хранит свои файлы.");
    if (const int cause = MakeFolders(folder); cause != 0) {
        return Fail("Не удаётся создать папку игры «" + folder + "».", cause);
    }
    if (chdir(folder.c_str()) != 0) {
        const int cause = errno;
        return Fail("Не удаётся открыть папку игры «" + folder + "».", cause);
    }
    if (asked == "--folder") return OpenInTheFileManager(folder);
    const std::filesystem::path launcherFolder = LauncherFolder();
    if (launcherFolder.empty()) {
        const int cause = errno;
        return Fail("Не удаётся узнать, где установлена игра.", cause);
    }
    const bool course = asked == "--course";
    const std::string program =
        (launcherFolder / (course ? BROSVEL_COURSE_FROM_LAUNCHER : BROSVEL_GAME_FROM_LAUNCHER))
            .lexically_normal();
    char* const arguments[] = {const_cast<char*>(program.c_str()), nullptr};
    execv(program.c_str(), arguments);
    const int cause = errno;
    return Fail((course ? "Не удаётся запустить ход игры «" : "Не удаётся запустить игру «") +
                    program + "».",
                cause);
}
