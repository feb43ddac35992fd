#include "course_reading.h"

#include <system_error>

#include "game_log.h"
#include "move_log.h"

namespace fs = std::filesystem;

namespace {

// Whether the game is writing `log` anew: a replacement's temporary file beside it, named as the
// replacement names its own (records/file_replacement.cpp), while the name holds nothing.
bool BeingRecorded(const fs::path& log) {
    std::error_code error;
    if (fs::exists(log, error)) return false;
    for (const char number : {'1', '2', '3', '4', '5', '6', '7', '8'}) {
        fs::path temporary = log;
        temporary += std::string{'.', number} + ".new";
        if (fs::exists(temporary, error)) return true;
    }
    return false;
}

// Where the folder itself cannot be read, no file in it can be found, nor its changes followed.
void CheckFolder(const fs::path& folder) {
    std::error_code error;
    fs::directory_iterator listing(folder, error);
    if (!error) return;
    const std::string name = Utf8(folder);
    if (error == std::errc::no_such_file_or_directory) {
        throw TCourseError(TCourseError::TKind::kFault, "Папки «" + name + "» нет.");
    }
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted) {
        throw TCourseError(TCourseError::TKind::kFault,
                           "Папку «" + name + "» нельзя прочитать: на неё нет прав.");
    }
    throw TCourseError(TCourseError::TKind::kFault,
                       "Папку «" + name + "» нельзя прочитать: " + error.message());
}

}  // namespace

std::string Utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return {reinterpret_cast<const char*>(text.data()), text.size()};
}

TCourseSource TCourseSource::File(const fs::path& file) {
    std::error_code error;
    const fs::path whole = fs::absolute(file, error);
    return {(error ? file : whole).parent_path(), error ? file : whole};
}

fs::path CourseFileOf(const TCourseSource& source) {
    if (!source.file.empty()) return source.file;
    const fs::path moveLog = source.folder / MoveLogFileName;
    std::error_code error;
    if (fs::exists(moveLog, error) || BeingRecorded(moveLog)) return moveLog;
    const fs::path gameLog = source.folder / GameLogFileName;
    return fs::exists(gameLog, error) ? gameLog : moveLog;
}

std::optional<TFileIdentity> IdentityNow(const fs::path& path) {
    try {
        return IdentityOf(path, Utf8(path.filename()));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

TCourseReading ReadCourse(const TCourseSource& source) {
    TCourseReading reading;
    reading.path = CourseFileOf(source);
    const std::string name = Utf8(reading.path.filename());
    try {
        if (source.file.empty()) {
            CheckFolder(source.folder);
            if (BeingRecorded(reading.path)) course_error::Changing(name);
        }
        reading.identity = IdentityNow(reading.path);
        reading.course = LoadCourse(reading.path, name);
    } catch (const TCourseError& error) {
        reading.error = error;
    }
    return reading;
}
