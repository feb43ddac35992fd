#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QFontInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "file_test.h"
#include "form1.h"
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
    if (auto* group = qobject_cast<QGroupBox*>(widget)) return group->title();
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
    return {};
}

TEST_F(TLayoutTest, EveryControlWhereItBelongs) {
    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    EXPECT_EQ(form.size(), QSize(800, 544));
    EXPECT_EQ(form.minimumSize(), form.maximumSize());  // not resizable
    EXPECT_EQ(form.pos(), QPoint(-4, -4));
    EXPECT_EQ(form.windowTitle(), "Бросвель  https://www.example.com/programs");
    EXPECT_EQ(form.windowIcon().availableSizes().value(0), QSize(32, 32));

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

    // Label1 sizes itself to its text in a Times New Roman of 21 pixels.
    EXPECT_EQ(form.Label1->pos(), QPoint(8, 120));
    EXPECT_NEAR(form.Label1->width(), 416, 10);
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
}

TEST_F(TLayoutTest, InitialStateAndTabOrder) {
    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    const QList<QRadioButton*> stakes = form.RadioGroup1->findChildren<QRadioButton*>();
    QStringList captions;
    for (const QRadioButton* stake : stakes) captions << stake->text();
    EXPECT_EQ(captions, QStringList({"10 монет", "20 монет", "30 монет", "40 монет", "50 монет",
                                     "100 монет"}));
    EXPECT_EQ(form.RadioGroup1ItemIndex(), 0);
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
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), tabOrder.begin()));
    for (TCaptionLabel* label : {form.Label1, form.Label2, form.Label3, form.Label4, form.Label5}) {
        EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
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
