#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextLayout>
#include <algorithm>
#include <climits>
#include <memory>
#include <optional>
#include <vector>

#include "control_places.h"
#include "file_test.h"
#include "font_check.h"
#include "font_fitting.h"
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

// The window as it opens, in a folder of its own.
class TLayoutTest : public TFileTest {
protected:
    void SetUp() override {
        TFileTest::SetUp();
        form_.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form_));
    }

    TForm1 form_;
};

TEST_F(TLayoutTest, TheWindowItsTitleAndItsIcon) {
    EXPECT_EQ(form_.size(), QSize(800, 544));
    // The frame's own edge in the screen's top-left corner, none of it off the screen (to two
    // pixels: under wine the X desktop's window manager draws the frame, whose width Windows
    // knows only so closely).
    const QRect screen = form_.screen()->availableGeometry();
    const QPoint corner = form_.frameGeometry().topLeft();
    EXPECT_GE(corner.x(), screen.left());
    EXPECT_GE(corner.y(), screen.top());
    EXPECT_LE((corner - screen.topLeft()).manhattanLength(), 2);
    EXPECT_EQ(form_.windowTitle(), "Бросвель  https://www.example.com/programs");
    // The icon: one image of 32 x 32 pixels in at most 16 colours.
    EXPECT_EQ(form_.windowIcon().availableSizes(), QList<QSize>{QSize(32, 32)});
    const QImage icon = form_.windowIcon().pixmap(32, 32).toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) colours.insert(icon.pixel(x, y));
    }
    EXPECT_LE(colours.size(), 16);
    EXPECT_GE(colours.size(), 5);  // the coin, not a blank
}

// Whether every pixel of `window`, right of and below the controls' 800 x 544, is the
// button-face colour the window is painted in.
bool PaintedBeyondTheControls(TForm1& window) {
    const QImage image = window.grab().toImage();
    const qreal scale = image.devicePixelRatio();
    const QColor face = window.palette().color(QPalette::Button);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool beyond = x >= qCeil(800 * scale) || y >= qCeil(544 * scale);
            if (beyond && image.pixelColor(x, y) != face) return false;
        }
    }
    return true;
}

// A single fixed border with the system menu, minimise and maximise buttons. Whatever size a
// window manager gives the window, no smaller than its controls, they stay where they are and
// the rest is painted; maximised and restored, it is 800 x 544 again.
TEST_F(TLayoutTest, TheFrameIsFixedAndTheWindowMaximises) {
    const Qt::WindowFlags flags = form_.windowFlags();
    for (const Qt::WindowType flag : {Qt::MSWindowsFixedSizeDialogHint, Qt::WindowSystemMenuHint,
                                      Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint}) {
        EXPECT_TRUE(flags.testFlag(flag)) << flag;
    }
    EXPECT_EQ(form_.minimumSize(), QSize(800, 544));
    const QRect box = form_.Edit1->geometry();
    form_.resize(1000, 700);
    EXPECT_EQ(form_.size(), QSize(1000, 700));
    EXPECT_EQ(form_.Edit1->geometry(), box);
    EXPECT_TRUE(PaintedBeyondTheControls(form_));
    form_.resize(600, 400);
    EXPECT_EQ(form_.size(), QSize(800, 544));

    form_.showMaximized();
    QTRY_VERIFY(form_.isMaximized());
    EXPECT_EQ(form_.Edit1->geometry(), box);
    form_.showNormal();
    QTRY_COMPARE(form_.size(), QSize(800, 544));
}

