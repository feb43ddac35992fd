#pragma once

#include <QFileSystemWatcher>
#include <QTimer>
#include <QWidget>
#include <optional>

#include "course_reading.h"

class QLabel;
class QStackedWidget;
class TCourseView;

// The course program's window, "Ход игры — Бросвель": the picture of the game its source shows,
// or in words why there is none. It follows the source: when the game records another game in
// the folder, or the file changes, it reads it again, holding no file open in between. Ctrl+O
// or a file dropped on it shows another file; Ctrl+S saves the picture as a PNG.
class TCourseWindow : public QWidget {
    Q_OBJECT

public:
    // `first`, the source read already (while Qt started), or none to read it now.
    explicit TCourseWindow(TCourseSource source, std::optional<TCourseReading> first = {},
                           QWidget* parent = nullptr);

    TCourseView* View() const { return view_; }
    // The words shown instead of a picture; empty while a picture is shown.
    QString Message() const;
    // Shows the game in `file`, and follows that file from now on.
    void ShowFile(const std::filesystem::path& file);
    // Saves the picture shown as a PNG in `path`: empty, or what went wrong, in words.
    QString SavePicture(const QString& path) const;

protected:
    void dragEnterEvent(class QDragEnterEvent* event) override;
    void dropEvent(class QDropEvent* event) override;

private:
    void Reload();
    void Show(TCourseReading reading);
    void ShowMessage(const QString& message);
    void Follow();
    void Open();
    void Save();
    void SetUpActions();

    TCourseSource source_;
    TCourseView* view_;
    QLabel* message_;
    QLabel* readout_;
    QLabel* file_;
    QStackedWidget* pages_;
    QFileSystemWatcher watcher_;
    // Many changes come at once (a save renames, writes and renames again): one reading after
    // them all.
    QTimer settle_;
    std::optional<TFileIdentity> shown_;
    std::filesystem::path shownPath_;
};
