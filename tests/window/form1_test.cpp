#include "form1.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFile>
#include <QImage>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QtMath>
#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include "announcement.h"
#include "caption_label.h"
#include "copy_holding_the_lock.h"
#include "file_test.h"
#include "folder_lock.h"
#include "qt_in_russian.h"
#include "radio_group.h"
#include "random_source.h"
#include "readable_colors.h"
#include "result_texts.h"
#include "total.h"
#include "walk.h"
#include "windows1251.h"
#include "wrapping_check_box.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t kSeed = 77;

QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

std::string TotalBytes(std::int32_t total) { return RecordBytes({total}); }

// The game PlayGame plays next from the program-wide source seeded with kSeed.
TGameResult NextGame(std::int32_t stake, std::int32_t guess) {
    TRandomSource bits(kSeed);
    return PlayWalk(bits, stake, guess, TWalkLimits{}, nullptr);
}

// Runs `action` and closes the message box it opens, if any; returns the box's text.
// `whileShown` runs while the box is open.
QString MessageShownBy(
    const std::function<void()>& action, const std::function<void()>& whileShown = [] {}) {
    QString message;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            message = box->text();
            whileShown();
            box->button(QMessageBox::Ok)->click();
        }
    });
    closer.start(10);
    action();
    return message;
}

// The window in a fresh folder of the kind `Folder` makes (a TFileTest).
template <class Folder>
class TWindowTestIn : public Folder {
protected:
    void SetUp() override {
        Folder::SetUp();
        RandomSource() = TRandomSource(kSeed);
        TotalLost = 0;  // as the program starts
    }

    void TearDown() override {
        form_.reset();
        Folder::TearDown();
    }

    // Opens the window as start-up does; it loads the total when it is first activated.
    void Open() {
        form_ = std::make_unique<TForm1>();
        Form1 = form_.get();
        form_->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    }

    void Type(const QString& keys) { QTest::keyClicks(form_->Edit1, keys); }
    void Press(Qt::Key key) { QTest::keyClick(form_->Edit1, key); }
    // Pastes as a player can: through the box's context menu (Ctrl+V is filtered).
    void Paste(const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        const std::unique_ptr<QMenu> menu(form_->Edit1->createStandardContextMenu());
        for (QAction* action : menu->actions()) {
            if (action->text().startsWith("&Paste")) action->trigger();
        }
    }
    TRadioItem* Stake(int index) const { return form_->RadioGroup1->Items()[index]; }
    void PlayOne(bool recorded) {
        if (form_->CheckBox1->isChecked() != recorded)
            QTest::mouseClick(form_->CheckBox1, Qt::LeftButton);
        Type("1");
        Press(Qt::Key_Return);
    }

    QString Separator() const { return QLocale().decimalPoint(); }

    std::unique_ptr<TForm1> form_;
};

using TWindowTest = TWindowTestIn<TFileTest>;
using TWindowFullDiskTest = TWindowTestIn<TFullDiskTest>;

TEST_F(TWindowTest, FirstStartCreatesTheTotal) {
    Open();
    EXPECT_EQ(form_->Label5->Caption(), "Вы проиграли всего: 0");
    EXPECT_EQ(ReadBytes("AllSuccess"), TotalBytes(0));
}

TEST_F(TWindowTest, ShowsTheTotalOnDisk) {
    WriteBytes("AllSuccess", TotalBytes(-12));
    Open();
    EXPECT_EQ(form_->Label5->Caption(), "Ваш выигрыш: 12");
}

TEST_F(TWindowTest, LoadsTheTotalOnTheFirstActivationOnly) {
    Open();
    WriteBytes("AllSuccess", TotalBytes(99));
    QWidget other;
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    EXPECT_EQ(form_->Label5->Caption(), "Вы проиграли всего: 0");
}

struct TKeyCase {
    const char* name;
    QString box;
    Qt::Key key;
    QString boxAfter;
    bool textsCleared;
    bool played;
};

