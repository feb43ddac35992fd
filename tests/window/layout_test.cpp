#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextLayout>
#include <climits>
#include <vector>

#include "file_test.h"
#include "font_check.h"
#include "form1.h"
#include "game_result.h"
#include "radio_group.h"
#include "result_texts.h"
#include "wrapping_check_box.h"

namespace {

// How many lines `text` takes in `font`, wrapped at `width` pixels, as a label lays it out.
int LinesOf(const QString& text, const QFont& font, int width) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return lines;
}

using TLayoutTest = TFileTest;

struct TControlCase {
    const char* name;
    QWidget* widget;
    QRect geometry;
    QString caption;
    int fontPixels;
};

QString CaptionOf(QWidget* widget) {
    if (auto* label = dynamic_cast<TCaptionLabel*>(widget)) return label->Caption();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
    if (auto* group = qobject_cast<TRadioGroup*>(widget)) return group->Caption();
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
    return {};
}

TEST_F(TLayoutTest, EveryControlWhereItBelongs) {
    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    EXPECT_EQ(form.size(), QSize(800, 544));
    EXPECT_EQ(form.minimumSize(), form.maximumSize());  // not resizable
    // The frame's own edge in the screen's top-left corner, none of it off the screen (to a
    // pixel: under wine the X desktop's window manager draws the frame, whose width Windows
    // knows only so closely).
    const QRect screen = form.screen()->availableGeometry();
    const QPoint corner = form.frameGeometry().topLeft();
    EXPECT_GE(corner.x(), screen.left());
    EXPECT_GE(corner.y(), screen.top());
    EXPECT_LE((corner - screen.topLeft()).manhattanLength(), 1);
    EXPECT_EQ(form.windowTitle(), "Бросвель  https://www.example.com/programs");
    // The icon: one image of 32 x 32 pixels in at most 16 colours.
    EXPECT_EQ(form.windowIcon().availableSizes(), QList<QSize>{QSize(32, 32)});
    const QImage icon = form.windowIcon().pixmap(32, 32).toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) colours.insert(icon.pixel(x, y));
    }
    EXPECT_LE(colours.size(), 16);
    EXPECT_GE(colours.size(), 5);  // the coin, not a blank

    const TControlCase cases[] = {
        {"Label2", form.Label2, {13, 296, 5, 21}, "", 19},
        {"Label3", form.Label3, {16, 360, 5, 21}, "", 19},
        {"Label4",
         form.Label4,
         {16, 8, 745, 97},
         "Вы  загадываете одну из цифр:  0 или 1 и делаете ставку. Компьютер начинает также "
         "случайно загадывать цифры. Если цифра, загаданная вами, совпадает с цифрой, "
         "загаданной компьютером, то количество ваших монет увеличивается на 1 монету. Если "
         "цифра, загаданная вами, не совпадает с цифрой, загаданной компьютером, то количество "
         "ваших монет уменьшается на 1 монету. Максимальное число ходов равно 2000000000 (два "
         "миллиарда ходов).",
         16},
        {"Edit1", form.Edit1, {424, 112, 33, 39}, "", 27},
        {"RadioGroup1", form.RadioGroup1, {504, 112, 185, 105}, "Ваша ставка", 19},
        {"CheckBox1", form.CheckBox1, {8, 160, 169, 49}, "Записывать в БД не более 10000000 ", 19},
        {"Button1", form.Button1, {192, 160, 225, 41}, "Записать в файл Kvadrel.txt", 19},
    };
    for (const TControlCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.widget->geometry(), c.geometry);
        EXPECT_EQ(CaptionOf(c.widget), c.caption);
        EXPECT_EQ(c.widget->font().pixelSize(), c.fontPixels);
        EXPECT_EQ(c.widget->font().family(), "Times New Roman");
        const QString face = QFontInfo(c.widget->font()).family();
        EXPECT_TRUE(face == "Times New Roman" || face == "Liberation Serif") << face.toStdString();
    }

    // Label1 sizes itself to its text in a Times New Roman of 21 pixels, which ends before the
    // digit box begins.
    EXPECT_EQ(form.Label1->pos(), QPoint(8, 120));
    EXPECT_LE(form.Label1->geometry().right(), form.Edit1->geometry().left() - 1);
    EXPECT_GE(form.Label1->width(), 410);
    EXPECT_GE(form.Label1->width(), form.Label1->sizeHint().width());
    EXPECT_NEAR(form.Label1->height(), 23, 2);
    EXPECT_EQ(form.Label1->Caption(), "Введите одну из цифр 0 или 1 и нажмите Enter ");
    EXPECT_EQ(form.Label1->font().pixelSize(), 21);
    EXPECT_EQ(form.Label5->pos(), QPoint(216, 232));
    EXPECT_EQ(form.Label5->font().pixelSize(), 24);

    EXPECT_EQ(form.Label1->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(form.Label5->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_TRUE(form.Label4->wordWrap());
    EXPECT_FALSE(form.Label2->wordWrap());
    EXPECT_FALSE(form.Label3->wordWrap());

    // Whatever the style and Qt's version: the switch's caption on two lines, the button's on
    // one, both whole inside their controls.
    const QRect caption = form.CheckBox1->CaptionRect();
    EXPECT_EQ(LinesOf(form.CheckBox1->text(), form.CheckBox1->font(), caption.width()), 2);
    const QRect wrapped = QFontMetrics(form.CheckBox1->font())
                              .boundingRect(caption, Qt::TextWordWrap, form.CheckBox1->text());
    EXPECT_TRUE(caption.contains(wrapped)) << wrapped.height() << " of " << caption.height();
    QStyleOptionButton button;
    button.initFrom(form.Button1);
    button.text = form.Button1->text();
    const QRect room =
        form.Button1->style()->subElementRect(QStyle::SE_PushButtonContents, &button, form.Button1);
    EXPECT_LE(QFontMetrics(form.Button1->font()).horizontalAdvance(form.Button1->text()),
              room.width());
}

TEST_F(TLayoutTest, InitialStateAndTabOrder) {
    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    const std::vector<TRadioItem*>& stakes = form.RadioGroup1->Items();
    QStringList captions;
    for (const TRadioItem* stake : stakes) captions << stake->text();
    EXPECT_EQ(captions, QStringList({"10 монет", "20 монет", "30 монет", "40 монет", "50 монет",
                                     "100 монет"}));
    EXPECT_EQ(form.RadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(form.Edit1->text(), "");
    EXPECT_FALSE(form.CheckBox1->isChecked());
    EXPECT_FALSE(form.Button1->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), form.Edit1);

    std::vector<QWidget*> tabOrder;
    QWidget* widget = form.Edit1;
    do {
        if (widget->focusPolicy() & Qt::TabFocus) tabOrder.push_back(widget);
        widget = widget->nextInFocusChain();
    } while (widget != form.Edit1 && tabOrder.size() < 20);
    const std::vector<QWidget*> expected = {form.Edit1, stakes[0], form.CheckBox1, form.Button1};
    EXPECT_EQ(tabOrder.size(), expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), tabOrder.begin()));
    for (TCaptionLabel* label : {form.Label1, form.Label2, form.Label3, form.Label4, form.Label5}) {
        EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
    }
}

