// Shows the menu launcher's failure in the game's own message box, which waits for the player:
// brosvel-show-failure MESSAGE. A helper of brosvel-menu-start, not a program for players.
#include <QApplication>
#include <QString>

#include "application.h"
#include "failure_box.h"

int main(int argc, char* argv[]) {
    if (argc != 2) return 2;
    // Qt is given no command line but the program's name, as the game gives it.
    int qtArgumentCount = 1;
    char* qtArguments[] = {argv[0], nullptr};
    QApplication application(qtArgumentCount, qtArguments);
    JoinTheDesktop(application);
    ShowFailure(QString::fromLocal8Bit(argv[1]));
    return 1;
}
