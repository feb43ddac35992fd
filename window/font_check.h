#pragma once

#include <QString>

// The window is laid out for the widths of Times New Roman: another face clips or overlaps its
// texts. Faces drawn to the same metrics serve as well.
bool HasTimesNewRomanMetrics(const QString& family);

// What the window's title and the standard error stream say where the face has other metrics.
inline constexpr auto kTextsFitted = "нет шрифта Times New Roman: надписи подогнаны по месту";

// Says once, on the standard error stream, when what "Times New Roman" resolves to here has
// other metrics, and how to mend it.
void WarnWithoutTimesNewRomanMetrics();