// Where a pixel differs from the window's background.
bool IsInk(const QImage& image, int x, int y, const QColor& background) {
    return image.pixelColor(x, y) != background;
}

bool RowHasInk(const QImage& image, int y, int fromX, int toX, const QColor& background) {
    for (int x = fromX; x < toX; ++x) {
        if (IsInk(image, x, y, background)) return true;
    }
    return false;
}

// A group as the screen shows it, in the screen's own pixels: without its items and with them.
struct TGroupPicture {
    explicit TGroupPicture(TRadioGroup& group)
        : scale(group.devicePixelRatioF()),
          background(group.palette().color(QPalette::Window)),
          frame(group.size() * scale, QImage::Format_RGB32),
          drawn(group.grab().toImage().convertToFormat(QImage::Format_RGB32)) {
        frame.setDevicePixelRatio(scale);
        frame.fill(background);
        group.render(&frame, {}, {}, QWidget::DrawWindowBackground);
    }

    int Device(int logical) const { return qRound(logical * scale); }

    qreal scale;
    QColor background;
    QImage frame;
    QImage drawn;
};

// What one item draws of its own in its band, in device pixels: the rows where the group
// differs with its items from without them, from the first to the last.
struct TItemInk {
    TItemInk(const TGroupPicture& picture, const QRect& band) {
        left = picture.Device(band.left());
        const int right = picture.Device(band.right() + 1);
        for (int y = picture.Device(band.top()); y < picture.Device(band.bottom() + 1); ++y) {
            for (int x = left; x < right; ++x) {
                if (picture.drawn.pixel(x, y) == picture.frame.pixel(x, y)) continue;
                if (first < 0) first = y;
                last = y;
                ++rows;
                break;
            }
        }
        image = picture.drawn.copy(left, first, right - left, last - first + 1);
    }

    int left = 0;
    int first = -1;
    int last = -1;
    int rows = 0;
    QImage image;
};

