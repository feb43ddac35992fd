// brosvel-course [FILE]: the course of the last game recorded in the current folder, or of the
// game in FILE (a move log or a game log).
#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <cstring>
#include <future>
#include <system_error>

#include "course_window.h"
#include "program_arguments.h"
#include "system_files.h"

namespace {

// Told with the name the program was started by.
constexpr const char* kUsage =
    "Использование: %s [ФАЙЛ]\n"
    "Показывает ход последней игры, записанной в текущей папке, или игры в ФАЙЛЕ (Success\n"
    "или Kvadrel.txt «Бросвеля»), и следит за ней.\n";

void Usage(std::FILE* to, const char* program) {
    const char* slash = std::strrchr(program, '/');
    std::fprintf(to, kUsage, slash != nullptr ? slash + 1 : program);
}

// Qt's own words (its dialogs' buttons) in Russian where the locale is Russian and Debian's
// qt6-translations-l10n (or the Windows installer) gives them.
void QtInRussian(QApplication& application) {
    if (QLocale().language() != QLocale::Russian) return;
    auto* translator = new QTranslator(&application);
    if (translator->load(QLocale(), "qtbase", "_",
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(translator);
    }
}

// The course's icon, read as the PNG it is: left to guess the format, Qt would load every image
// plugin installed first.
QIcon CourseIcon() {
    QImageReader reader(":/course_icon.png", "png");
    reader.setAutoDetectImageFormat(false);
    return QIcon(QPixmap::fromImage(reader.read()));
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::vector<std::filesystem::path> arguments = ProgramArguments(argc, argv);
    if (!arguments.empty() && (arguments[0] == "--help" || arguments[0] == "-h")) {
        Usage(stdout, argv[0]);
        return 0;
    }
    if (arguments.size() > 1 || (!arguments.empty() && os::Utf8(arguments[0]).starts_with('-'))) {
        Usage(stderr, argv[0]);
        return 2;
    }
    std::error_code noFolder;
    const std::filesystem::path here = std::filesystem::current_path(noFolder);
    const TCourseSource source = arguments.empty() ? TCourseSource::Folder(noFolder ? "." : here)
                                                   : TCourseSource::File(arguments[0]);
    // The file is read while Qt starts: most of a large log's reading then costs no time.
    std::future<TCourseReading> first = std::async(std::launch::async, ReadCourse, source);
    // Qt is given no arguments: its options (-style, -reverse, ...) would change the window.
    int qtArgumentCount = 1;
    char* qtArguments[] = {argv[0], nullptr};
    QApplication application(qtArgumentCount, qtArguments);
    QGuiApplication::setDesktopFileName("com.example.brosvel.course");
    QtInRussian(application);
    QApplication::setWindowIcon(CourseIcon());
    TCourseWindow window(source, first.get());
    window.show();
    return application.exec();
}