TEST_F(TWindowTest, KeyFilter) {
    Open();
    const TKeyCase cases[] = {
        {"empty, Backspace", "", Qt::Key_Backspace, "", true, false},
        {"empty, 0", "", Qt::Key_0, "0", true, false},
        {"empty, 1", "", Qt::Key_1, "1", true, false},
        {"empty, Enter", "", Qt::Key_Return, "", false, false},
        {"empty, another character", "", Qt::Key_A, "", false, false},
        {"a digit, Backspace", "1", Qt::Key_Backspace, "", false, false},
        {"a digit, 0", "1", Qt::Key_0, "1", false, false},
        {"a digit, 1", "0", Qt::Key_1, "0", false, false},
        {"a digit, Enter", "1", Qt::Key_Return, "", false, true},
        {"a digit, another character", "1", Qt::Key_5, "1", false, false},
    };
    for (const TKeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        form_->Edit1->setText(c.box);
        form_->Label2->SetCaption("outcome");
        form_->Label3->SetCaption("peak");
        QTest::keyClick(form_->Edit1, c.key, Qt::NoModifier);
        EXPECT_EQ(form_->Edit1->text(), c.boxAfter);
        const bool cleared =
            form_->Label2->Caption().isEmpty() && form_->Label3->Caption().isEmpty();
        const bool played = form_->Label2->Caption().startsWith("Вы проиграли") ||
                            form_->Label2->Caption().startsWith("Удивительно");
        EXPECT_EQ(cleared, c.textsCleared);
        EXPECT_EQ(played, c.played);
    }
}

TEST_F(TWindowTest, AGameShowsItsTextsAndSavesTheTotal) {
    WriteBytes("AllSuccess", TotalBytes(5));
    Open();
    QTest::mouseClick(Stake(2), Qt::LeftButton);
    Type("1");
    Press(Qt::Key_Return);

    const TGameResult game = NextGame(30, 1);
    const std::int32_t total = TotalAfterGame(5, game);
    EXPECT_EQ(form_->Label2->Caption(), Q(OutcomeText(game)));
    EXPECT_EQ(form_->Label3->Caption(), Q(PeakText(game, Separator().toStdString())));
    EXPECT_EQ(form_->Label5->Caption(), Q(TotalText(total)));
    EXPECT_EQ(ReadBytes("AllSuccess"), TotalBytes(total));
    EXPECT_EQ(form_->Edit1->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), form_->Edit1);
    EXPECT_FALSE(fs::exists("Success"));
}

struct TPasteCase {
    QString text;
    std::int32_t guess;
};

TEST_F(TWindowTest, PastedTextPlaysWithTheDigitItMeans) {
    Open();
    for (const TPasteCase& c : {TPasteCase{"5", 0}, TPasteCase{"01", 1}}) {
        SCOPED_TRACE(c.text.toStdString());
        RandomSource() = TRandomSource(kSeed);
        Paste(c.text);
        ASSERT_EQ(form_->Edit1->text(), c.text);
        Press(Qt::Key_Return);
        EXPECT_EQ(form_->Label3->Caption(),
                  Q(PeakText(NextGame(10, c.guess), Separator().toStdString())));
    }
}

TEST_F(TWindowTest, PastedTextThatIsNoNumberChangesNothing) {
    Open();
    const std::string total = ReadBytes("AllSuccess");
    Paste("abc");
    const QString message = MessageShownBy([&] { Press(Qt::Key_Return); });
    EXPECT_EQ(message, "'abc' is not a valid integer value");
    EXPECT_EQ(form_->Edit1->text(), "abc");
    EXPECT_EQ(form_->Label2->Caption(), "");
    EXPECT_EQ(form_->Label5->Caption(), "Вы проиграли всего: 0");
    EXPECT_EQ(ReadBytes("AllSuccess"), total);
}

TEST_F(TWindowTest, ClicksOnTheStakeAndTheSwitchLeaveTheFocusInTheBox) {
    Open();
    QTest::mouseClick(Stake(5), Qt::LeftButton);
    EXPECT_EQ(form_->RadioGroup1->ItemIndex(), 5);
    EXPECT_EQ(QApplication::focusWidget(), form_->Edit1);
    QTest::mouseClick(form_->CheckBox1, Qt::LeftButton);
    EXPECT_TRUE(form_->CheckBox1->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), form_->Edit1);
}

