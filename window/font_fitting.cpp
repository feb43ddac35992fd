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
// The results' texts fill the room below the controls: they may be set larger than the
// window's own size for them, by no more than this factor, which the room reaches first.
constexpr int kLargestGrowth = 2;
// Letters set closer than this touch: a face far wider than Times New Roman is left as it is.
constexpr double kNarrowestSpacing = 95;
// The prompt ends a pixel before the digit box begins.
constexpr int kGapBeforeTheBox = 1;
// The digit box's frame takes this much above its text and as much below.
constexpr int kBoxFrame = 2;

// Sets the letters of `widget`'s font closer, from `spacing` per cent down by tenths, until
// `fits` says its text fits.
void SetLettersCloser(QWidget& widget, double spacing, const std::function<bool()>& fits) {
    QFont font = widget.font();
    for (; spacing >= kNarrowestSpacing && !fits(); spacing -= 0.1) {
        font.setLetterSpacing(QFont::PercentageSpacing, spacing);
        widget.setFont(font);
    }
}

bool WrapsWithin(const QWidget& widget, const QRect& room, const QString& text) {
    const QRect wrapped = widget.fontMetrics().boundingRect(QRect(0, 0, room.width(), INT_MAX),
                                                            Qt::TextWordWrap, text);
    return wrapped.width() <= room.width() && wrapped.height() <= room.height();
}

// How wide a caption `button`'s style leaves room for inside it.
int CaptionRoom(const QPushButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    return button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button).width();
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

bool ItemsFit(const TRadioGroup& group) {
    if (group.fontMetrics().horizontalAdvance(group.Caption()) > group.CaptionRoom()) return false;
    for (const TRadioItem* item : group.Items()) {
        const QSize needed = item->sizeHint();
        if (needed.width() > item->width() || needed.height() > item->height()) return false;
    }
    return true;
}

// A control, whether its texts fit its room at the font it has, and whether they may be set
// larger than the window's own size for them.
struct TFitting {
    QWidget* control;
    std::function<bool()> fits;
    bool mayGrow = false;
};

// The results' texts at their widest: the outcomes and the peaks of the widest games, and the
// totals of the most lost and the most won.
struct TWidestResults {
    std::vector<QString> outcomes, peaks, totals;
};

TWidestResults WidestResults() {
    TWidestResults widest;
    const std::string separator = QLocale().decimalPoint().toStdString();
    for (const TGameResult& game : WidestGames()) {
        widest.outcomes.push_back(QString::fromStdString(OutcomeText(game)));
        widest.peaks.push_back(QString::fromStdString(PeakText(game, separator)));
    }
    widest.totals = {QString::fromStdString(TotalText(MaxMoves)),
                     QString::fromStdString(TotalText(-MaxMoves))};
    return widest;
}

// Every control with a text, in the window's order. The results keep above one another and
// inside the window: the outcome above the peak, the peak and the total above the window's edge.
std::vector<TFitting> Fittings(TForm1& form, const TWidestResults& widest) {
    TCaptionLabel* prompt = form.Label1;
    TCaptionLabel* rules = form.Label4;
    TCaptionLabel* outcome = form.Label2;
    TCaptionLabel* peak = form.Label3;
    TCaptionLabel* total = form.Label5;
    QLineEdit* box = form.Edit1;
    TRadioGroup* group = form.RadioGroup1;
    TWrappingCheckBox* recording = form.CheckBox1;
    QPushButton* button = form.Button1;
    const int promptRoom = box->x() - prompt->x() - kGapBeforeTheBox;
    const QRect window = form.rect();
    const QRect aboveThePeak(0, 0, form.width(), peak->y());
    return {
        {prompt, [=] { return prompt->sizeHint().width() <= promptRoom; }},
        {rules, [=] { return rules->heightForWidth(rules->width()) <= rules->height(); }},
        {outcome, [=, &widest] { return KeepsWithin(*outcome, aboveThePeak, widest.outcomes); },
         true},
        {peak, [=, &widest] { return KeepsWithin(*peak, window, widest.peaks); }, true},
        {total, [=, &widest] { return KeepsWithin(*total, window, widest.totals); }},
        {box, [=] { return box->fontMetrics().height() <= box->height() - 2 * kBoxFrame; }},
        {group, [=] { return ItemsFit(*group); }},
        {recording,
         [=] { return WrapsWithin(*recording, recording->CaptionRect(), recording->text()); }},
        {button,
         [=] {
             return button->fontMetrics().horizontalAdvance(button->text()) <= CaptionRoom(*button);
         }},
    };
}

