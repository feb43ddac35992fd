/*
 * Shows a stretch of the course, span_ counts from first_ on, and lets keys, wheel and mouse move
 * it. Zooming, panning and resizing end in SetStretch(), which keeps the stretch inside the course
 * and the cursor inside the stretch, then has Changed() renew the readout and schedule a paint.
 * ColumnCounts() is the one rule for which counts a column shows; ColumnOf(), the readout, the
 * mouse and the painting follow it. Before Show() and after Clear() there is no course, and an
 * empty background is painted.
 */
#include "course_view.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <vector>

#include "course_texts.h"
#include "round_ticks.h"

namespace {

constexpr int kGap = 8;             // between the plot and the texts around it
constexpr int kTick = 4;            // a tick's length
constexpr int kMarkRadius = 4;      // the peak's mark
// Sets the limit of zooming in, through LeastSpan().
constexpr int kColumnsACount = 20;  // at the closest zoom, a count takes this many columns
// The peak's mark, in a red that reads on light and dark backgrounds alike.
const QColor kPeakColor(0xd0, 0x20, 0x20);

// The palette's colour for `role`, or its text's where it has none: Qt for Windows makes the
// link and highlight colours from the accent colour in the registry, and where there is none
// (under wine, say) leaves them unset, which a pen draws black, unseen on a dark background.
QColor ColorOr(const QPalette& palette, QPalette::ColorRole role) {
    // An unset colour is an invalid QColor, which is what isValid() tells apart from a real black.
    const QColor color = palette.color(role);
    return color.isValid() ? color : palette.color(QPalette::Text);
}

}  // namespace

TCourseView::TCourseView(QWidget* parent) : QWidget(parent) {
    // Lets the view take the keyboard by Tab and by click; keyPressEvent() depends on it.
    setFocusPolicy(Qt::StrongFocus);
    // Moves arrive with no button held too, which the readout under the pointer needs.
    setMouseTracking(true);
    // Qt then leaves the old pixels in place, so paintEvent() has to fill the whole view before
    // anything else.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(320, 200);
    setAccessibleName("Ход игры");
}

void TCourseView::Show(std::shared_ptr<const TLoadedCourse> course) {
    course_ = std::move(course);
    first_ = 0;
    span_ = course_->Size();
    // The cursor starts on the peak, so with no pointer over the plot the first readout tells of
    // it.
    cursor_ = course_->PeakAt();
    mark_.reset();
    setAccessibleDescription(DescriptionText(*course_));
    Changed();
}

void TCourseView::Clear() {
    // The pointer's column, the mark and a drag refer to the course and go with it.
    // mouseReleaseEvent() tests dragFrom_ alone, so a drag left here would make it work without a
    // course.
    course_.reset();
    pointerColumn_.reset();
    mark_.reset();
    dragFrom_.reset();
    update();
}

QRect TCourseView::PlotArea() const {
    const QFontMetrics metrics = fontMetrics();
    // Room on the left for the widest count there is, the peak's.
    const int labels = course_ ? metrics.horizontalAdvance(NumberText(course_->Peak())) : 0;
    const int left = labels + kTick + kGap;
    const int top = metrics.height() + kGap;
    const int bottom = metrics.height() + kTick + kGap;
    return rect().adjusted(left, top, -2 * kGap, -bottom);
}

// Integer bounds make each column begin where the one before ends: 10 counts over 4 columns fall
// as 0-1, 2-4, 5-6 and 7-9. With fewer counts than columns, neighbours share a count, as a column
// holds at least one. The products are taken in 64 bits, since 10,000,000 counts times 1800
// columns overflow 32.
std::pair<std::size_t, std::size_t> TCourseView::ColumnCounts(int column) const {
    const auto width = static_cast<std::uint64_t>(std::max(1, PlotArea().width()));
    const auto at = static_cast<std::uint64_t>(column);
    const std::size_t begin = first_ + static_cast<std::size_t>(at * span_ / width);
    const std::size_t end = first_ + static_cast<std::size_t>((at + 1) * span_ / width);
    return {begin, std::max(end, begin + 1)};
}

