/*
 * Builds the pyramid over a recorded game's counts and finds the peak through it.
 */
#include "loaded_course.h"

TLoadedCourse::TLoadedCourse(TRecordedCourse recorded)
    : recorded_(std::move(recorded)), pyramid_(recorded_.counts) {
    // Counts 5, 9, 7, 9 give the high 9 and index 1.
    peakAt_ = pyramid_.FirstReaching(pyramid_.Range(0, Size()).high);
}

std::shared_ptr<const TLoadedCourse> LoadCourse(const std::filesystem::path& path,
                                                const std::string& name) {
    return std::make_shared<const TLoadedCourse>(ReadRecordedCourse(path, name));
}