struct TControlCase {
    const char* name;
    QWidget* widget;
    QRect place;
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

// Each control in its place, with its caption, in Times New Roman (or its metric twin) at its
// size.
TEST_F(TLayoutTest, EveryControlInItsPlace) {
    const TControlPlaces& at = kControlPlaces;
    const TControlCase cases[] = {
        {"Label2", form_.Label2, at.Label2, "", 19},
        {"Label3", form_.Label3, at.Label3, "", 19},
        {"Label4", form_.Label4, at.Label4,
         "Вы  загадываете одну из цифр:  0 или 1 и делаете ставку. Компьютер начинает также "
         "случайно загадывать цифры. Если цифра, загаданная вами, совпадает с цифрой, "
         "загаданной компьютером, то количество ваших монет увеличивается на 1 монету. Если "
         "цифра, загаданная вами, не совпадает с цифрой, загаданной компьютером, то количество "
         "ваших монет уменьшается на 1 монету. Максимальное число ходов равно 2000000000 (два "
         "миллиарда ходов).",
         16},
        {"Edit1", form_.Edit1, at.Edit1, "", 27},
        {"RadioGroup1", form_.RadioGroup1, at.RadioGroup1, "Ваша ставка", 19},
        {"CheckBox1", form_.CheckBox1, at.CheckBox1, "Записывать в БД не более 10000000 ", 19},
        {"Button1", form_.Button1, at.Button1, "Записать в файл Kvadrel.txt", 19},
    };
    for (const TControlCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.widget->geometry(), c.place);
        EXPECT_EQ(CaptionOf(c.widget), c.caption);
        EXPECT_EQ(c.widget->font().pixelSize(), c.fontPixels);
        EXPECT_EQ(c.widget->font().family(), "Times New Roman");
        const QString face = QFontInfo(c.widget->font()).family();
        EXPECT_TRUE(face == "Times New Roman" || face == "Liberation Serif") << face.toStdString();
    }
    EXPECT_EQ(form_.Label5->pos(), at.Label5.topLeft());
    EXPECT_EQ(form_.Label5->font().pixelSize(), 24);
    EXPECT_TRUE(form_.Label4->wordWrap());
    EXPECT_FALSE(form_.Label2->wordWrap());
    EXPECT_FALSE(form_.Label3->wordWrap());
}

// The prompt sizes itself to its text in a Times New Roman of 21 pixels, which ends before the
// digit box begins.
TEST_F(TLayoutTest, ThePromptEndsBeforeTheBox) {
    EXPECT_EQ(form_.Label1->Caption(), "Введите одну из цифр 0 или 1 и нажмите Enter ");
    EXPECT_EQ(form_.Label1->font().pixelSize(), 21);
    EXPECT_EQ(form_.Label1->pos(), kControlPlaces.Label1.topLeft());
    EXPECT_LE(form_.Label1->geometry().right(), form_.Edit1->geometry().left() - 1);
    EXPECT_GE(form_.Label1->width(), 410);
    EXPECT_GE(form_.Label1->width(), form_.Label1->sizeHint().width());
    EXPECT_NEAR(form_.Label1->height(), 23, 2);
}