TEST_F(TWindowTest, AClickOnTheStakeGroupsCaptionOrSpaceLeavesTheFocusInTheBox) {
    Open();
    for (const QPoint where : {QPoint(30, 5), QPoint(170, 60)}) {  // the caption, beside "40"
        SCOPED_TRACE(testing::Message() << where.x() << "," << where.y());
        form_->CheckBox1->setFocus();
        QTest::mouseClick(form_->RadioGroup1, Qt::LeftButton, {}, where);
        EXPECT_EQ(QApplication::focusWidget(), form_->Edit1);
        EXPECT_EQ(form_->RadioGroup1->ItemIndex(), 0);
    }
}

// What a keyboard-only player's keys do, pressed one by one where the focus is, from the window
// as it opens (the focus in the digit box, the first stake selected). Choosing a stake by the
// arrows is the keyboard's click on it: the focus goes back to the digit box.
struct TKeysCase {
    const char* name;
    bool recordedGameFirst;  // a recorded game played first, for the export button
    std::vector<Qt::Key> keys;
    int stake;  // the stake selected after them
    QWidget* (*focus)(const TForm1&);
    void (*check)(const TForm1&) = [](const TForm1&) {};
};

QWidget* TheBox(const TForm1& form) { return form.Edit1; }
QWidget* TheSwitch(const TForm1& form) { return form.CheckBox1; }
QWidget* TheSecondStake(const TForm1& form) { return form.RadioGroup1->Items()[1]; }
void PlayedWith20(const TForm1& form) {
    EXPECT_EQ(form.Label5->Caption(), Q(TotalText(TotalAfterGame(0, NextGame(20, 1)))));
}
void Exported(const TForm1& form) {
    EXPECT_EQ(form.Label2->Caption(), "Ход игры записан в файл Kvadrel.txt");
    EXPECT_TRUE(fs::exists("Kvadrel.txt"));
}

const TKeysCase kKeysCases[] = {
    {"TabDown1EnterPlaysWith20Coins",
     false,
     {Qt::Key_Tab, Qt::Key_Down, Qt::Key_1, Qt::Key_Return},
     1,
     TheBox,
     PlayedWith20},
    {"UpOnTheFirstStakeChoosesTheLast", false, {Qt::Key_Tab, Qt::Key_Up}, 5, TheBox},
    {"RightAndLeftChooseAsDownAndUpDo",
     false,
     {Qt::Key_Tab, Qt::Key_Right, Qt::Key_Tab, Qt::Key_Right, Qt::Key_Tab, Qt::Key_Left},
     1,
     TheBox},
    {"DownOnTheLastStakeChoosesTheFirst",
     false,
     {Qt::Key_Tab, Qt::Key_Up, Qt::Key_Tab, Qt::Key_Down},
     0,
     TheBox},
    {"TabFromTheStakeGoesOnToTheSwitch", false, {Qt::Key_Tab, Qt::Key_Tab}, 0, TheSwitch},
    {"BacktabFromTheSwitchLandsOnTheChosenStake",
     false,
     {Qt::Key_Tab, Qt::Key_Down, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab},
     1,
     TheSecondStake},
    {"EnterOnTheExportButtonExports",
     true,
     {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return},
     0,
     TheBox,
     Exported},
    {"SpaceOnTheExportButtonExports",
     true,
     {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space},
     0,
     TheBox,
     Exported},
};

// A case is named by its name where a test fails.
void PrintTo(const TKeysCase& c, std::ostream* out) { *out << c.name; }

class TKeyboardOnlyTest : public TWindowTest, public testing::WithParamInterface<TKeysCase> {};

TEST_P(TKeyboardOnlyTest, Keys) {
    const TKeysCase& c = GetParam();
    Open();
    if (c.recordedGameFirst) PlayOne(true);
    for (const Qt::Key key : c.keys) QTest::keyClick(QApplication::focusWidget(), key);
    EXPECT_EQ(form_->RadioGroup1->ItemIndex(), c.stake);
    EXPECT_EQ(QApplication::focusWidget(), c.focus(*form_));
    c.check(*form_);
}