// Six items at the window's 19 pixels in a group 105 pixels high: each in its own band inside
// the frame, given at least what it asks for, whole, and apart from its neighbours, at the
// screen's own pixels, at whatever scale the tests run (the tests run at 1, 1.25, 1.5 and 2).
TEST_F(TLayoutTest, StakeItemsAreWholeAndApart) {
    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    TRadioGroup& group = *form.RadioGroup1;
    const TGroupPicture picture(group);
    // The same group with 8 pixels more for each item, where nothing can be cut: each item's
    // ink there is what it should be in the window. (Its bands start a whole number of device
    // pixels further down at every scale the tests run, so that the glyphs fall alike.)
    QStringList stakes;
    for (const TRadioItem* item : group.Items()) stakes << item->text();
    TRadioGroup roomy(group.Caption(), stakes, nullptr);
    roomy.setFont(group.font());
    roomy.setPalette(group.palette());
    roomy.SetItemIndex(group.ItemIndex());
    roomy.resize(group.width(), group.height() + 8 * static_cast<int>(stakes.size()));
    const TGroupPicture roomyPicture(roomy);

    // The caption is drawn across the frame's top line: the line's row, found right of the
    // caption, has caption ink above and below it.
    const QImage& frame = picture.frame;
    const int lineRow = [&] {
        for (int y = 0; y < frame.height(); ++y) {
            if (IsInk(frame, frame.width() - picture.Device(10), y, picture.background)) return y;
        }
        return -1;
    }();
    ASSERT_GT(lineRow, 0);
    const auto frameHasInk = [&](int y) {
        return RowHasInk(frame, y, picture.Device(8), picture.Device(100), picture.background);
    };
    EXPECT_TRUE(frameHasInk(lineRow - picture.Device(2)));
    EXPECT_TRUE(frameHasInk(lineRow + picture.Device(2)));

    QRect previous;
    int previousInk = -2;
    for (std::size_t i = 0; i < group.Items().size(); ++i) {
        const TRadioItem& item = *group.Items()[i];
        SCOPED_TRACE(item.text().toStdString());
        const QRect band = item.geometry();
        EXPECT_GE(band.width(), item.sizeHint().width());
        EXPECT_GE(band.height(), item.sizeHint().height());
        EXPECT_GT(picture.Device(band.top()), lineRow);  // below the frame's top line
        EXPECT_LT(band.bottom(), group.height() - 2);    // above the frame's bottom line
        EXPECT_GE(band.left(), 2);
        EXPECT_LE(band.right(), group.width() - 3);
        EXPECT_FALSE(band.intersects(previous));
        previous = band;

        const TItemInk ink(picture, band);
        ASSERT_GE(ink.first, 0);
        // Whole: as drawn with room to spare, not a row less.
        const TItemInk roomyInk(roomyPicture, roomy.Items()[i]->geometry());
        EXPECT_EQ(ink.image.height(), roomyInk.image.height());
        EXPECT_TRUE(ink.image == roomyInk.image);
        // One run of rows, with a clear row between it and the previous item's ink.
        EXPECT_EQ(ink.rows, ink.last - ink.first + 1);
        EXPECT_GT(ink.first, previousInk + 1);
        previousInk = ink.last;
        // Neither the caption nor the frame's lines run into its rows. (A row next to them may
        // hold the caption's, or the frame line's, antialiased edge at some scales: the group
        // has no pixel to spare for a row more.)
        for (int y = ink.first; y <= ink.last; ++y) {
            EXPECT_FALSE(
                RowHasInk(frame, y, ink.left, ink.left + ink.image.width(), picture.background))
                << y;
        }
    }
}

void ExpectEveryTextFits(const TForm1& form) {
    EXPECT_TRUE(form.windowTitle().endsWith("(нет шрифта Times New Roman: надписи уменьшены)"));
    EXPECT_LE(form.Label1->sizeHint().width(), form.Label1->width());
    EXPECT_LT(form.Label1->geometry().right(), form.Edit1->x());
    EXPECT_LE(form.Label4->heightForWidth(form.Label4->width()), form.Label4->height());
    EXPECT_NE(form.Label2->Caption(), "");
    EXPECT_LT(form.Label2->geometry().bottom(), form.Label3->y());
    EXPECT_LE(form.Label3->geometry().bottom(), form.height());
    EXPECT_LE(form.Label5->geometry().right(), form.width());
    EXPECT_LE(form.Edit1->fontMetrics().height(), form.Edit1->height() - 4);

    const TRadioGroup& group = *form.RadioGroup1;
    EXPECT_LE(group.fontMetrics().horizontalAdvance(group.Caption()), group.width() - 16);
    for (const TRadioItem* item : group.Items()) {
        SCOPED_TRACE(item->text().toStdString());
        EXPECT_LE(item->sizeHint().width(), item->width());
        EXPECT_LE(item->sizeHint().height(), item->height());
    }
    const QRect caption = form.CheckBox1->CaptionRect();
    const QRect wrapped = form.CheckBox1->fontMetrics().boundingRect(
        QRect(0, 0, caption.width(), INT_MAX), Qt::TextWordWrap, form.CheckBox1->text());
    EXPECT_LE(wrapped.height(), caption.height());
    QStyleOptionButton button;
    button.initFrom(form.Button1);
    button.text = form.Button1->text();
    EXPECT_LE(form.Button1->fontMetrics().horizontalAdvance(form.Button1->text()),
              form.Button1->style()
                  ->subElementRect(QStyle::SE_PushButtonContents, &button, form.Button1)
                  .width());
}

