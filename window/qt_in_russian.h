#pragma once

class QCoreApplication;

// Where the locale is Russian, Qt's own texts (the digit box's context menu, the message boxes'
// buttons) are in Russian too, from Qt's translations where the system has them.
void SpeakRussianWhereTheLocaleDoes(QCoreApplication& application);
