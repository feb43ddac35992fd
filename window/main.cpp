#include "application.h"
#include "font_check.h"
#include "form1.h"
#include "qt_in_russian.h"
#include "quit_on_signal.h"
#include "random_source.h"

int main(int, char* argv[]) {
    SeedRandomSourceFromClock();
    // The game reads no command line, and Qt is given none: its options (-reverse, -style,
    // -qwindowtitle, ...) would change the window. Its environment variables still work.
    int qtArgumentCount = 1;
    char* qtArguments[] = {argv[0], nullptr};
    TApplication application(qtArgumentCount, qtArguments);
    // Shells match the window to its menu entry by this name, for the icon and for pinning.
    QGuiApplication::setDesktopFileName("com.example.brosvel");
    SpeakRussianWhereTheLocaleDoes(application);
    QuitOnSignals();
    WarnWithoutTimesNewRomanMetrics();
    TForm1 form;
    Form1 = &form;
    form.show();
    return application.exec();
}
