#pragma once

class QCoreApplication;

#include <QString>

// Where the locale is Russian, Qt's own texts (the digit box's context menu, the message boxes'
// buttons) are in Russian too, from Qt's translations in `folder` (by default Qt's own) where
// the system has them; without them, Qt's texts stay in English and the game is as it is.
void SpeakRussianWhereTheLocaleDoes(QCoreApplication& application, const QString& folder = {});
