#include "font_fitting.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStyleOptionButton>
#include <climits>
#include <functional>
#include <vector>

#include "font_check.h"
#include "form1.h"
#include "game_result.h"
#include "radio_group.h"
#include "result_texts.h"
#include "wrapping_check_box.h"

namespace {

// Smaller than this, no text is legible any more; a face that needs less is left at it.
constexpr int kSmallestPixels = 8;

// Games whose texts are the widest and longest the result labels show: one survived and one
// lost at the largest counts, and one whose coins never rose.
std::vector<TGameResult> WidestGames() {
    return {
        {.Stake = 100,
         .Guess = 1,
         .Moves = MaxMoves,
         .Coins = MaxMoves,
         .MaxCoins = MaxMoves,
         .MaxMove = MaxMoves - 1},
        {.Stake = 100,
         .Guess = 1,
         .Moves = MaxMoves - 1,
         .Coins = 0,
         .MaxCoins = MaxMoves / 2,
         .MaxMove = MaxMoves / 2 - 1},
        {.Stake = 100, .Guess = 1, .Moves = 100, .Coins = 0, .MaxCoins = 100, .MaxMove = 0},
    };
}

// Whether `label` keeps within `room` whichever of `captions` it shows; it is left empty.
bool KeepsWithin(TCaptionLabel& label, const QRect& room, const std::vector<QString>& captions) {
    bool within = true;
    for (const QString& caption : captions) {
        label.SetCaption(caption);
        within = within && room.contains(label.geometry());
    }
    label.SetCaption({});
    return within;
}

// Makes `widget`'s font a pixel smaller at a time until `fits` says the text fits.
void ShrinkUntil(QWidget& widget, const std::function<bool()>& fits) {
    QFont font = widget.font();
    while (!fits() && font.pixelSize() > kSmallestPixels) {
        font.setPixelSize(font.pixelSize() - 1);
        widget.setFont(font);
    }
}

bool WrapsWithin(const QWidget& widget, const QRect& room, const QString& text) {
    const QRect wrapped = widget.fontMetrics().boundingRect(QRect(0, 0, room.width(), INT_MAX),
                                                            Qt::TextWordWrap, text);
    return wrapped.width() <= room.width() && wrapped.height() <= room.height();
}

}  // namespace

int CaptionRoom(const QPushButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    return button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button).width();
}

void FitTextsToTheirControls(TForm1& form) {
    if (HasTimesNewRomanMetrics(QFontInfo(form.font()).family())) return;

    TCaptionLabel& prompt = *form.Label1;
    const int promptRoom = form.Edit1->x() - prompt.x() - 1;
    ShrinkUntil(prompt, [&] { return prompt.sizeHint().width() <= promptRoom; });
    prompt.resize(prompt.sizeHint());

    TCaptionLabel& rules = *form.Label4;
    ShrinkUntil(rules, [&] { return rules.heightForWidth(rules.width()) <= rules.height(); });

    // The results: the outcome above the peak, the peak above the window's edge.
    std::vector<QString> outcomes, peaks;
    const std::string separator = QLocale().decimalPoint().toStdString();
    for (const TGameResult& game : WidestGames()) {
        outcomes.push_back(QString::fromStdString(OutcomeText(game)));
        peaks.push_back(QString::fromStdString(PeakText(game, separator)));
    }
    const QRect window = form.rect();
    const QRect aboveThePeak(0, 0, form.width(), form.Label3->y());
    ShrinkUntil(*form.Label2, [&] { return KeepsWithin(*form.Label2, aboveThePeak, outcomes); });
    ShrinkUntil(*form.Label3, [&] { return KeepsWithin(*form.Label3, window, peaks); });
    const std::vector<QString> totals = {QString::fromStdString(TotalText(MaxMoves)),
                                         QString::fromStdString(TotalText(-MaxMoves))};
    ShrinkUntil(*form.Label5, [&] { return KeepsWithin(*form.Label5, window, totals); });

    QLineEdit& box = *form.Edit1;
    ShrinkUntil(box, [&] { return box.fontMetrics().height() <= box.height() - 4; });

    TRadioGroup& group = *form.RadioGroup1;
    ShrinkUntil(group, [&] {
        if (group.fontMetrics().horizontalAdvance(group.Caption()) > group.width() - 16) {
            return false;
        }
        for (const TRadioItem* item : group.Items()) {
            const QSize needed = item->sizeHint();
            if (needed.width() > item->width() || needed.height() > item->height()) return false;
        }
        return true;
    });

    TWrappingCheckBox& box1 = *form.CheckBox1;
    ShrinkUntil(box1, [&] { return WrapsWithin(box1, box1.CaptionRect(), box1.text()); });

    QPushButton& button = *form.Button1;
    ShrinkUntil(button, [&] {
        return button.fontMetrics().horizontalAdvance(button.text()) <= CaptionRoom(button);
    });

    form.setWindowTitle(form.windowTitle() + "  (нет шрифта Times New Roman: надписи уменьшены)");
}