INSTANTIATE_TEST_SUITE_P(KeyboardOnly, TKeyboardOnlyTest, testing::ValuesIn(kKeysCases),
                         [](const testing::TestParamInfo<TKeysCase>& info) {
                             return std::string(info.param.name);
                         });

// Keys that only edit or move type no character, so the filter leaves them to the box; Ctrl
// with a letter types a control character, which it swallows.
TEST_F(TWindowTest, EditingKeysWorkAndShortcutsAreFiltered) {
    Open();
    form_->Edit1->setText("1");
    Press(Qt::Key_Home);
    EXPECT_EQ(form_->Edit1->cursorPosition(), 0);
    Press(Qt::Key_End);
    EXPECT_EQ(form_->Edit1->cursorPosition(), 1);
    Press(Qt::Key_Left);
    EXPECT_EQ(form_->Edit1->cursorPosition(), 0);
    // Delete as the X Window System reports it, with the text U+007F.
    QTest::sendKeyEvent(QTest::Click, form_->Edit1, Qt::Key_Delete, QChar(0x7F), Qt::NoModifier);
    EXPECT_EQ(form_->Edit1->text(), "");

    QGuiApplication::clipboard()->setText("1");
    QTest::keyClick(form_->Edit1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form_->Edit1->text(), "");
    form_->Edit1->setText("0");
    QTest::keyClick(form_->Edit1, Qt::Key_A, Qt::ControlModifier);
    EXPECT_FALSE(form_->Edit1->hasSelectedText());
}

// The digit box's context menu offers no shortcut the box swallows (Ctrl with a letter); what
// the menu does is still there.
TEST_F(TWindowTest, TheDigitBoxsMenuOffersNoShortcutItSwallows) {
    Open();
    form_->Edit1->setText("1");
    emit form_->Edit1->customContextMenuRequested(QPoint(2, 2));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) texts << action->text();
    }
    menu->close();
    EXPECT_TRUE(texts.contains("&Paste")) << texts.join(" | ").toStdString();
    EXPECT_TRUE(texts.contains("Select All")) << texts.join(" | ").toStdString();
    for (const QString& text : texts) EXPECT_FALSE(text.contains("Ctrl")) << text.toStdString();
}

// Qt's texts where the locale is Russian, from the translations in `folder` (empty: Qt's own):
// its line edit's "&Paste" and its dialogs' "Cancel".
std::pair<QString, QString> QtsTextsInRussianLocale(const QString& folder) {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    SpeakRussianWhereTheLocaleDoes(*QCoreApplication::instance(), folder);
    const QString paste = QCoreApplication::translate("QLineEdit", "&Paste");
    const QString cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
    for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    QLocale::setDefault(QLocale::system());
    return {paste, cancel};
}

// Where the locale is Russian, so is Qt.
TEST_F(TWindowTest, QtSpeaksRussianWhereTheLocaleDoes) {
    const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFile::exists(translations + "/qtbase_ru.qm")) {
        GTEST_SKIP() << "Qt's translations are not installed here";
    }
    EXPECT_EQ(QtsTextsInRussianLocale({}), std::make_pair(QString("В&ставить"), QString("Отмена")));
}

// Qt's translations are only recommended: without them Qt's own texts stay in English, and the
// game plays as ever.
TEST_F(TWindowTest, WithoutQtsTranslationsTheGamePlays) {
    const QString none = QString::fromStdString((folder_ / "no translations").string());
    EXPECT_EQ(QtsTextsInRussianLocale(none), std::make_pair(QString("&Paste"), QString("Cancel")));
    Open();
    PlayOne(false);
    EXPECT_EQ(form_->Label5->Caption(), Q(TotalText(TotalAfterGame(0, NextGame(10, 1)))));
}

// Whether some pixel of `area` of `control` stands out from `background` by 3:1, as a marker
// must to be seen.
bool ShowsAMark(QWidget* control, const QRect& area, const QColor& background) {
    const QImage image = control->grab().toImage();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (ContrastRatio(image.pixelColor(x, y), background) >= 3.0) return true;
        }
    }
    return false;
}

