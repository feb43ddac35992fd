#include "system_files.h"

#include <string>

#include "file_error.h"

namespace os {

namespace {

// The game's own refusals among the system's errors. To a caller that only reads an errno
// value, a refused link is the access error, as Linux gives for one its protected_symlinks
// setting keeps it from following.
class TRefusalCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "brosvel"; }
    std::string message(int) const override { return std::string(kAnotherUsersLink); }
    std::error_condition default_error_condition(int) const noexcept override {
        return std::errc::permission_denied;
    }
};

}  // namespace

std::error_code AnotherUsersLink() {
    static const TRefusalCategory category;
    return {1, category};
}

}  // namespace os