// Gives the leftmost column that shows the count, -1 for one before the stretch, and the last
// column for one beyond it.
int TCourseView::ColumnOf(std::size_t index) const {
    const int width = PlotArea().width();
    if (index < first_ || span_ == 0) return -1;
    // The proportion is a first guess that the loops below correct by ColumnCounts(). With 10
    // counts over 4 columns, count 2 is guessed in column 0, which ends before it, and moves on to
    // 1.
    int column = static_cast<int>((index - first_) * static_cast<std::uint64_t>(width) / span_);
    column = std::min(column, width - 1);
    while (column > 0 && ColumnCounts(column - 1).second > index) --column;
    while (column < width - 1 && ColumnCounts(column).second <= index) ++column;
    return column;
}

// Index of the column's highest count, the earliest where several are equal. The pyramid gives the
// height and the search finds its place, so only the column's own counts are scanned.
std::size_t TCourseView::ColumnPeak(int column) const {
    auto [begin, end] = ColumnCounts(column);
    // A column's least of one count may reach past the last one; the two bounds are pulled back so
    // that one count remains.
    end = std::min(end, course_->Size());
    begin = std::min(begin, end - 1);
    const std::span<const std::int32_t> counts = course_->Counts().subspan(begin, end - begin);
    const std::int32_t high = course_->Pyramid().Range(begin, end).high;
    return begin +
           static_cast<std::size_t>(std::find(counts.begin(), counts.end(), high) - counts.begin());
}

int TCourseView::XOf(std::size_t index) const {
    const QRect plot = PlotArea();
    // With a count or more to a column, marks must stand on the very column PaintMoves() draws the
    // count in.
    if (span_ >= static_cast<std::size_t>(plot.width())) return plot.left() + ColumnOf(index);
    // The middle of the columns the count takes, for one beyond the stretch too.
    const double place = (static_cast<double>(index) - static_cast<double>(first_) + 0.5) /
                         static_cast<double>(span_);
    // Of 10 counts over 200 pixels, the fourth has its middle at 3.5 / 10, pixel 70. The one
    // before the stretch gets -10, which is why this rounds down and not towards 0.
    return plot.left() + static_cast<int>(std::floor(place * plot.width()));
}

int TCourseView::ColumnAt(int x) const {
    const QRect plot = PlotArea();
    // Places beside the plot count as its nearest edge column, so a drag that ends in the margins
    // still gives a valid one.
    return std::clamp(x - plot.left(), 0, plot.width() - 1);
}

QString TCourseView::Readout() const {
    if (!course_) return {};
    // Over the plot the pointer wins over the cursor, and its column is told by the highest count
    // in it.
    const std::size_t at = pointerColumn_ ? ColumnPeak(*pointerColumn_) : cursor_;
    return ReadoutText(*course_, at);
}

std::size_t TCourseView::LeastSpan() const {
    // A plot 1800 columns wide shows no fewer than 90 counts. A shorter course is shown whole,
    // which also keeps the bounds of the clamp in SetStretch() in order.
    const auto least = static_cast<std::size_t>(std::max(2, PlotArea().width() / kColumnsACount));
    return std::min(course_->Size(), least);
}

// `first` is signed so that callers may ask for a start before the course; it is brought back to
// 0.
void TCourseView::SetStretch(std::int64_t first, std::size_t span) {
    span_ = std::clamp(span, LeastSpan(), course_->Size());
    // Depends on the span already clamped: a span of 100 in 1000 counts can start at 900 at the
    // latest.
    const auto last = static_cast<std::int64_t>(course_->Size() - span_);
    first_ = static_cast<std::size_t>(std::clamp<std::int64_t>(first, 0, last));
    // A cursor left outside goes to the peak of the edge column it left by. ColumnPeak() reads
    // first_ and span_, so both must be set by now.
    if (cursor_ < first_ || cursor_ >= End())
        cursor_ = ColumnPeak(cursor_ < first_ ? 0 : PlotArea().width() - 1);
    Changed();
}

void TCourseView::Changed() {
    const QString readout = Readout();
    setAccessibleName("Ход игры, " + readout);
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
    update();
    emit ReadoutChanged(readout);
}

void TCourseView::ShowWholeGame() {
    if (course_) SetStretch(0, course_->Size());
}

