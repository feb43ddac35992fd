/*
 * Judges a font by its resolved family name, not by measuring it, and warns on stderr when the
 * name is unlisted.
 */
#include "font_check.h"

#include <QFont>
#include <QFontInfo>
#include <QStringList>
#include <cstdio>

bool HasTimesNewRomanMetrics(const QString& family) {
    static const QStringList kSameMetrics = {"Times New Roman", "Liberation Serif", "Tinos"};
    // Whole names match in any case: "tinos" passes, "Tinos Bold" does not.
    return kSameMetrics.contains(family, Qt::CaseInsensitive);
}

void WarnWithoutTimesNewRomanMetrics() {
    // QFont keeps the requested name; QFontInfo gives the family actually matched.
    const QString resolved = QFontInfo(QFont("Times New Roman")).family();
    if (HasTimesNewRomanMetrics(resolved)) return;
    std::fprintf(stderr,
                 "Бросвель: нет ни шрифта Times New Roman, ни Liberation Serif (вместо них %s), "
                 "и тексты окна не уместятся на своих местах. Установите Liberation Serif: "
                 "в Debian это пакет fonts-liberation2.\n",
                 resolved.toUtf8().constData());
}
