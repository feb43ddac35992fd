// The yardstick of the game's start-up: a Qt program that shows one label, as small as a Qt
// window gets (first_paint.sh).
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QLabel label("Вы проиграли всего: 0");
    label.resize(800, 544);
    label.show();
    return application.exec();
}
