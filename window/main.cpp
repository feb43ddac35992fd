#include <optional>

#include "application.h"
#include "font_check.h"
#include "form1.h"
#include "quit_on_signal.h"
#include "random_source.h"
#include "scale_that_fits.h"
#ifdef Q_OS_WIN
#include "taskbar_entry_windows.h"
#endif

int main(int, char* argv[]) {
    SeedRandomSourceFromClock();
    // The game reads no command line, and Qt is given none: its options (-reverse, -style,
    // -qwindowtitle, ...) would change the window. Its environment variables still work.
    int qtArgumentCount = 1;
    char* qtArguments[] = {argv[0], nullptr};
    std::optional<TApplication> made(std::in_place, qtArgumentCount, qtArguments);
    // Qt takes its scale when the application object is made: a window that would not fit the
    // screen at the desktop's scale needs a new one, at a smaller scale.
    if (const std::optional<double> factor = ShrinkToFit(*made)) {
        made.reset();
        ShrinkTheNextApplication(*factor);
        made.emplace(qtArgumentCount, qtArguments);
    }
    TApplication& application = *made;
    JoinTheDesktop(application);
    QuitOnSignals();
    WarnWithoutTimesNewRomanMetrics();
    TForm1 form;
    Form1 = &form;
#ifdef Q_OS_WIN
    const TTaskbarEntry taskbarEntry(form);
#endif
    form.show();
    // While the window manager frames and maps the window, which takes a few milliseconds, it
    // is painted once off the screen: its glyphs and the style's pixmaps are then in Qt's caches,
    // and the first paint on the screen takes a fraction of the time once it may begin.
    static_cast<void>(form.grab());
    return application.exec();
}