// Whether taking the focus changes some pixel of `area` of `control` to one that stands out
// from `background` by 3:1: the style's focus ring or frame, wherever the style draws it.
bool FocusShowsAMark(QWidget* control, QWidget* elsewhere, const QRect& area,
                     const QColor& background) {
    elsewhere->setFocus();
    const QImage before = control->grab().toImage();
    control->setFocus();
    // As Tab leaves it: Fusion rings a button only where the focus came by keyboard.
    control->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    const QImage after = control->grab().toImage();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor now = after.pixelColor(x, y);
            if (now != before.pixelColor(x, y) && ContrastRatio(now, background) >= 3.0) {
                return true;
            }
        }
    }
    return false;
}

// In a high-contrast palette (white on black) the prompt takes the palette's white, and the
// markers of the unselected stakes and of the switch show.
TEST_F(TWindowTest, AHighContrastPaletteShowsThePromptAndTheMarkers) {
    const QPalette before = QApplication::palette();
    QPalette contrast;
    for (const auto role : {QPalette::Window, QPalette::Button, QPalette::Base}) {
        contrast.setColor(role, Qt::black);
    }
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        contrast.setColor(role, Qt::white);
    }
    QApplication::setPalette(contrast);
    Open();
    EXPECT_EQ(form_->Label1->palette().color(QPalette::WindowText), QColor(Qt::white));
    TRadioItem* unselected = Stake(1);
    EXPECT_TRUE(ShowsAMark(
        unselected, QRect(0, 0, unselected->IndicatorSize(), unselected->height()), Qt::black));
    TWrappingCheckBox* recording = form_->CheckBox1;
    EXPECT_TRUE(ShowsAMark(recording,
                           QRect(0, 0, recording->CaptionRect().left() - 1, recording->height()),
                           Qt::black));
    form_.reset();
    QApplication::setPalette(before);
}

// The focus frames stand out from the window by 3:1, in the light palette and in a dark one:
// those the game draws itself, around the switch's caption and the stake's, and the digit
// box's and the export button's, where Fusion's own ring all but vanishes on a dark window.
TEST_F(TWindowTest, TheFocusFrameStandsOut) {
    const QPalette before = QApplication::palette();
    QPalette dark = before;
    for (const auto role : {QPalette::Window, QPalette::Button, QPalette::Base}) {
        dark.setColor(role, QColor(0x42, 0x42, 0x45));
    }
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        dark.setColor(role, Qt::white);
    }
    for (const QPalette& palette : {before, dark}) {
        SCOPED_TRACE(palette.color(QPalette::Window).name().toStdString());
        QApplication::setPalette(palette);
        Open();
        const QColor window = form_->palette().color(QPalette::Window);
        TWrappingCheckBox* recording = form_->CheckBox1;
        recording->setFocus();
        const QRect caption = recording->CaptionRect();
        EXPECT_TRUE(
            ShowsAMark(recording, QRect(caption.center().x(), caption.top(), 1, 1), window));
        TRadioItem* stake = Stake(0);
        stake->setFocus();
        EXPECT_TRUE(ShowsAMark(stake, QRect(stake->width() / 2, 0, 1, 1), window));
        PlayOne(true);  // the export button takes the focus once there is a game to export
        // The box's frame, where its caret cannot be; the whole button, whose Windows style
        // marks the focus inside it.
        QLineEdit* box = form_->Edit1;
        EXPECT_TRUE(FocusShowsAMark(box, recording, QRect(0, 0, box->width(), 2), window));
        QPushButton* button = form_->Button1;
        EXPECT_TRUE(FocusShowsAMark(button, recording, button->rect(), window));
        form_.reset();
    }
    QApplication::setPalette(before);
}

// A palette whose window and buttons are `window`, its text boxes `base`, its texts `text`.
QPalette PaletteOf(const QColor& window, const QColor& base, const QColor& text) {
    QPalette palette;
    for (const auto role : {QPalette::Window, QPalette::Button}) palette.setColor(role, window);
    palette.setColor(QPalette::Base, base);
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        palette.setColor(role, text);
    }
    return palette;
}

