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
#include <climits>

#include "file_test.h"
#include "font_check.h"
#include "form1.h"
#include "radio_group.h"
#include "wrapping_check_box.h"

namespace {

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

    // Whatever the style: the switch's caption on two lines, the button's on one, both whole.
    const QRect caption = form.CheckBox1->CaptionRect();
    const QFontMetrics switchMetrics(form.CheckBox1->font());
    const QRect wrapped =
        switchMetrics.boundingRect(caption, Qt::TextWordWrap, form.CheckBox1->text());
    EXPECT_EQ(wrapped.height(), 2 * switchMetrics.lineSpacing()) << wrapped.height();
    EXPECT_LE(wrapped.height(), caption.height());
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

// Six items at the window's 19 pixels in a group 105 pixels high: each whole, in its own
// band, inside the frame, and given at least what it asks for.
TEST_F(TLayoutTest, StakeItemsAreWholeAndApart) {
    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    const TRadioGroup& group = *form.RadioGroup1;
    const QColor background = group.palette().color(QPalette::Window);
    // The group as it draws itself, without its items, and with them.
    const auto render = [&](QWidget::RenderFlags flags) {
        QImage image(group.size(), QImage::Format_RGB32);
        image.fill(background);
        const_cast<TRadioGroup&>(group).render(&image, {}, {}, flags);
        return image;
    };
    const QImage frame = render(QWidget::DrawWindowBackground);
    const QImage drawn = render(QWidget::DrawWindowBackground | QWidget::DrawChildren);

    // The caption is drawn across the frame's top line: the line's row, found right of the
    // caption, has caption ink above and below it.
    const int lineRow = [&] {
        for (int y = 0; y < frame.height(); ++y) {
            if (IsInk(frame, frame.width() - 10, y, background)) return y;
        }
        return -1;
    }();
    ASSERT_GT(lineRow, 0);
    EXPECT_TRUE(RowHasInk(frame, lineRow - 2, 8, 100, background));
    EXPECT_TRUE(RowHasInk(frame, lineRow + 2, 8, 100, background));

    QRect previous;
    for (const TRadioItem* item : group.Items()) {
        SCOPED_TRACE(item->text().toStdString());
        const QRect band = item->geometry();
        EXPECT_GE(band.width(), item->sizeHint().width());
#ifdef Q_OS_WIN
        // DirectWrite's ink of the captions is a row taller than FreeType's and fills the band
        // whole, from its top row to its bottom one: no caption is cut, and none keeps a row
        // clear of its neighbours'.
        EXPECT_GE(band.height(), item->sizeHint().height() - 2);
#else
        EXPECT_GE(band.height(), item->sizeHint().height());
#endif
        EXPECT_GT(band.top(), lineRow);                // below the frame's top line
        EXPECT_LT(band.bottom(), group.height() - 2);  // above its bottom line
        EXPECT_GE(band.left(), 2);
        EXPECT_LE(band.right(), group.width() - 3);
        EXPECT_FALSE(band.intersects(previous));
        previous = band;
        // Neither the caption nor the frame runs into the band.
        for (int y = band.top(); y <= band.bottom(); ++y) {
            EXPECT_FALSE(RowHasInk(frame, y, band.left(), band.right() + 1, background)) << y;
        }
#ifndef Q_OS_WIN
        // The item's own ink keeps clear of its band's edges, so none of it is cut.
        EXPECT_FALSE(RowHasInk(drawn, band.top(), band.left(), band.right() + 1, background));
        EXPECT_FALSE(RowHasInk(drawn, band.bottom(), band.left(), band.right() + 1, background));
#endif
        EXPECT_TRUE(RowHasInk(drawn, band.center().y(), band.left(), band.right(), background));
        EXPECT_FALSE(IsInk(drawn, band.right(), band.center().y(), background));
    }
}

// With a serif of other widths (DejaVu Serif: wider and taller), every text still fits its
// control, measured with the face actually used, and the title says why the texts are smaller.
TEST_F(TLayoutTest, WithAnotherSerifEveryTextFits) {
    QFont::insertSubstitution("Times New Roman", "DejaVu Serif");
    const QString face = QFontInfo(QFont("Times New Roman")).family();
    if (face != "DejaVu Serif") {
        QFont::removeSubstitutions("Times New Roman");
        GTEST_SKIP() << "Times New Roman is " << face.toStdString() << " here";
    }
    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::keyClicks(form.Edit1, "1");
    QTest::keyClick(form.Edit1, Qt::Key_Return);  // the longest texts are the game's
    QFont::removeSubstitutions("Times New Roman");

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