// Sets `widget`'s font at the largest pixel size up to `largest` at which `fits` says its text
// fits: a pixel larger at a time while it fits, then a pixel smaller at a time until it does.
void SetLargestThatFits(QWidget& widget, const std::function<bool()>& fits, int largest) {
    QFont font = widget.font();
    const auto setPixels = [&](int pixels) {
        font.setPixelSize(pixels);
        widget.setFont(font);
    };
    while (font.pixelSize() < largest && fits()) setPixels(font.pixelSize() + 1);
    while (!fits() && font.pixelSize() > kSmallestPixels) setPixels(font.pixelSize() - 1);
}

}  // namespace

// One survived and one lost at the largest counts, one whose coins never rose, and those whose
// ratio has fifteen significant digits (stake 30, a peak no multiple of 3), large and small.
std::vector<TGameResult> WidestGames() {
    constexpr std::int32_t kThirds = 30;
    return {
        {.Stake = kThirds,
         .Guess = 1,
         .Moves = MaxMoves,
         .Coins = MaxMoves,
         .MaxCoins = MaxMoves + kThirds - 1,
         .MaxMove = MaxMoves - 1},
        {.Stake = kThirds,
         .Guess = 1,
         .Moves = MaxMoves - 1,
         .Coins = 0,
         .MaxCoins = MaxMoves / 2 + 1,
         .MaxMove = MaxMoves / 2 - 1},
        {.Stake = kThirds,
         .Guess = 1,
         .Moves = MaxMoves - 1,
         .Coins = 0,
         .MaxCoins = kThirds + 1,
         .MaxMove = MaxMoves - 2},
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

// The prompt was laid out with the whole-pixel advances of hinted Times New Roman, which give
// 416 pixels; its exact advances, and those of Liberation Serif, its metric twin, give 423,
// which would run the prompt under the digit box. Full hinting gives 420 and only where the
// platform hints at all; advances 1.8% closer give 416 everywhere and leave every glyph as it
// is drawn. The narrowing starts from the spacing that would narrow it in proportion.
void NarrowToWidth(TCaptionLabel& label, int width) {
    SetLettersCloser(label, 100.0 * width / label.sizeHint().width(),
                     [&] { return label.sizeHint().width() <= width; });
    label.resize(label.sizeHint());
}

// The Windows style leaves the export button's caption 4 pixels less than Fusion does.
void NarrowToFit(QPushButton& button) {
    SetLettersCloser(button, 100, [&] {
        return button.fontMetrics().horizontalAdvance(button.text()) <= CaptionRoom(button);
    });
}

// The switch's caption fills its two lines to a few pixels; where the letters come out a
// little wider (Debian's Qt on armhf), "10000000" would fall to a third line, under the edge.
void NarrowToFit(TWrappingCheckBox& box) {
    SetLettersCloser(box, 100, [&] { return WrapsWithin(box, box.CaptionRect(), box.text()); });
}

void FitTextsToTheirControls(TForm1& form) {
    if (HasTimesNewRomanMetrics(QFontInfo(form.font()).family())) return;
    const TWidestResults widest = WidestResults();
    for (const TFitting& fitting : Fittings(form, widest)) {
        const int own = fitting.control->font().pixelSize();
        SetLargestThatFits(*fitting.control, fitting.fits,
                           fitting.mayGrow ? kLargestGrowth * own : own);
    }
    form.Label1->resize(form.Label1->sizeHint());  // the prompt is as wide as its text
    form.setWindowTitle(form.windowTitle() + "  (" + kTextsFitted + ")");
}
