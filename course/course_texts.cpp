/*
 * Puts a course's numbers into Russian sentences. The longer texts are built from the shorter
 * ones, and numbers go through NumberText() and so follow the default QLocale.
 */
#include "course_texts.h"

#include <QLocale>

namespace {

// Russian takes the word's form from the number's last two digits: 1 монета, 2 to 4 монеты,
// 5 to 20 монет, then again by the last digit: 21 монета, 22 монеты, 25 монет.
QString Counted(std::int64_t number, const char* one, const char* few, const char* many) {
    // The sign is dropped first, as a remainder of a negative number would be negative. 121 gives
    // 21, then 1, and so the form for one; 111 gives 11 and keeps the form for many.
    const std::int64_t lastTwo = (number < 0 ? -number : number) % 100;
    const std::int64_t last = lastTwo % 10;
    const char* word = many;
    if (lastTwo < 11 || lastTwo > 14) {
        if (last == 1) word = one;
        if (last >= 2 && last <= 4) word = few;
    }
    return NumberText(number) + ' ' + QString::fromUtf8(word);
}

// Indexes count from 0 and moves from 1, so index 315 is move 316.
QString Move(std::size_t index) { return NumberText(static_cast<std::int64_t>(index) + 1); }

}  // namespace

QString NumberText(std::int64_t number) { return QLocale().toString(qlonglong{number}); }

QString CoinsText(std::int64_t coins) { return Counted(coins, "монета", "монеты", "монет"); }

QString ReadoutText(const TLoadedCourse& course, std::size_t index) {
    return "ход " + Move(index) + ": " + CoinsText(course.Counts()[index]);
}

QString PeakMarkText(const TLoadedCourse& course) {
    return "максимум: " + CoinsText(course.Peak()) + " на ходу " + Move(course.PeakAt());
}

QString EndMarkText(const TLoadedCourse& course) {
    // Needs a course of at least one count, as the size is unsigned and would wrap below 0.
    const std::size_t last = course.Size() - 1;
    if (course.Ruined()) return "монеты кончились на ходу " + Move(last);
    return "запись кончается на ходу " + Move(last) + ": " + CoinsText(course.Counts()[last]);
}

QString StakeText(const TLoadedCourse& course) { return "ставка: " + CoinsText(course.Stake()); }

QString DescriptionText(const TLoadedCourse& course) {
    const auto moves = static_cast<std::int64_t>(course.Size());
    QString text = "Ход игры: " + Counted(moves, "ход", "хода", "ходов") + " записано, ставка " +
                   CoinsText(course.Stake()) + ". ";
    if (course.Peak() > course.Stake()) {
        text += "Больше всего монет, " + CoinsText(course.Peak()) + ", было на ходу " +
                Move(course.PeakAt()) + ". ";
    } else {
        text += "Монет ни разу не стало больше ставки. ";
    }
    const QString end = EndMarkText(course);
    // The end's text starts in lower case, as it also stands alone as a mark, so its first letter
    // is raised to open a sentence here.
    return text + end.front().toUpper() + end.mid(1) + '.';
}