// The least contrast against `background` of the digit box's four sides, each as the pixel
// that stands out most within two pixels of the edge at the side's middle.
double EdgeContrast(QLineEdit& box, const QColor& background) {
    const QImage image = box.grab().toImage();
    const qreal scale = image.devicePixelRatio();
    const int width = image.width();
    const int height = image.height();
    const int reach = qCeil(2 * scale);
    double least = 21;
    for (const auto& [dx, dy, x0, y0] :
         {std::array{0, 1, width / 2, 0}, std::array{0, -1, width / 2, height - 1},
          std::array{1, 0, 0, height / 2}, std::array{-1, 0, width - 1, height / 2}}) {
        double most = 1;
        for (int step = 0; step < reach; ++step) {
            const QColor pixel = image.pixelColor(x0 + dx * step, y0 + dy * step);
            most = std::max(most, ContrastRatio(pixel, background));
        }
        least = std::min(least, most);
    }
    return least;
}

// Without the focus the digit box's edge stands out from the window by 3:1, in the game's light
// palette, qt6ct's "darker", Adwaita's dark and a white-on-black one.
TEST_F(TWindowTest, TheDigitBoxsEdgeStandsOutWithoutTheFocus) {
    const QPalette before = QApplication::palette();
    const QPalette palettes[] = {
        before,
        PaletteOf(QColor(0x42, 0x42, 0x45), QColor(0x3d, 0x3d, 0x3d), Qt::white),
        PaletteOf(QColor(0x35, 0x35, 0x35), QColor(0x2d, 0x2d, 0x2d), QColor(0xee, 0xee, 0xec)),
        PaletteOf(Qt::black, Qt::black, Qt::white),
    };
    for (const QPalette& palette : palettes) {
        SCOPED_TRACE(palette.color(QPalette::Window).name().toStdString());
        QApplication::setPalette(palette);
        Open();
        form_->CheckBox1->setFocus();
        EXPECT_GE(EdgeContrast(*form_->Edit1, form_->palette().color(QPalette::Window)), 3.0);
        form_.reset();
    }
    QApplication::setPalette(before);
}

// What assistive technology is told of each control: Qt's accessibility gives it to AT-SPI and
// to Windows' UI Automation alike.
struct TAccessibleCase {
    QWidget* widget;
    QAccessible::Role role;
    QString name;
};

TEST_F(TWindowTest, AssistiveTechnologyKnowsEveryControl) {
    Open();
    std::vector<TAccessibleCase> cases = {
        {form_.get(), QAccessible::Window, "Бросвель  https://www.example.com/programs"},
        {form_->Edit1, QAccessible::EditableText, "Введите одну из цифр 0 или 1 и нажмите Enter"},
        {form_->RadioGroup1, QAccessible::Grouping, "Ваша ставка"},
        {form_->CheckBox1, QAccessible::CheckBox, "Записывать в БД не более 10000000"},
        {form_->Button1, QAccessible::Button, "Записать в файл Kvadrel.txt"},
        {form_->Announcement, QAccessible::Notification, "Вы проиграли всего: 0"},  // told at start
    };
    for (TRadioItem* stake : form_->RadioGroup1->Items()) {
        cases.push_back({stake, QAccessible::RadioButton, stake->text()});
    }
    for (const TAccessibleCase& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QAccessibleInterface* control = QAccessible::queryAccessibleInterface(c.widget);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->role(), c.role);
        EXPECT_EQ(control->text(QAccessible::Name), c.name);
        // The whole control, as a magnifier follows it.
        EXPECT_EQ(control->rect(), QRect(c.widget->mapToGlobal(QPoint(0, 0)), c.widget->size()));
    }
    const QAccessibleInterface* firstStake = QAccessible::queryAccessibleInterface(Stake(0));
    EXPECT_TRUE(firstStake->state().checked);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(Stake(1))->state().checked);
}

