/*
 * Installs a translator for Qt's own texts if the default locale's language is Russian, and
 * otherwise leaves the application as it was.
 */
#include "qt_in_russian.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void SpeakRussianWhereTheLocaleDoes(QCoreApplication& application, const QString& folder) {
    if (QLocale().language() != QLocale::Russian) return;
    auto* translator = new QTranslator(&application);
    // Without the translations (Debian's qt6-translations-l10n) Qt stays in English.
    if (translator->load(
            QLocale(), "qtbase", "_",
            folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder)) {
        application.installTranslator(translator);
    } else {
        // The application is its parent, so an unused translator would otherwise stay until the
        // application is destroyed.
        delete translator;
    }
}
