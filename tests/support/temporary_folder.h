#pragma once

#include <filesystem>

// A fresh folder under the system's temporary one, made the current directory for as long as it
// lives, since the game's files are relative to it; then the previous one is current again and
// the folder is removed with all it holds. For tests, benchmarks and the window's picture, so
// that no file of the player's is touched.
class TTemporaryFolder {
public:
    TTemporaryFolder();
    ~TTemporaryFolder();
    TTemporaryFolder(const TTemporaryFolder&) = delete;
    TTemporaryFolder& operator=(const TTemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // Removes everything the folder holds; the folder stays, and stays current.
    void Empty() const;

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};
