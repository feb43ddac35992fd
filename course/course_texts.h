#pragma once

#include <QString>
#include <cstdint>

#include "loaded_course.h"

// The picture's words, Russian, with the numbers in the player's own format (QLocale's).

// "38 монет", "21 монета", "523 монеты": a number of coins as Russian says it.
QString CoinsText(std::int64_t coins);
// "ход 316: 38 монет": the count `index` (move index + 1).
QString ReadoutText(const TLoadedCourse& course, std::size_t index);
// "максимум: 38 монет на ходу 316".
QString PeakMarkText(const TLoadedCourse& course);
// "монеты кончились на ходу 400", or "запись кончается на ходу 10 000 000: 523 монеты".
QString EndMarkText(const TLoadedCourse& course);
// "ставка: 10 монет".
QString StakeText(const TLoadedCourse& course);
// The whole game in words, for a screen reader: moves, stake, peak and where, end.
QString DescriptionText(const TLoadedCourse& course);
// A number as the player writes it.
QString NumberText(std::int64_t number);
