#include "temporary_folder.h"

#include <random>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// A folder of a new name under the system's temporary one: create_directory makes it only where
// nothing of that name is, so no other folder is ever taken over. Its name has a space and
// Cyrillic letters, as a player's folder may, so every file test also shows that such names
// reach the files.
fs::path MakeFreshFolder() {
    std::random_device random;
    for (;;) {
        const std::string number = std::to_string(random());
        const fs::path path = fs::temp_directory_path() /
                              (u8"Бросвель тест-" + std::u8string(number.begin(), number.end()));
        if (fs::create_directory(path)) return path;
    }
}

// Windows removes no read-only file: what a test made read-only is made writable first.
void RemoveAll(const fs::path& path, std::error_code& error) {
#ifdef _WIN32
    for (fs::recursive_directory_iterator entry(path, error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code ignored;
        fs::permissions(entry->path(), fs::perms::owner_write, fs::perm_options::add, ignored);
    }
#endif
    fs::remove_all(path, error);
}

}  // namespace

TTemporaryFolder::TTemporaryFolder() : previous_(fs::current_path()), path_(MakeFreshFolder()) {
    fs::permissions(path_, fs::perms::owner_all);
    fs::current_path(path_);
}

TTemporaryFolder::~TTemporaryFolder() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
    RemoveAll(path_, ignored);
}

void TTemporaryFolder::Empty() const {
    for (const auto& entry : fs::directory_iterator(path_)) {
        std::error_code error;
        RemoveAll(entry.path(), error);
        if (error)
            throw fs::filesystem_error("cannot empty the test's folder", entry.path(), error);
    }
}