void TCourseView::Zoom(double factor, std::size_t anchor) {
    if (!course_) return;
    // A factor above 1 shows fewer counts. The result is clamped while still a double, so that an
    // extreme factor cannot give a value the integer type does not hold.
    const double span = std::round(static_cast<double>(span_) / factor);
    const auto newSpan = static_cast<std::size_t>(
        std::clamp(span, static_cast<double>(LeastSpan()), static_cast<double>(course_->Size())));
    // The anchor keeps its place across the plot.
    const double place = static_cast<double>(anchor - std::min(anchor, first_)) / span_;
    // With 400 counts from 100 and the anchor at 200, the place is 0.25; at factor 2 the 200
    // counts start at 150, again a quarter before the anchor. An anchor before the stretch counts
    // as its left edge.
    SetStretch(static_cast<std::int64_t>(std::llround(anchor - place * newSpan)), newSpan);
}

void TCourseView::Pan(double columns) {
    if (!course_) return;
    // Columns become counts at the present zoom: 10 columns of 1800 are 50 counts of 9000.
    const double counts = columns * static_cast<double>(span_) / PlotArea().width();
    SetStretch(static_cast<std::int64_t>(first_) + std::llround(counts), span_);
}

void TCourseView::MoveCursor(int columns) {
    if (!course_) return;
    const int width = PlotArea().width();
    const int column = ColumnOf(cursor_) + columns;
    // A step past an edge first pans by what it overshoots. This has to come before the cursor is
    // set, as ColumnPeak() reads the stretch after the pan.
    if (column < 0 || column >= width) {
        Pan(column < 0 ? column : column - (width - 1));
    }
    cursor_ = ColumnPeak(std::clamp(column, 0, width - 1));
    Changed();
}

void TCourseView::ZoomTo(std::size_t begin, std::size_t end) {
    if (!course_ || end <= begin) return;
    // A stretch too short to show is widened about its middle: counts 100 up to 110 with a least
    // span of 90 become 60 up to 150.
    const std::size_t span = std::max(end - begin, LeastSpan());
    const std::size_t middle = begin + (end - begin) / 2;
    SetStretch(static_cast<std::int64_t>(middle) - static_cast<std::int64_t>(span / 2), span);
}

void TCourseView::keyPressEvent(QKeyEvent* event) {
    // Keys not used here go to QWidget, which leaves them for the parent to handle.
    if (!course_) return QWidget::keyPressEvent(event);
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const int width = PlotArea().width();
    switch (event->key()) {
        case Qt::Key_Left:
            return shift ? Pan(-width / 10.0) : MoveCursor(-1);
        case Qt::Key_Right:
            return shift ? Pan(width / 10.0) : MoveCursor(1);
        case Qt::Key_PageUp:
            return Pan(-width);
        case Qt::Key_PageDown:
            return Pan(width);
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            return Zoom(2, cursor_);
        case Qt::Key_Minus:
            return Zoom(0.5, cursor_);
        case Qt::Key_Home:
            return ShowWholeGame();
        case Qt::Key_Space:
            // The mark is one end of a stretch and the cursor the other, until Enter zooms to it
            // or Escape drops it.
            mark_ = cursor_;
            return update();
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The ends may be in either order and both are included: a mark at 500 and a cursor at
            // 300 give 300 up to 501, whose end is exclusive.
            if (mark_) ZoomTo(std::min(*mark_, cursor_), std::max(*mark_, cursor_) + 1);
            mark_.reset();
            return update();
        case Qt::Key_Escape:
            mark_.reset();
            return update();
        default:
            return QWidget::keyPressEvent(event);
    }
}

void TCourseView::wheelEvent(QWheelEvent* event) {
    if (!course_) return;
    // Qt counts 120 to a usual wheel notch. Finer wheels send parts of it, and the power scales
    // with them: two halves zoom as much as one whole, and a notch back undoes a notch forth.
    const double notches = event->angleDelta().y() / 120.0;
    const int column = ColumnAt(static_cast<int>(event->position().x()));
    Zoom(std::pow(1.25, notches), ColumnCounts(column).first);
}