// The lines a label shows, one to an entry.
QStringList LinesShownBy(const TCaptionLabel& label) { return label.text().split(u'\n'); }

// When a game ends, a notification tells it all, which screen readers speak as it appears (the
// event itself is heard through AT-SPI: screen_reader_check.py): every line the outcome, the
// peak and the total show, in that order, each broken from the next as screen readers keep a
// break (a CR they drop, joining two words).
TEST_F(TWindowTest, AGamesEndIsAnnounced) {
    Open();
    PlayOne(false);
    const QString heard =
        QAccessible::queryAccessibleInterface(form_->Announcement)->text(QAccessible::Name);
    EXPECT_FALSE(heard.contains(u'\r'));
    const QStringList shown =
        LinesShownBy(*form_->Label2) + LinesShownBy(*form_->Label3) + LinesShownBy(*form_->Label5);
    EXPECT_EQ(heard.split(u'\n'), shown);
    EXPECT_TRUE(heard.startsWith("Вы проиграли все свои 10 монет\nЧисло сделанных ходов равно:  "))
        << heard.toStdString();
}

// What else the player causes is announced too, once each: the total as the window opens, the
// stake chosen (the focus is back in the box before a screen reader could read it), and the
// export's result (screen readers let a label's change pass).
TEST_F(TWindowTest, TheTotalTheStakeAndTheExportAreAnnounced) {
    Open();
    const QAccessibleInterface* announcement =
        QAccessible::queryAccessibleInterface(form_->Announcement);
    const auto heard = [&] { return announcement->text(QAccessible::Name); };
    EXPECT_EQ(heard(), "Вы проиграли всего: 0");
    QTest::keyClick(Stake(0), Qt::Key_Down);
    EXPECT_EQ(heard(), "20 монет");
    QTest::mouseClick(Stake(5), Qt::LeftButton);
    EXPECT_EQ(heard(), "100 монет");
    PlayOne(true);
    QTest::mouseClick(form_->Button1, Qt::LeftButton);
    EXPECT_EQ(heard(), "Ход игры записан в файл Kvadrel.txt");
}

// A screen reader names the digit box by the words the player sees before it: the label that
// ends left of it, on its row.
TEST_F(TWindowTest, TheDigitBoxIsNamedByThePrompt) {
    Open();
    const QRect box = form_->Edit1->geometry();
    QString before;
    for (const TCaptionLabel* label : form_->findChildren<TCaptionLabel*>()) {
        const QRect place = label->geometry();
        if (place.right() < box.left() && place.bottom() >= box.top() &&
            place.top() <= box.bottom()) {
            before = label->text().trimmed();
        }
    }
    ASSERT_FALSE(before.isEmpty());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form_->Edit1)->text(QAccessible::Name), before);
}

TEST_F(TWindowTest, TheExportButtonFollowsTheRecordedGames) {
    Open();
    PlayOne(true);
    EXPECT_TRUE(form_->Button1->isEnabled());
    const std::string log = ReadBytes("Success");
    EXPECT_FALSE(log.empty());

    PlayOne(false);
    EXPECT_FALSE(form_->Button1->isEnabled());
    EXPECT_EQ(ReadBytes("Success"), log);  // the unrecorded game left the log alone

    PlayOne(true);
    const QString outcome = form_->Label2->Caption();
    QTest::mouseClick(form_->Button1, Qt::LeftButton);
    EXPECT_FALSE(form_->Button1->isEnabled());
    EXPECT_EQ(form_->Label2->Caption(), "Ход игры записан в файл Kvadrel.txt");
    EXPECT_EQ(form_->Label3->Caption(), "");
    EXPECT_EQ(QApplication::focusWidget(), form_->Edit1);
    EXPECT_TRUE(ReadBytes("Kvadrel.txt").starts_with(ToWindows1251(outcome.toStdString(), "")));
}

