#include "form1.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>

#include "accessibility.h"
#include "announcement.h"
#include "control_places.h"
#include "edge_that_shows.h"
#include "failure_box.h"
#include "focus_frame_on_dark.h"
#include "font_fitting.h"
#include "game_log.h"
#include "key_filter.h"
#ifdef Q_OS_WIN
#include "maximise_button_windows.h"
#endif
#include "move_sequence.h"
#include "radio_group.h"
#include "readable_colors.h"
#include "result_texts.h"
#include "scale_that_fits.h"
#include "stake_table.h"
#include "total.h"
#include "total_file.h"
#include "wait_cursor.h"
#include "wait_for_the_folder.h"
#include "window_icon.h"
#include "wrapping_check_box.h"

TForm1* Form1 = nullptr;

namespace {

constexpr auto kPrompt = "Введите одну из цифр 0 или 1 и нажмите Enter ";

constexpr auto kRules =
    "Вы  загадываете одну из цифр:  0 или 1 и делаете ставку. Компьютер начинает также "
    "случайно загадывать цифры. Если цифра, загаданная вами, совпадает с цифрой, загаданной "
    "компьютером, то количество ваших монет увеличивается на 1 монету. Если цифра, загаданная "
    "вами, не совпадает с цифрой, загаданной компьютером, то количество ваших монет "
    "уменьшается на 1 монету. Максимальное число ходов равно 2000000000 (два миллиарда ходов).";

QFont TimesNewRoman(int pixelHeight) {
    QFont font("Times New Roman");
    font.setPixelSize(pixelHeight);
#ifdef Q_OS_WIN
    // Windows' GDI rounds each letter's advance to a whole pixel, which makes the switch's
    // caption too wide for its two lines; unhinted, Qt draws with DirectWrite, at the face's own
    // advances, as on Linux.
    font.setHintingPreference(QFont::PreferNoHinting);
#endif
    return font;
}

// Qt's context menu of a line edit names each action's shortcut after a tab; those the key
// filter swallows would do nothing, so they are not offered.
void DropSwallowedShortcuts(QMenu& menu) {
    for (QAction* action : menu.actions()) {
        const QString text = action->text();
        const qsizetype tab = text.indexOf(u'\t');
        if (tab < 0) continue;
        const QKeySequence shortcut =
            QKeySequence::fromString(text.mid(tab + 1), QKeySequence::NativeText);
        if (SwallowsShortcut(shortcut)) action->setText(text.left(tab));
    }
}

// A handler as a slot: its failures are reported where it is entered.
template <void (TForm1::*Handler)()>
auto Reporting(TForm1* form) {
    return [form] { ReportFailures([form] { (form->*Handler)(); }); };
}

void SetTextColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

}  // namespace

TForm1::TForm1() {
    DescribeTheGamesWidgets();
    SetUpWindow();
    SetUpLabels();
    SetUpEdit1();
    SetUpRadioGroup1();
    SetUpCheckBox1();
    SetUpButton1();
    Announcement = new TAnnouncement(this);
    SetUpTabOrder();
    FitTextsToTheirControls(*this);
}

void TForm1::SetUpWindow() {
    setWindowTitle("Бросвель  https://www.example.com/programs");
    setWindowIcon(WindowIcon());
    // A single fixed border, with the system menu, minimise and maximise buttons. Maximised,
    // the controls keep their places and the rest is the window's background; nothing a window
    // manager may do makes the window smaller than its controls. (On X11 a window manager offers
    // maximising only to a window it may resize: there the frame can be dragged wider.)
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    resize(kWindowSize);
    setMinimumSize(kWindowSize);
#ifdef Q_OS_WIN
    AddTheMaximiseButton(*this);
#endif
    // The game puts its window in the screen's top-left corner. Its first platform's 4-pixel
    // frame lay just off the screen there; a window manager's frame may be any width and hold
    // the title and its buttons, so the frame's own edge is what goes in the corner.
    move(screen()->availableGeometry().topLeft());
    setFont(TimesNewRoman(19));
    QPalette background = palette();
    background.setColor(QPalette::Window, background.color(QPalette::Button));
    setPalette(background);
    setAutoFillBackground(true);
}

void TForm1::SetUpLabels() {
    using enum TCaptionLabel::TSizing;
    Label1 = new TCaptionLabel(this, kToText);
    Label1->setGeometry(kControlPlaces.Label1);
    Label1->setFont(TimesNewRoman(21));
    SetTextColor(Label1, PromptColor(palette()));
    Label1->SetCaption(kPrompt);
    // The prompt ends where the digit box begins.
    NarrowToWidth(*Label1, kControlPlaces.Label1.width());

    Label2 = new TCaptionLabel(this, kToText);
    Label2->setGeometry(kControlPlaces.Label2);

    Label3 = new TCaptionLabel(this, kToText);
    Label3->setGeometry(kControlPlaces.Label3);

    Label4 = new TCaptionLabel(this, kFixed);
    Label4->setGeometry(kControlPlaces.Label4);
    Label4->setFont(TimesNewRoman(16));
    Label4->setWordWrap(true);
    Label4->SetCaption(kRules);

    Label5 = new TCaptionLabel(this, kToText);
    Label5->setGeometry(kControlPlaces.Label5);
    Label5->setFont(TimesNewRoman(24));
    SetTextColor(Label5, TotalColor(palette()));
}

