/*
 * Turns an error code of the system's calls into a TCourseError that names the file or folder.
 * Errors of the game's own are compared whole first, and what is left is sorted by its errno
 * value, with the system's description for values that have no words here. The switches need no
 * break, since no case returns.
 */
#include "course_system_error.h"

#include <cerrno>

#include "course_error.h"
#include "system_files.h"

namespace course_error {

void OfFile(const std::string& name, const std::error_code& error) {
    // The game's own refusals and a file held are the access error to ErrnoOf: told first.
    if (error == os::AnotherUsersLink()) AnotherUsersLink(name);
    if (error == os::NotAFile()) NotAFile(name);
    if (os::HeldByAnotherProgram(error)) HeldByAnotherProgram(name);
    switch (os::ErrnoOf(error)) {
        case ENOENT:
        // A part of the path that is no folder means that there is no such file either, so it
        // counts as nothing recorded yet and not as a fault.
        case ENOTDIR:
            NoFile(name);
        case EACCES:
        case EPERM:
            NoAccess(name);
        case EISDIR:
            NotAFile(name);
        default:
            CannotRead(name, os::Describe(error));
    }
}

void OfFolder(const std::string& name, const std::error_code& error) {
    using TKind = TCourseError::TKind;
    const std::string cannot = "Папку «" + name + "» нельзя прочитать: ";
    if (error == os::AnotherUsersLink()) {
        throw TCourseError(TKind::kFault,
                           cannot + "это ссылка другого пользователя в общей папке.");
    }
    switch (os::ErrnoOf(error)) {
        case ENOENT:
            // A missing folder is a fault, unlike a missing file: kNoFile would have it taken for
            // a game not recorded yet.
            throw TCourseError(TKind::kFault, "Папки «" + name + "» нет.");
        case EACCES:
        case EPERM:
            throw TCourseError(TKind::kFault, cannot + "на неё нет прав.");
        default:
            throw TCourseError(TKind::kFault, cannot + os::Describe(error));
    }
}

}  // namespace course_error