// The widest results a game can show, for both outcomes: the largest counts, and the ratios of
// stake 30 with fifteen significant digits, large and small.
std::vector<TGameResult> WidestResults() {
    const std::int32_t stake = 30;
    return {
        {.Stake = 100,
         .Guess = 1,
         .Moves = MaxMoves,
         .Coins = MaxMoves,
         .MaxCoins = MaxMoves,
         .MaxMove = MaxMoves - 1},
        {.Stake = stake,
         .Guess = 1,
         .Moves = MaxMoves,
         .Coins = MaxMoves + stake - 2,
         .MaxCoins = MaxMoves + stake - 1,
         .MaxMove = MaxMoves - 1},
        {.Stake = stake,
         .Guess = 1,
         .Moves = MaxMoves - 1,
         .Coins = 0,
         .MaxCoins = MaxMoves / 2 + 1,
         .MaxMove = MaxMoves / 2 - stake + 1},
        {.Stake = stake,
         .Guess = 1,
         .Moves = MaxMoves,
         .Coins = 1,
         .MaxCoins = stake + 1,
         .MaxMove = MaxMoves - 1},
        {.Stake = stake,
         .Guess = 0,
         .Moves = 1'999'999'999,
         .Coins = 0,
         .MaxCoins = stake + 2,
         .MaxMove = 1'999'999'997},
    };
}

// In each serif that a player may have instead of Times New Roman, every text fits its control,
// and every result line ends inside the window.
TEST_F(TLayoutTest, WithAnotherSerifEveryTextFits) {
    int tried = 0;
    for (const QString serif : {"DejaVu Serif", "Nimbus Roman", "Noto Serif"}) {
        SCOPED_TRACE(serif.toStdString());
        QFont::insertSubstitution("Times New Roman", serif);
        if (QFontInfo(QFont("Times New Roman")).family() != serif) {
            QFont::removeSubstitutions("Times New Roman");
            continue;
        }
        ++tried;
        TForm1 form;
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        QTest::keyClicks(form.Edit1, "1");
        QTest::keyClick(form.Edit1, Qt::Key_Return);
        QFont::removeSubstitutions("Times New Roman");
        ExpectEveryTextFits(form);
        for (const TGameResult& game : WidestResults()) {
            SCOPED_TRACE(game.Stake);
            form.Label2->SetCaption(QString::fromStdString(OutcomeText(game)));
            form.Label3->SetCaption(QString::fromStdString(PeakText(game, ",")));
            EXPECT_LE(form.Label2->geometry().right(), form.width());
            EXPECT_LT(form.Label2->geometry().bottom(), form.Label3->y());
            EXPECT_LE(form.Label3->geometry().right(), form.width());
            EXPECT_LE(form.Label3->geometry().bottom(), form.height());
        }
    }
    if (tried == 0) GTEST_SKIP() << "no serif but Times New Roman's metric twins here";
}

TEST(FontCheck, KnowsTheFacesWithTimesNewRomanMetrics) {
    EXPECT_TRUE(HasTimesNewRomanMetrics(QFontInfo(QFont("Times New Roman")).family()));
    for (const char* family : {"Times New Roman", "Liberation Serif", "Tinos"}) {
        EXPECT_TRUE(HasTimesNewRomanMetrics(family)) << family;
    }
    for (const char* family : {"DejaVu Serif", "Noto Serif", ""}) {
        EXPECT_FALSE(HasTimesNewRomanMetrics(family)) << family;
    }
}

TEST(CaptionLabel, ShowsEachCrAsALineBreakAndKeepsTheCaption) {
    TCaptionLabel label(nullptr, TCaptionLabel::TSizing::kToText);
    label.SetCaption("one\rtwo");
    EXPECT_EQ(label.Caption(), "one\rtwo");
    EXPECT_EQ(label.text(), "one\ntwo");
    const int twoLines = label.height();
    label.SetCaption("one");
    EXPECT_GT(twoLines, label.height());
}

}  // namespace
