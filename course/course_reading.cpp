/*
 * Turns a source into one path and reads the game there. ReadCourse() ties the steps together: it
 * settles the path, checks a folder's state, notes the file's identity and loads the course, and a
 * TCourseError from the checks or the load ends up in the reading.
 */
#include "course_reading.h"

#include <system_error>

#include "game_log.h"
#include "move_log.h"
#include "read_only_file.h"
#include "recorded_course.h"
#include "system_files.h"

namespace fs = std::filesystem;

TCourseSource TCourseSource::File(const fs::path& file) {
    std::error_code error;
    const fs::path whole = fs::absolute(file, error);
    // Where no absolute path can be made, the path as given serves for both the file and its
    // folder.
    return {(error ? file : whole).parent_path(), error ? file : whole};
}

fs::path CourseFileOf(const TCourseSource& source) {
    if (!source.file.empty()) return source.file;
    const fs::path moveLog = source.folder / MoveLogFileName;
    std::error_code error;
    // A log being recorded wins even with no file by its name yet, so that an older game log is
    // not shown instead.
    if (fs::exists(moveLog, error) || MoveLogBeingRecorded(source.folder)) return moveLog;
    const fs::path gameLog = source.folder / GameLogFileName;
    return fs::exists(gameLog, error) ? gameLog : moveLog;
}

std::optional<TFileIdentity> IdentityNow(const fs::path& path) {
    try {
        return TReadOnlyFile(path, os::Utf8(path.filename())).Identity();
    } catch (const TCourseError&) {
        return std::nullopt;
    }
}

TCourseReading ReadCourse(const TCourseSource& source) {
    TCourseReading reading;
    reading.path = CourseFileOf(source);
    const std::string name = os::Utf8(reading.path.filename());
    try {
        if (source.file.empty()) {
            // Where the folder itself cannot be read, no file in it can be found, nor its
            // changes followed.
            CheckReadableFolder(source.folder, os::Utf8(source.folder));
            if (reading.path.filename() == MoveLogFileName && MoveLogBeingRecorded(source.folder)) {
                course_error::Changing(name);
            }
        }
        // Taken before the load, so that a file replaced meanwhile differs from this identity at
        // the next comparison. It stays in the reading if the load then fails.
        reading.identity = IdentityNow(reading.path);
        reading.course = LoadCourse(reading.path, name);
    } catch (const TCourseError& error) {
        reading.error = error;
    }
    return reading;
}
