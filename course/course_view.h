#pragma once

#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "count_range.h"
#include "loaded_course.h"

// The picture of a game's course: the coins (up) over the moves (across), each pixel column
// drawn from the lowest to the highest count of the moves it covers, so that no peak or dip is
// lost at any zoom; the stake as a line, the peak and the end marked, round ticks on both axes.
// The view shows a stretch of the moves, which the wheel, the keys and the mouse change; a
// cursor (the pointer's column, or the keyboard's) is read out in words.
class TCourseView : public QWidget {
    Q_OBJECT

public:
    explicit TCourseView(QWidget* parent = nullptr);

    // Shows the whole of `course`, the keyboard's cursor at its peak.
    void Show(std::shared_ptr<const TLoadedCourse> course);
    // Shows nothing, and lets go of the game shown.
    void Clear();
    const TLoadedCourse* Course() const { return course_.get(); }

    // The counts shown, [First(), End()).
    std::size_t First() const { return first_; }
    std::size_t End() const { return first_ + span_; }
    // Where the moves are drawn, inside the axes.
    QRect PlotArea() const;
    // The plot's column, from its left edge, whose stretch first holds count `index`.
    int ColumnOf(std::size_t index) const;
    // The count the keyboard's cursor is at.
    std::size_t Cursor() const { return cursor_; }
    // What the cursor reads, "ход N: M монет": the pointer's column while it is over the plot,
    // otherwise the keyboard's.
    QString Readout() const;

    void ShowWholeGame();
    // Brings the moves `factor` times closer (below 1: farther), count `anchor` staying where
    // it is drawn.
    void Zoom(double factor, std::size_t anchor);
    // Moves the stretch shown by `columns` columns' worth of moves, to the right where positive.
    void Pan(double columns);
    // Moves the keyboard's cursor by `columns` columns, the stretch following it.
    void MoveCursor(int columns);
    // Shows counts [begin, end), or as near as the closest zoom allows.
    void ZoomTo(std::size_t begin, std::size_t end);

signals:
    void ReadoutChanged(const QString& readout);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The counts column `column` covers: [first, second).
    std::pair<std::size_t, std::size_t> ColumnCounts(int column) const;
    // Where a column first reaches its highest count: what the cursor there reads.
    std::size_t ColumnPeak(int column) const;
    // Where count `index` is drawn across the view.
    int XOf(std::size_t index) const;
    int ColumnAt(int x) const;
    std::size_t LeastSpan() const;
    void SetStretch(std::int64_t first, std::size_t span);
    void Changed();

    // The counts' range drawn, from the bottom of the plot to its top.
    TCountRange DrawnRange() const;
    int RowOf(std::int32_t count, const TCountRange& drawn, const QRect& plot) const;
    void PaintAxes(class QPainter& painter, const QRect& plot, const TCountRange& drawn) const;
    void PaintMoves(QPainter& painter, const QRect& plot, const TCountRange& drawn) const;
    void PaintMarks(QPainter& painter, const QRect& plot, const TCountRange& drawn) const;
    void PaintCursor(QPainter& painter, const QRect& plot) const;

    std::shared_ptr<const TLoadedCourse> course_;
    std::size_t first_ = 0;
    std::size_t span_ = 0;
    std::size_t cursor_ = 0;
    std::optional<int> pointerColumn_;
    std::optional<std::size_t> mark_;  // where a range chosen by keyboard begins
    // A drag under way: where it began, and whether it pans or chooses a range.
    std::optional<QPoint> dragFrom_;
    std::size_t dragFirst_ = 0;
    bool dragChooses_ = false;
    int dragTo_ = 0;
};
