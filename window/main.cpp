#include "application.h"
#include "font_check.h"
#include "form1.h"
#include "quit_on_signal.h"
#include "random_source.h"

int main(int argc, char* argv[]) {
    SeedRandomSourceFromClock();
    TApplication application(argc, argv);
    QuitOnSignals();
    WarnWithoutTimesNewRomanMetrics();
    TForm1 form;
    Form1 = &form;
    form.show();
    return application.exec();
}