TEST_F(TLayoutTest, ABlackPromptAndARedTotal) {
    EXPECT_EQ(form_.Label1->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(form_.Label5->palette().color(QPalette::WindowText), QColor(Qt::red));
}

// Whatever the style and Qt's version: the switch's caption on two lines, the button's on one,
// both whole inside their controls.
TEST_F(TLayoutTest, TheSwitchAndTheButtonShowTheirCaptionsWhole) {
    const QRect caption = form_.CheckBox1->CaptionRect();
    EXPECT_EQ(LinesOf(form_.CheckBox1->text(), form_.CheckBox1->font(), caption.width()), 2);
    const QRect wrapped = QFontMetrics(form_.CheckBox1->font())
                              .boundingRect(caption, Qt::TextWordWrap, form_.CheckBox1->text());
    EXPECT_TRUE(caption.contains(wrapped)) << wrapped.height() << " of " << caption.height();
    QStyleOptionButton button;
    button.initFrom(form_.Button1);
    button.text = form_.Button1->text();
    const QRect room = form_.Button1->style()->subElementRect(QStyle::SE_PushButtonContents,
                                                              &button, form_.Button1);
    EXPECT_LE(QFontMetrics(form_.Button1->font()).horizontalAdvance(form_.Button1->text()),
              room.width());
}

TEST_F(TLayoutTest, InitialStateAndTabOrder) {
    TForm1& form = form_;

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
class TLayoutOfTheStakesTest : public TLayoutTest {
protected:
    void SetUp() override {
        TLayoutTest::SetUp();
        picture_.emplace(group_);
        // The same group with 8 pixels more for each item, where nothing can be cut: each
        // item's ink there is what it should be in the window. (Its bands start a whole number
        // of device pixels further down at every scale the tests run, so that the glyphs fall
        // alike.)
        QStringList stakes;
        for (const TRadioItem* item : group_.Items()) stakes << item->text();
        roomy_ = std::make_unique<TRadioGroup>(group_.Caption(), stakes, nullptr);
        roomy_->setFont(group_.font());
        roomy_->setPalette(group_.palette());
        roomy_->SetItemIndex(group_.ItemIndex());
        roomy_->resize(group_.width(), group_.height() + 8 * static_cast<int>(stakes.size()));
        roomyPicture_.emplace(*roomy_);
    }

    // The row of the frame's top line, found right of the caption, in device pixels.
    int LineRow() const {
        const QImage& frame = picture_->frame;
        for (int y = 0; y < frame.height(); ++y) {
            if (IsInk(frame, frame.width() - picture_->Device(10), y, picture_->background)) {
                return y;
            }
        }
        return -1;
    }

    bool FrameHasInk(int y, int fromX, int toX) const {
        return RowHasInk(picture_->frame, y, fromX, toX, picture_->background);
    }

    TItemInk InkOf(std::size_t item) const {
        return TItemInk(*picture_, group_.Items()[item]->geometry());
    }
    TItemInk RoomyInkOf(std::size_t item) const {
        return TItemInk(*roomyPicture_, roomy_->Items()[item]->geometry());
    }

    TRadioGroup& group_ = *form_.RadioGroup1;
    std::optional<TGroupPicture> picture_;
    std::unique_ptr<TRadioGroup> roomy_;
    std::optional<TGroupPicture> roomyPicture_;
};

// The caption is drawn across the frame's top line: the line's row has caption ink above and
// below it.
TEST_F(TLayoutOfTheStakesTest, TheCaptionCrossesTheFramesTopLine) {
    const int lineRow = LineRow();
    ASSERT_GT(lineRow, 0);
    const int from = picture_->Device(8);
    const int to = picture_->Device(100);
    EXPECT_TRUE(FrameHasInk(lineRow - picture_->Device(2), from, to));
    EXPECT_TRUE(FrameHasInk(lineRow + picture_->Device(2), from, to));
}

TEST_F(TLayoutOfTheStakesTest, EachItemHasABandOfItsOwnInsideTheFrame) {
    const int lineRow = LineRow();
    QRect previous;
    for (const TRadioItem* item : group_.Items()) {
        SCOPED_TRACE(item->text().toStdString());
        const QRect band = item->geometry();
        EXPECT_GE(band.width(), item->sizeHint().width());
        EXPECT_GE(band.height(), item->sizeHint().height());
        EXPECT_GT(picture_->Device(band.top()), lineRow);  // below the frame's top line
        EXPECT_LT(band.bottom(), group_.height() - 2);     // above the frame's bottom line
        EXPECT_GE(band.left(), 2);
        EXPECT_LE(band.right(), group_.width() - 3);
        EXPECT_FALSE(band.intersects(previous));
        previous = band;
    }
}

// Whole: as drawn with room to spare, not a row less.
TEST_F(TLayoutOfTheStakesTest, EachItemIsDrawnWhole) {
    for (std::size_t i = 0; i < group_.Items().size(); ++i) {
        SCOPED_TRACE(group_.Items()[i]->text().toStdString());
        const TItemInk ink = InkOf(i);
        ASSERT_GE(ink.first, 0);
        const TItemInk roomyInk = RoomyInkOf(i);
        EXPECT_EQ(ink.image.height(), roomyInk.image.height());
        EXPECT_TRUE(ink.image == roomyInk.image);
    }
}

// Each item's ink one run of rows, with a clear row between it and the previous item's; neither
// the caption nor the frame's lines run into its rows. (A row next to them may hold the
// caption's, or the frame line's, antialiased edge at some scales: the group has no pixel to
// spare for a row more.)
TEST_F(TLayoutOfTheStakesTest, ItemsAreApartFromEachOtherAndFromTheFrame) {
    int previousInk = -2;
    for (std::size_t i = 0; i < group_.Items().size(); ++i) {
        SCOPED_TRACE(group_.Items()[i]->text().toStdString());
        const TItemInk ink = InkOf(i);
        ASSERT_GE(ink.first, 0);
        EXPECT_EQ(ink.rows, ink.last - ink.first + 1);
        EXPECT_GT(ink.first, previousInk + 1);
        previousInk = ink.last;
        for (int y = ink.first; y <= ink.last; ++y) {
            EXPECT_FALSE(FrameHasInk(y, ink.left, ink.left + ink.image.width())) << y;
        }
    }
}

void ExpectEveryTextFits(const TForm1& form) {
    EXPECT_TRUE(
        form.windowTitle().endsWith("(нет шрифта Times New Roman: надписи подогнаны по месту)"));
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

// The window in another serif than Times New Roman and its metric twins: `serif` stands in for
// Times New Roman while it is made. Empty where this system has no such face.
std::unique_ptr<TForm1> WindowIn(const QString& serif) {
    QFont::insertSubstitution("Times New Roman", serif);
    std::unique_ptr<TForm1> form;
    // A face found under two foundries is named with its foundry's: "Nimbus Roman [urw]".
    if (QFontInfo(QFont("Times New Roman")).family().startsWith(serif)) {
        form = std::make_unique<TForm1>();
    }
    QFont::removeSubstitutions("Times New Roman");
    return form;
}

using TLayoutInAnotherSerifTest = TFileTest;

// In each serif that a player may have instead of Times New Roman, every text fits its control,
// and every result line ends inside the window.
TEST_F(TLayoutInAnotherSerifTest, EveryTextFits) {
    int tried = 0;
    for (const QString serif : {"DejaVu Serif", "Nimbus Roman", "Noto Serif"}) {
        SCOPED_TRACE(serif.toStdString());
        const std::unique_ptr<TForm1> form = WindowIn(serif);
        if (!form) continue;
        ++tried;
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QTest::keyClicks(form->Edit1, "1");
        QTest::keyClick(form->Edit1, Qt::Key_Return);
        ExpectEveryTextFits(*form);
        for (const TGameResult& game : WidestGames()) {
            SCOPED_TRACE(game.Stake);
            form->Label2->SetCaption(QString::fromStdString(OutcomeText(game)));
            form->Label3->SetCaption(QString::fromStdString(PeakText(game, ",")));
            EXPECT_LE(form->Label2->geometry().right(), form->width());
            EXPECT_LT(form->Label2->geometry().bottom(), form->Label3->y());
            EXPECT_LE(form->Label3->geometry().right(), form->width());
            EXPECT_LE(form->Label3->geometry().bottom(), form->height());
        }
    }
    if (tried == 0) GTEST_SKIP() << "no serif but Times New Roman's metric twins here";
}

// The results fill their room: in a face drawn to Times New Roman's widths but with taller
// lines (Nimbus Roman), the widest game's widest line ends within a few pixels of the window's
// edge, as it would at a pixel more, and the lines of each text are as far apart as they are
// in Times New Roman, so that they fit under one another.
TEST_F(TLayoutInAnotherSerifTest, TheResultsFillTheirRoom) {
    const std::unique_ptr<TForm1> form = WindowIn("Nimbus Roman");
    if (!form) GTEST_SKIP() << "no Nimbus Roman here";
    int widest = 0;
    for (const TGameResult& game : WidestGames()) {
        form->Label3->SetCaption(QString::fromStdString(PeakText(game, ",")));
        widest = std::max(widest, form->Label3->geometry().right() + 1);
    }
    EXPECT_LE(widest, form->width());
    const double pixel = 1.0 + 1.0 / form->Label3->font().pixelSize();
    EXPECT_GT(form->Label3->x() + (widest - form->Label3->x()) * pixel, form->width());
    EXPECT_LE(form->Label3->height(), form->height() - form->Label3->y());
}

// A face is taken for Times New Roman's twin, whose texts the window leaves as they are laid
// out, only where it sets them as Times New Roman does: the prompt at 21 pixels some 416 to 423
// pixels wide (with whole-pixel or exact advances), and the lines of 19 pixels 22 apart.
TEST(FontCheck, TakesOnlyAFaceOfTimesNewRomansMetricsForIt) {
    const auto setsLikeTimesNewRoman = [](const QString& family) {
        QFont prompt(family);
        prompt.setPixelSize(21);
        const int width =
            QFontMetrics(prompt).horizontalAdvance("Введите одну из цифр 0 или 1 и нажмите Enter ");
        QFont lines(family);
        lines.setPixelSize(19);
        return width >= 416 && width <= 424 && QFontMetrics(lines).lineSpacing() == 22;
    };
    int twins = 0;
    for (const QString& family : QFontDatabase::families()) {
        SCOPED_TRACE(family.toStdString());
        if (HasTimesNewRomanMetrics(family)) {
            ++twins;
            EXPECT_TRUE(setsLikeTimesNewRoman(family));
        } else if (QFontInfo(QFont(family)).family() == family) {
            EXPECT_FALSE(setsLikeTimesNewRoman(family)) << "a twin not taken for one";
        }
    }
    EXPECT_GE(twins, 1) << "the window's font is missing here";
    EXPECT_FALSE(HasTimesNewRomanMetrics(""));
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
