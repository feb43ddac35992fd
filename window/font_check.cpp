/*
 * Warns on the standard error stream when the family Qt resolves a font to is not in a short list.
 */
#include "font_check.h"

#include <QFont>
#include <QFontInfo>
#include <QStringList>
#include <cstdio>

bool HasTimesNewRomanMetrics(const QString& family) {
    static const QStringList kSameMetrics = {"Times New Roman", "Liberation Serif", "Tinos"};
    return kSameMetrics.contains(family, Qt::CaseInsensitive);
}

void WarnWithoutTimesNewRomanMetrics() {
    // QFont keeps the name it was asked for; QFontInfo gives the family really used, so a
    // substitute shows here.
    const QString resolved = QFontInfo(QFont("Times New Roman")).family();
    if (HasTimesNewRomanMetrics(resolved)) return;
    std::fprintf(stderr,
                 "Бросвель: %s (вместо него %s). Чтобы окно выглядело как задумано, установите "
                 "Liberation Serif: в Debian это пакет fonts-liberation2.\n",
                 kTextsFitted, resolved.toUtf8().constData());
}