TEST_F(TWindowFullDiskTest, AFailedSaveShowsTheGameAndKeepsTheDigit) {
    Open();
    FillDisk();
    // The message may wait for the player as long as it likes: no other copy waits with it.
    std::string lockWhileShown = "not shown";
    const QString message = MessageShownBy(
        [&] { PlayOne(false); },
        [&] {
            lockWhileShown = MessageOf([] { TFolderLock lock(std::chrono::milliseconds(0)); });
        });
    EXPECT_EQ(lockWhileShown, "");
    EXPECT_EQ(message, "Disk full: \"AllSuccess\"");
    const TGameResult game = NextGame(10, 1);
    EXPECT_EQ(form_->Label2->Caption(), Q(OutcomeText(game)));
    EXPECT_EQ(form_->Label5->Caption(), Q(TotalText(TotalAfterGame(0, game))));
    EXPECT_EQ(form_->Edit1->text(), "1");
    EXPECT_EQ(ReadBytes("AllSuccess"), TotalBytes(0));
}

TEST_F(TWindowTest, AGameWaitsForAnotherCopyThenSaysWhyItIsNotPlayed) {
    Open();
    TCopyHoldingTheLock otherCopy;
    const QString message = MessageShownBy([&] { PlayOne(false); });
    EXPECT_EQ(otherCopy.Release(), 0);
    EXPECT_EQ(message, kFolderLockBusy);
    EXPECT_EQ(form_->Label2->Caption(), "");
    EXPECT_EQ(form_->Label5->Caption(), "Вы проиграли всего: 0");
    EXPECT_EQ(form_->Edit1->text(), "1");
    EXPECT_EQ(ReadBytes("AllSuccess"), TotalBytes(0));
}

// Counts the paint events a widget receives.
class TPaintCounter : public QObject {
public:
    explicit TPaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

TEST_F(TWindowTest, WhileAnotherCopyPlaysTheWindowPaintsUnderTheWaitCursor) {
    Open();
    auto otherCopy = std::make_unique<TCopyHoldingTheLock>();
    const TPaintCounter counter(form_.get());
    int paintsBefore = -1;  // when the wait cursor was first seen
    // Looks at the window while it waits, and lets go once it has painted under the cursor.
    QTimer looking;
    QObject::connect(&looking, &QTimer::timeout, [&] {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        if (paintsBefore < 0 && cursor && cursor->shape() == Qt::WaitCursor) {
            paintsBefore = counter.paints;
            form_->update();  // as when another window uncovers it
        } else if (paintsBefore >= 0 && counter.paints > paintsBefore && otherCopy) {
            EXPECT_EQ(otherCopy->Release(), 0);
            otherCopy.reset();
        }
    });
    looking.start(10);
    EXPECT_EQ(MessageShownBy([&] { PlayOne(false); }), "");
    EXPECT_GE(paintsBefore, 0) << "no wait cursor was shown";
    EXPECT_EQ(otherCopy, nullptr) << "the window did not paint while it waited";
    EXPECT_NE(form_->Label2->Caption(), "");  // the game was played once the lock was free
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(TWindowTest, AFailedMoveLogDisablesTheExport) {
    Open();
    PlayOne(true);
    ASSERT_TRUE(form_->Button1->isEnabled());
    fs::remove("Success");
    fs::create_directory("Success");
    const QString message = MessageShownBy([&] { PlayOne(true); });
    EXPECT_EQ(message, "File access denied: \"Success\"");
    EXPECT_FALSE(form_->Button1->isEnabled());
    EXPECT_EQ(form_->Label2->Caption(), "");  // typing the digit cleared it; no game replaced it
}

TEST_F(TWindowTest, AFailedExportKeepsWhatIsOnScreen) {
    Open();
    PlayOne(true);
    const QString outcome = form_->Label2->Caption();
    const QString peak = form_->Label3->Caption();
    fs::remove("Success");
    const QString message =
        MessageShownBy([&] { QTest::mouseClick(form_->Button1, Qt::LeftButton); });
    EXPECT_EQ(message, "File not found: \"Success\"");
    EXPECT_EQ(form_->Label2->Caption(), outcome);
    EXPECT_EQ(form_->Label3->Caption(), peak);
    EXPECT_TRUE(form_->Button1->isEnabled());
    EXPECT_FALSE(fs::exists("Kvadrel.txt"));
}

}  // namespace