void TForm1::SetUpEdit1() {
    Edit1 = new QLineEdit(this);
    Edit1->setGeometry(kControlPlaces.Edit1);
    Edit1->setFont(TimesNewRoman(27));
    // A screen reader names the box by the prompt before it.
    Edit1->setAccessibleName(QString(kPrompt).trimmed());
    // Typing goes through the key filter; an input method would go around it.
    Edit1->setAttribute(Qt::WA_InputMethodEnabled, false);
    Edit1->installEventFilter(this);
    new TFocusFrameOnDark(Edit1);
    new TEdgeThatShows(Edit1);
    Edit1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Edit1, &QWidget::customContextMenuRequested, this, [this](const QPoint& where) {
        ReportFailures([&] {
            QMenu* menu = Edit1->createStandardContextMenu();
            DropSwallowedShortcuts(*menu);
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(Edit1->mapToGlobal(where));
        });
    });
}

void TForm1::SetUpRadioGroup1() {
    QStringList captions;
    for (const TStakeItem& stake : kStakeItems) captions << stake.caption;
    RadioGroup1 = new TRadioGroup("Ваша ставка", captions, this);
    RadioGroup1->setGeometry(kControlPlaces.RadioGroup1);
    RadioGroup1->SetItemIndex(0);
    connect(RadioGroup1, &TRadioGroup::clicked, this, Reporting<&TForm1::RadioGroup1Click>(this));
}

void TForm1::SetUpCheckBox1() {
    CheckBox1 = new TWrappingCheckBox("Записывать в БД не более 10000000 ", this);
    CheckBox1->setGeometry(kControlPlaces.CheckBox1);
    NarrowToFit(*CheckBox1);
    connect(CheckBox1, &QCheckBox::clicked, this, Reporting<&TForm1::CheckBox1Click>(this));
}

void TForm1::SetUpButton1() {
    Button1 = new QPushButton("Записать в файл Kvadrel.txt", this);
    Button1->setGeometry(kControlPlaces.Button1);
    NarrowToFit(*Button1);
    Button1->setEnabled(false);
    connect(Button1, &QPushButton::clicked, this, Reporting<&TForm1::Button1Click>(this));
    Button1->installEventFilter(this);
    new TFocusFrameOnDark(Button1);
}

void TForm1::SetUpTabOrder() {
    Edit1->setFocus();
    // Tab stops at the selected stake only, which the group sees to.
    QWidget* previous = Edit1;
    for (QWidget* item : RadioGroup1->Items()) {
        QWidget::setTabOrder(previous, item);
        previous = item;
    }
    QWidget::setTabOrder(previous, CheckBox1);
    QWidget::setTabOrder(CheckBox1, Button1);
}

bool TForm1::Edit1KeyPress(char16_t key) {
    switch (FilterKey(Edit1->text().isEmpty(), key)) {
        case TKeyAction::kSwallow:
            return false;
        case TKeyAction::kClearAndPass:
            Label2->SetCaption({});
            Label3->SetCaption({});
            Edit1->setFocus();
            return true;
        case TKeyAction::kPass:
            return true;
        case TKeyAction::kPlayAndPass:
            MoveSequence(*this);
            return true;
    }
    return false;
}

void TForm1::FormActivate() {
    TSaved created;
    {
        // A missing total is created here, which must not overwrite another copy's save.
        const TWaitForTheFolder lock;
        created = LoadTotal();
    }
    Label5->SetCaption(QString::fromStdString(TotalText(TotalLost)));
    // A screen reader reads the focused box at start, not the total: it is told.
    Announcement->Announce(Label5->Caption());
    // A total made anew but maybe not on disk yet is shown all the same, then this is told.
    if (!created.notYetOnDisk.empty()) ShowFailure(QString::fromStdString(created.notYetOnDisk));
}

void TForm1::Button1Click() {
    const TWaitCursor wait;
    TSaved exported;
    {
        // Another copy of the game may be recording its game into the move log just now.
        const TWaitForTheFolder lock;
        // The captions change only once the game log is in the file's place.
        try {
            exported = ExportGameLog(Label2->Caption().toStdString(),
                                     Label3->Caption().toStdString(), RecordedLog.value());
        } catch (const TMoveLogReplaced&) {
            // This game's log is gone for good: there is nothing left to export.
            Button1->setEnabled(false);
            throw;
        }
    }
    Label2->SetCaption("Ход игры записан в файл Kvadrel.txt");
    Label3->SetCaption({});
    Button1->setEnabled(false);
    Edit1->setFocus();
    Announcement->Announce(Label2->Caption());  // screen readers let a label's change pass
    if (!exported.notYetOnDisk.empty()) ShowFailure(QString::fromStdString(exported.notYetOnDisk));
}

void TForm1::RadioGroup1Click() {
    Edit1->setFocus();
    // The focus is back in the box before a screen reader could read the stake chosen.
    if (const int chosen = RadioGroup1->ItemIndex(); chosen >= 0) {
        Announcement->Announce(RadioGroup1->Items()[chosen]->text());
    }
}

void TForm1::CheckBox1Click() { Edit1->setFocus(); }

bool TForm1::event(QEvent* event) {
    // The first activation only: switching to other programs and back does not load again.
    if (event->type() == QEvent::WindowActivate && !activated_) {
        activated_ = true;
        ReportFailures([this] { FormActivate(); });
    }
    return QWidget::event(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // Enter presses the focused button, as Space does (Qt's buttons take it only in dialogs).
    if (watched == Button1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            Button1->click();
            return true;
        }
    }
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        const std::optional<char16_t> key = TypedCharacter(*static_cast<QKeyEvent*>(event));
        if (key) {
            bool passed = false;  // a failed handler lets nothing through
            ReportFailures([&] { passed = Edit1KeyPress(*key); });
            if (!passed) return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
