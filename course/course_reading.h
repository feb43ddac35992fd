#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "course_error.h"
#include "file_identity.h"
#include "loaded_course.h"

// What the picture shows: the last game recorded in a folder (the move log, or where there is
// none the game log), or one file the player named.
struct TCourseSource {
    std::filesystem::path folder;
    std::filesystem::path file;  // empty: the folder's last game

    static TCourseSource Folder(std::filesystem::path folder) { return {std::move(folder), {}}; }
    static TCourseSource File(const std::filesystem::path& file);
};

// One reading of it: the game, or why there is none; and the file read, as it was.
struct TCourseReading {
    std::filesystem::path path;
    std::shared_ptr<const TLoadedCourse> course;
    std::optional<TCourseError> error;
    std::optional<TFileIdentity> identity;  // none where the file could not be looked at
};

// The file the source shows now.
std::filesystem::path CourseFileOf(const TCourseSource& source);
// The file's identity as it is now, to tell whether it changed since it was read.
std::optional<TFileIdentity> IdentityNow(const std::filesystem::path& path);
// Reads the game the source shows now. A folder's move log that the game is recording (its
// replacement's temporary file there, and no log by the name) is TCourseError of kind kChanging.
TCourseReading ReadCourse(const TCourseSource& source);
