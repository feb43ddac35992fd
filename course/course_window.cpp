/*
 * Keeps a window in step with a game's record on disk: one page of a stack draws the course, the
 * other says in words why there is none. Each reading, be it the first, a reload or a newly chosen
 * file, ends in Show, which picks the page and then has Follow renew the watches. Changes on disk
 * only restart one shared timer, whose timeout leads to Reload, so a burst gives a single reading.
 * shown_ and shownPath_ remember what was drawn last, and Reload compares them with the disk to
 * skip a needless reading.
 */
#include "course_window.h"

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QSaveFile>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "course_texts.h"
#include "course_view.h"
#include "system_files.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kTitle = "Ход игры — Бросвель";
constexpr const char* kKeys =
    "Колесо мыши, + и − — ближе и дальше; ← и → — курсор; Shift+← и Shift+→, PageUp и "
    "PageDown, перетаскивание — сдвиг; правая кнопка или Пробел и Enter — показать отрезок; "
    "Home — вся игра; Ctrl+O — открыть файл; Ctrl+S — сохранить картинку.";
// How soon after a change the file is read: after a save's renames, and before the player
// notices.
constexpr int kSettleMs = 100;
// How soon a file that changed while it was read is read again.
constexpr int kRetryMs = 250;

QString ToQString(const fs::path& path) { return QString::fromStdString(os::Utf8(path)); }

// The bytes are passed as char8_t so that the path takes them as UTF-8 whatever the system's
// narrow encoding is. The length is in bytes, not letters: "Ход" is 3 letters but 6 bytes.
fs::path PathOf(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return fs::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.constData()),
                                  static_cast<std::size_t>(utf8.size())));
}

QString NoGameYet(const fs::path& folder) {
    return "Записанной игры пока нет.\n\nЧтобы записать игру, отметьте в окне «Бросвеля» "
           "«Записывать в БД не более 10000000» и сыграйте: ход игры появится здесь сам.\n\n"
           "Папка игры: " +
           QDir::toNativeSeparators(ToQString(folder));
}

}  // namespace

TCourseWindow::TCourseWindow(TCourseSource source, std::optional<TCourseReading> first,
                             QWidget* parent)
    : QWidget(parent),
      source_(std::move(source)),
      view_(new TCourseView),
      message_(new QLabel),
      readout_(new QLabel),
      file_(new QLabel),
      pages_(new QStackedWidget) {
    setWindowTitle(kTitle);
    setAcceptDrops(true);
    resize(900, 560);
    message_->setWordWrap(true);
    message_->setAlignment(Qt::AlignCenter);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    message_->setMargin(24);
    pages_->addWidget(message_);
    pages_->addWidget(view_);
    auto* keys = new QLabel(kKeys);
    keys->setWordWrap(true);
    file_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The widgets made above without a parent get one from this layout or from pages_, and so are
    // deleted with the window.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addWidget(readout_);
    layout->addWidget(file_);
    layout->addWidget(keys);
    SetUpActions();
    settle_.setSingleShot(true);
    connect(&settle_, &QTimer::timeout, this, &TCourseWindow::Reload);
    // Starting a running timer sets it back to the full delay: changes at 0, 40 and 90 ms give one
    // Reload, at about 190 ms.
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this,
            [this] { settle_.start(kSettleMs); });
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this,
            [this] { settle_.start(kSettleMs); });
    connect(view_, &TCourseView::ReadoutChanged, readout_, &QLabel::setText);
    // Comes last, as it may start settle_ and adds paths to watcher_, both of which have to be
    // connected by then.
    Show(first ? std::move(*first) : ReadCourse(source_));
}

void TCourseWindow::SetUpActions() {
    auto* open = new QAction("Открыть…", this);
    open->setShortcut(QKeySequence::Open);
    connect(open, &QAction::triggered, this, &TCourseWindow::Open);
    auto* save = new QAction("Сохранить картинку…", this);
    save->setShortcut(QKeySequence::Save);
    connect(save, &QAction::triggered, this, &TCourseWindow::Save);
    addActions({open, save});
}

// message_ keeps its old text while the picture is shown, so the page decides, not the text.
QString TCourseWindow::Message() const {
    return pages_->currentWidget() == message_ ? message_->text() : QString();
}

void TCourseWindow::ShowFile(const fs::path& file) {
    source_ = TCourseSource::File(file);
    shown_.reset();
    Show(ReadCourse(source_));
}

