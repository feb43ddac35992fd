// The course program's tests run inside an application object, on the offscreen platform unless
// told otherwise (on a desktop of their own, and under wine, Windows' own platform); and in the
// Russian locale, whatever the system's, so that numbers are written as a Russian player's are.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
