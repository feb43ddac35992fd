#pragma once

#include <string>
#include <system_error>

// What the course picture tells of a failure of the system's calls (os::, system_files.h) while
// it reads the game's files and their folder: every such error it meets is put in its words here,
// as a TCourseError.
namespace course_error {

// The file `name` cannot be opened or read, as `error` says.
[[noreturn]] void OfFile(const std::string& name, const std::error_code& error);
// The folder `name` cannot be found or listed, as `error` says.
[[noreturn]] void OfFolder(const std::string& name, const std::error_code& error);

}  // namespace course_error