// The left button drags the moves along; the right one, or the left with Shift, chooses a
// stretch to zoom to.
void TCourseView::mousePressEvent(QMouseEvent* event) {
    if (!course_) return;
    dragFrom_ = event->position().toPoint();
    // The drag is measured from the stretch at the press, so the rounding of single mouse moves
    // does not add up.
    dragFirst_ = first_;
    dragChooses_ = event->button() == Qt::RightButton || (event->modifiers() & Qt::ShiftModifier);
    // Starts at the press, so that a click without a move has a length of 0.
    dragTo_ = dragFrom_->x();
}

void TCourseView::mouseMoveEvent(QMouseEvent* event) {
    if (!course_) return;
    const int x = static_cast<int>(event->position().x());
    // Outside the plot there is no pointer column, and the readout falls back to the cursor.
    pointerColumn_ = PlotArea().contains(event->position().toPoint())
                         ? std::optional<int>(ColumnAt(x))
                         : std::nullopt;
    if (dragFrom_ && dragChooses_) {
        dragTo_ = x;
    } else if (dragFrom_) {
        // Start less present place, so the moves follow the hand: 100 pixels to the right is -100
        // columns, towards earlier moves.
        const double columns = dragFrom_->x() - x;
        const double counts = columns * static_cast<double>(span_) / PlotArea().width();
        // SetStretch() calls Changed() itself, hence the return.
        return SetStretch(static_cast<std::int64_t>(dragFirst_) + std::llround(counts), span_);
    }
    Changed();
}

void TCourseView::mouseReleaseEvent(QMouseEvent*) {
    if (!dragFrom_) return;
    // A movement of up to 2 pixels is taken as a click and does not zoom.
    const bool chose = dragChooses_ && std::abs(dragTo_ - dragFrom_->x()) > 2;
    const int from = ColumnAt(std::min(dragFrom_->x(), dragTo_));
    const int to = ColumnAt(std::max(dragFrom_->x(), dragTo_));
    dragFrom_.reset();
    // Runs from the first count of the left column to the end of the right one, so both edge
    // columns are included.
    if (chose) return ZoomTo(ColumnCounts(from).first, ColumnCounts(to).second);
    update();
}

void TCourseView::leaveEvent(QEvent*) {
    pointerColumn_.reset();
    if (course_) Changed();
}

void TCourseView::resizeEvent(QResizeEvent*) {
    // The least span grows with the plot's width, so the same stretch has to be fitted again.
    if (course_) SetStretch(static_cast<std::int64_t>(first_), span_);
}

TCountRange TCourseView::DrawnRange() const {
    TCountRange range = course_->Pyramid().Range(first_, End());
    // From one round tick to another, at least one coin apart.
    const std::int64_t step = RoundStep(range.high - range.low, 6);
    // Divided as doubles, because floor and ceil need the fraction: with a step of 20, counts from
    // 13 to 87 are drawn from 0 to 100.
    const auto low = static_cast<std::int32_t>(std::floor(double(range.low) / step) * step);
    auto high = static_cast<std::int32_t>(std::ceil(double(range.high) / step) * step);
    // Where all counts shown are equal and on a tick, the range would have no height and RowOf()
    // would divide by 0.
    if (high == low) high = static_cast<std::int32_t>(low + step);
    return {low, high};
}

int TCourseView::RowOf(std::int32_t count, const TCountRange& drawn, const QRect& plot) const {
    // Rows grow downwards, so the lowest count drawn is on the bottom row and the highest on the
    // top one. In a plot of 401 rows drawn from 0 to 100, a count of 25 lies 100 rows above the
    // bottom.
    const double share = double(count - drawn.low) / double(drawn.high - drawn.low);
    return plot.bottom() - static_cast<int>(std::lround(share * (plot.height() - 1)));
}

void TCourseView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    if (!course_) return;
    const QRect plot = PlotArea();
    // Columns and rows are divided by the plot's size, so one with next to no room gets the
    // background alone.
    if (plot.width() < 2 || plot.height() < 2) return;
    // Worked out once and handed to the axes, moves and marks, so that they agree on the row of a
    // count.
    const TCountRange drawn = DrawnRange();
    PaintAxes(painter, plot, drawn);
    // The cursor under the moves, which it would hide in its column.
    PaintCursor(painter, plot);
    PaintMoves(painter, plot, drawn);
    PaintMarks(painter, plot, drawn);
}

