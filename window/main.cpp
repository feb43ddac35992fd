#include "application.h"
#include "font_check.h"
#include "form1.h"
#include "quit_on_signal.h"
#include "random_source.h"

int main(int, char* argv[]) {
    SeedRandomSourceFromClock();
    // The game reads no command line, and Qt is given none: its options (-reverse, -style,
    // -qwindowtitle, ...) would change the window. Its environment variables still work.
    int qtArgumentCount = 1;
    char* qtArguments[] = {argv[0], nullptr};
    TApplication application(qtArgumentCount, qtArguments);
    JoinTheDesktop(application);
    QuitOnSignals();
    WarnWithoutTimesNewRomanMetrics();
    TForm1 form;
    Form1 = &form;
    form.show();
    return application.exec();
}
