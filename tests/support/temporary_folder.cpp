#include "temporary_folder.h"

#include <random>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// A folder of a new name under the system's temporary one: create_directory makes it only where
// nothing of that name is, so no other folder is ever taken over.
fs::path MakeFreshFolder() {
    std::random_device random;
    for (;;) {
        const fs::path path = fs::temp_directory_path() / ("brosvel-" + std::to_string(random()));
        if (fs::create_directory(path)) return path;
    }
}

}  // namespace

TTemporaryFolder::TTemporaryFolder() : previous_(fs::current_path()), path_(MakeFreshFolder()) {
    fs::permissions(path_, fs::perms::owner_all);
    fs::current_path(path_);
}

TTemporaryFolder::~TTemporaryFolder() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
    fs::remove_all(path_, ignored);
}

void TTemporaryFolder::Empty() const {
    for (const auto& entry : fs::directory_iterator(path_)) fs::remove_all(entry.path());
}