void TCourseView::PaintAxes(QPainter& painter, const QRect& plot, const TCountRange& drawn) const {
    const QFontMetrics metrics = fontMetrics();
    QColor grid = palette().color(QPalette::Text);
    grid.setAlpha(40);
    for (const std::int64_t count : RoundTicks(drawn.low, drawn.high, 6)) {
        const int row = RowOf(static_cast<std::int32_t>(count), drawn, plot);
        painter.setPen(grid);
        painter.drawLine(plot.left(), row, plot.right(), row);
        painter.setPen(palette().color(QPalette::Text));
        painter.drawLine(plot.left() - kTick, row, plot.left(), row);
        // The box ends just left of the tick and is centred on its row.
        const QRect label(0, row - metrics.height() / 2, plot.left() - kTick - 2, metrics.height());
        painter.drawText(label, Qt::AlignRight | Qt::AlignVCenter, NumberText(count));
    }
    // Moves count from 1: count i is move i + 1.
    const int labelWidth = metrics.horizontalAdvance(NumberText(std::int64_t(End()))) + 2 * kGap;
    // The widest number in the stretch plus its gaps sets how many labels are asked for: at 90
    // pixels each, a plot of 1800 asks for 20.
    const int most = std::max(2, plot.width() / labelWidth);
    for (const std::int64_t move :
         RoundTicks(std::int64_t(first_) + 1, std::int64_t(End()), most)) {
        const int x = XOf(static_cast<std::size_t>(move - 1));
        painter.drawLine(x, plot.bottom(), x, plot.bottom() + kTick);
        // Kept inside the view, the last one too.
        const int left = std::clamp(x - labelWidth / 2, 0, std::max(0, width() - labelWidth));
        const QRect label(left, plot.bottom() + kTick, labelWidth, metrics.height());
        painter.drawText(label, Qt::AlignHCenter | Qt::AlignTop, NumberText(move));
    }
    // Lies one pixel outside the plot on all sides, so the frame hides none of the moves.
    painter.drawRect(plot.adjusted(-1, -1, 0, 0));
}

// Each column from the lowest to the highest count of its moves, and of the move before them,
// so that the line goes on unbroken from one column to the next. Closer than a move a column, a
// line from each move's count to the next's.
void TCourseView::PaintMoves(QPainter& painter, const QRect& plot, const TCountRange& drawn) const {
    painter.setPen(QPen(ColorOr(palette(), QPalette::Link), 0));
    const std::span<const std::int32_t> counts = course_->Counts();
    if (span_ < static_cast<std::size_t>(plot.width())) {
        std::vector<QPoint> points;
        // One count more on each side, where there is one, so that the line runs on to the plot's
        // edges and does not stop at the outer counts.
        const std::size_t end = std::min(End() + 1, counts.size());
        for (std::size_t at = first_ > 0 ? first_ - 1 : 0; at < end; ++at) {
            points.emplace_back(XOf(at), RowOf(counts[at], drawn, plot));
        }
        painter.save();
        // Cuts off what those outer points draw beyond the plot. The clip is undone at once, as
        // marks and labels may reach outside.
        painter.setClipRect(plot);
        painter.drawPolyline(points.data(), static_cast<int>(points.size()));
        painter.restore();
        return;
    }
    // One upright line a column, so the drawing grows with the plot's width and not with the moves
    // shown.
    std::vector<QLine> lines;
    lines.reserve(static_cast<std::size_t>(plot.width()));
    for (int column = 0; column < plot.width(); ++column) {
        auto [begin, end] = ColumnCounts(column);
        if (begin >= counts.size()) break;
        end = std::min(end, counts.size());
        // If a column holds 5 to 8 and the count before it is 12, its line runs from 5 to 12 and
        // meets its neighbour's.
        const TCountRange range = course_->Pyramid().Range(begin > 0 ? begin - 1 : 0, end);
        const int x = plot.left() + column;
        lines.emplace_back(x, RowOf(range.high, drawn, plot), x, RowOf(range.low, drawn, plot));
    }
    painter.drawLines(lines.data(), static_cast<int>(lines.size()));
}

