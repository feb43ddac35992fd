#include "system_files.h"

#include <string>

#include "file_error.h"

namespace os {

namespace {

enum class TRefusal { kAnotherUsersLink = 1, kNotAFile };

// The game's own refusals among the system's errors. To a caller that only reads an errno
// value, each is the access error: a refused link as Linux gives for one its protected_symlinks
// setting keeps it from following, what is no file as the game has always refused it.
class TRefusalCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "brosvel"; }
    std::string message(int refusal) const override {
        if (refusal == static_cast<int>(TRefusal::kAnotherUsersLink)) {
            return std::string(kAnotherUsersLink);
        }
        return std::string(kFileAccessDenied);
    }
    std::error_condition default_error_condition(int) const noexcept override {
        return std::errc::permission_denied;
    }
};

std::error_code Refusal(TRefusal refusal) {
    static const TRefusalCategory category;
    return {static_cast<int>(refusal), category};
}

}  // namespace

std::error_code AnotherUsersLink() { return Refusal(TRefusal::kAnotherUsersLink); }

std::error_code NotAFile() { return Refusal(TRefusal::kNotAFile); }

std::string Utf8(const std::filesystem::path& path) {
    const std::u8string name = path.u8string();
    return {name.begin(), name.end()};
}

}  // namespace os