void TCourseWindow::Reload() {
    const fs::path path = CourseFileOf(source_);
    // A change elsewhere in the folder (the game's total saved) leaves the file as it was read.
    if (shown_ && path == shownPath_ && IdentityNow(path) == shown_) return Follow();
    // The game shown goes before the new one is read, so that the two are never held at once:
    // nothing is painted in between.
    view_->Clear();
    Show(ReadCourse(source_));
}

// Needs a reading with a course or an error: the error is used unchecked where the course is null.
void TCourseWindow::Show(TCourseReading reading) {
    if (reading.course) {
        shown_ = reading.identity;
        shownPath_ = reading.path;
        view_->Show(std::move(reading.course));
        pages_->setCurrentWidget(view_);
        file_->setText("Файл: " + QDir::toNativeSeparators(ToQString(reading.path)));
        setAccessibleDescription(view_->accessibleDescription());
        if (isActiveWindow()) view_->setFocus();
    } else if (reading.error->Kind() == TCourseError::TKind::kChanging) {
        // Read again once it is written.
        settle_.start(kRetryMs);
        // settle_ stays running under the message, so a file still being written is tried about
        // every 250 ms; a watched change in between restarts the wait at 100 ms.
        ShowMessage("Игра записывается: её ход появится здесь, как только она будет записана.");
    } else if (reading.error->Kind() == TCourseError::TKind::kNoFile && source_.file.empty()) {
        // Only a source without a named file gets this hint; a named file that is missing falls
        // through to the error's own words.
        ShowMessage(NoGameYet(source_.folder));
    } else {
        ShowMessage(QString::fromStdString(reading.error->what()));
    }
    Follow();
}

void TCourseWindow::ShowMessage(const QString& message) {
    // With no identity kept, the next Reload reads the file even if it has not changed since.
    shown_.reset();
    message_->setText(message);
    pages_->setCurrentWidget(message_);
    readout_->clear();
    file_->clear();
    setAccessibleDescription(message);
}

// Watches the folder, for a file put in the name's place, and the file, for one written in
// place. Neither holds the file open.
void TCourseWindow::Follow() {
    const QString folder = ToQString(source_.folder);
    if (!watcher_.directories().contains(folder)) watcher_.addPath(folder);
    const QString file = ToQString(CourseFileOf(source_));
    // Qt stops watching a file that is removed or renamed away, so one replaced by a save has to
    // be added again. A file that does not exist yet is left to the folder's watch.
    if (!watcher_.files().contains(file) && QFileInfo::exists(file)) watcher_.addPath(file);
}

void TCourseWindow::Open() {
    // The first filter holds two names parted by a space, Success and Kvadrel.txt. A cancelled
    // dialog gives an empty string.
    const QString file =
        QFileDialog::getOpenFileName(this, "Открыть записанную игру", ToQString(source_.folder),
                                     "Записанные игры (Success Kvadrel.txt);;Все файлы (*)");
    if (!file.isEmpty()) ShowFile(PathOf(file));
}

void TCourseWindow::Save() {
    // Show gives the view its course before making it the current page, so past this check
    // Course() is not null.
    if (pages_->currentWidget() != view_) return;
    const QString moves = NumberText(static_cast<std::int64_t>(view_->Course()->Size()));
    const QString proposed =
        QDir(ToQString(source_.folder)).filePath("Ход игры (ходов: " + moves + ").png");
    const QString path =
        QFileDialog::getSaveFileName(this, "Сохранить картинку", proposed, "Картинки PNG (*.png)");
    if (path.isEmpty()) return;
    const QString failure = SavePicture(path);
    if (!failure.isEmpty()) QMessageBox::warning(this, kTitle, failure);
}

QString TCourseWindow::SavePicture(const QString& path) const {
    QSaveFile file(path);
    // QSaveFile puts the new picture in the target's place only on commit. A step that fails ends
    // the chain before that, and a file already at the path stays as it was.
    if (file.open(QIODevice::WriteOnly) && view_->grab().save(&file, "PNG") && file.commit()) {
        return {};
    }
    return "Не удаётся сохранить картинку в файл «" + QDir::toNativeSeparators(path) +
           "»: " + file.errorString();
}

void TCourseWindow::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // dropEvent relies on this check when it takes the first URL without looking at the count.
    if (urls.size() == 1 && urls.front().isLocalFile()) event->acceptProposedAction();
}

void TCourseWindow::dropEvent(QDropEvent* event) {
    ShowFile(PathOf(event->mimeData()->urls().front().toLocalFile()));
    event->acceptProposedAction();
}