void TCourseView::PaintMarks(QPainter& painter, const QRect& plot, const TCountRange& drawn) const {
    const QFontMetrics metrics = fontMetrics();
    painter.setPen(palette().color(QPalette::Text));
    const std::int32_t stake = course_->Stake();
    // The drawn range follows the counts shown, so in a close stretch the stake may lie outside
    // it.
    if (stake >= drawn.low && stake <= drawn.high) {
        const int row = RowOf(stake, drawn, plot);
        painter.setPen(QPen(palette().color(QPalette::Text), 0, Qt::DashLine));
        painter.drawLine(plot.left(), row, plot.right(), row);
        painter.drawText(plot.left() + kGap, row - 2, StakeText(*course_));
    }
    // A text beside the point it tells of, kept inside the view, on the background's colour so
    // that the moves under it do not hide it.
    const auto label = [&](const QPoint& point, const QString& text, bool above) {
        const int width = metrics.horizontalAdvance(text);
        // The inner max() keeps the clamp's bounds in order where the text is wider than the view.
        const int x = std::clamp(point.x() - width / 2, 0, std::max(0, this->width() - width));
        const int y =
            above ? point.y() - kMarkRadius - 3 : point.y() + kMarkRadius + metrics.ascent() + 3;
        // The baseline keeps room for the letters' full height above it and their tails below,
        // inside the view.
        const int baseline = std::clamp(y, metrics.ascent(), height() - metrics.descent());
        QColor background = palette().color(QPalette::Base);
        background.setAlpha(220);
        painter.fillRect(QRect(x - 2, baseline - metrics.ascent(), width + 4, metrics.height()),
                         background);
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(x, baseline, text);
    };
    const std::size_t last = course_->Size() - 1;
    if (last >= first_ && last < End()) {
        const QPoint end(XOf(last), RowOf(course_->Counts()[last], drawn, plot));
        painter.fillRect(end.x() - 2, end.y() - 2, 5, 5, palette().color(QPalette::Text));
        // label() centres its text, so moving the point left by half the width makes the text end
        // at the last move. It stands above the point after a ruin and below it otherwise.
        label(end - QPoint(metrics.horizontalAdvance(EndMarkText(*course_)) / 2, 0),
              EndMarkText(*course_), course_->Ruined());
    }
    const std::size_t peak = course_->PeakAt();
    if (peak >= first_ && peak < End()) {
        const QPoint point(XOf(peak), RowOf(course_->Peak(), drawn, plot));
        label(point, PeakMarkText(*course_), true);
        // Set after label(), which leaves the painter with the text's pen.
        painter.setPen(QPen(kPeakColor, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(point, kMarkRadius, kMarkRadius);
    }
}

void TCourseView::PaintCursor(QPainter& painter, const QRect& plot) const {
    QColor highlight = ColorOr(palette(), QPalette::Highlight);
    // While a stretch is being chosen, it is shaded from the press to the pointer.
    if (dragFrom_ && dragChooses_) {
        highlight.setAlpha(60);
        const int from = std::min(dragFrom_->x(), dragTo_);
        const int to = std::max(dragFrom_->x(), dragTo_);
        painter.fillRect(QRect(QPoint(from, plot.top()), QPoint(to, plot.bottom())), highlight);
        // The same colour draws the cursor's line further down, which has to be opaque again.
        highlight.setAlpha(255);
    }
    const int cursor = XOf(cursor_);
    // The shading from mark to cursor is left out while the mark is outside the stretch.
    if (mark_ && *mark_ >= first_ && *mark_ < End()) {
        const int mark = XOf(*mark_);
        highlight.setAlpha(60);
        painter.fillRect(QRect(QPoint(std::min(mark, cursor), plot.top()),
                               QPoint(std::max(mark, cursor), plot.bottom())),
                         highlight);
        highlight.setAlpha(255);
    }
    // Solid while the view has the keyboard, dotted while it does not.
    painter.setPen(QPen(highlight, 0, hasFocus() ? Qt::SolidLine : Qt::DotLine));
    painter.drawLine(cursor, plot.top(), cursor, plot.bottom());
    if (pointerColumn_) {
        painter.setPen(QPen(palette().color(QPalette::Text), 0, Qt::DotLine));
        painter.drawLine(plot.left() + *pointerColumn_, plot.top(), plot.left() + *pointerColumn_,
                         plot.bottom());
    }
}
