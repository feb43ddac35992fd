#include "radio_group.h"

#include <qdrawutil.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>
#include <cmath>

#include "readable_colors.h"

namespace {

// Left of the caption and of the items, as a group box leaves it.
constexpr int kIndent = 8;
// Between an item's indicator and its caption.
constexpr int kIndicatorGap = 5;
// Kept free above and below an item's ink, so that no two items touch.
constexpr int kInkMargin = 1;
// The etched frame: a shadow line and a light one.
constexpr int kFrameWidth = 2;
// Kept free of the frame's line each side of the caption's ink.
constexpr int kCaptionGap = 2;

// How far the captions' ink reaches above the baseline and below it: digits and Cyrillic
// letters without descenders, in whatever face resolved. Taken from the glyphs' outlines, not
// from the rasterizer's ink, which grows by a row at some scales and under DirectWrite: the
// items' bands are the same on every screen. The ascent is rounded up, so that no row of a
// capital is cut; the round letters' overshoot below the baseline, a fraction of a pixel, is
// rounded to the nearest row, since the band's margin holds it.
TInk InkOf(const QFont& font, const QString& text) {
    QPainterPath outline;
    outline.addText(0, 0, font, text);
    const QRectF ink = outline.boundingRect();
    return {static_cast<int>(std::ceil(-ink.top())), std::max(0, qRound(ink.bottom()))};
}

}  // namespace

TInk TInkOfCaption::Of(const QFont& font, const QString& text) const {
    if (!ink_) ink_ = InkOf(font, text);
    return *ink_;
}

TRadioItem::TRadioItem(const QString& caption, TRadioGroup* group)
    : QRadioButton(caption, group), group_(group) {
    setAutoExclusive(false);  // the group keeps one item selected
}

int TRadioItem::IndicatorSize() const {
    const TInk ink = Ink();
    return std::min(style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, this),
                    ink.above + ink.below);
}

QSize TRadioItem::sizeHint() const {
    const TInk ink = Ink();
    const int textWidth =
        static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(text())));
    return {IndicatorSize() + kIndicatorGap + textWidth + 1,
            ink.above + ink.below + 2 * kInkMargin};
}

void TRadioItem::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The caption's ink sits a margin below the band's top; the indicator is centred on it.
    const TInk ink = Ink();
    const int inkTop = (height() - ink.above - ink.below) / 2;
    const int baseline = inkTop + ink.above;
    const int indicator = IndicatorSize();
    QStyleOptionButton mark = option;
    mark.rect = QRect(0, inkTop + (ink.above + ink.below - indicator) / 2, indicator, indicator);
    painter.drawPrimitive(QStyle::PE_IndicatorRadioButton, mark);
    OutlineMarkerOnDark(painter, palette(), mark.rect, true);

    const int textLeft = indicator + kIndicatorGap;
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(QPoint(textLeft, baseline), text());
    if (hasFocus()) {
        DrawFocusFrame(painter, palette(),
                       QRect(textLeft - 1, 0, sizeHint().width() - textLeft + 1, height()));
    }
}

void TRadioItem::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) ink_.Forget();
    QRadioButton::changeEvent(event);
}

void TRadioItem::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left:
            group_->ChooseByKey(-1);
            break;
        case Qt::Key_Down:
        case Qt::Key_Right:
            group_->ChooseByKey(1);
            break;
        default:
            QRadioButton::keyPressEvent(event);
    }
}

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QWidget(parent), caption_(caption) {
    setAccessibleName(caption);
    for (const QString& text : items) {
        auto* item = new TRadioItem(text, this);
        const int index = static_cast<int>(items_.size());
        connect(item, &QAbstractButton::clicked, this, [this, index] {
            SetItemIndex(index);
            emit clicked();
        });
        items_.push_back(item);
    }
    SetItemIndex(-1);
}

int TRadioGroup::ItemIndex() const {
    const auto selected = std::find_if(items_.begin(), items_.end(),
                                       [](const TRadioItem* item) { return item->isChecked(); });
    return selected == items_.end() ? -1 : static_cast<int>(selected - items_.begin());
}

void TRadioGroup::SetItemIndex(int index) {
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
        items_[i]->setChecked(i == index);
        // Tab stops at the selected item only; the others still take a click.
        items_[i]->setFocusPolicy(i == index ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

void TRadioGroup::ChooseByKey(int step) {
    const int count = static_cast<int>(items_.size());
    const int next = ((std::max(ItemIndex(), 0) + step) % count + count) % count;
    SetItemIndex(next);
    items_[next]->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    // Choosing by keyboard is the keyboard's click.
    emit clicked();
}

int TRadioGroup::CaptionRoom() const { return width() - 2 * kIndent; }

int TRadioGroup::CaptionBaseline() const { return captionInk_.Of(font(), caption_).above; }

int TRadioGroup::FrameTop() const { return CaptionBaseline() - fontMetrics().capHeight() / 2; }

void TRadioGroup::LayOutItems() {
    // The items share what lies between the caption's ink and the frame's bottom line.
    const int top = CaptionBaseline() + captionInk_.Of(font(), caption_).below;
    const int rows = std::max(1, static_cast<int>(items_.size()));
    const int band = (height() - kFrameWidth - top) / rows;
    const int first = height() - kFrameWidth - band * rows;  // the rest goes above the items
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
        items_[i]->setGeometry(kIndent, first + i * band, width() - 2 * kIndent, band);
    }
}

void TRadioGroup::resizeEvent(QResizeEvent*) { LayOutItems(); }

void TRadioGroup::changeEvent(QEvent* event) {
    // The caption's height decides where the items go.
    if (event->type() == QEvent::FontChange) {
        captionInk_.Forget();
        LayOutItems();
    }
    QWidget::changeEvent(event);
}

void TRadioGroup::paintEvent(QPaintEvent*) {
    // Drawn here rather than by the style, whose group box frames leave room for a title above
    // them that this group draws on the frame's line.
    QPainter painter(this);
    qDrawShadeRect(&painter, rect().adjusted(0, FrameTop(), 0, 0), palette(), true, 1);

    // The caption interrupts the frame's top line.
    const QRect ink = fontMetrics().tightBoundingRect(caption_);
    painter.fillRect(
        QRect(kIndent - kCaptionGap, 0, ink.right() + 1 + 2 * kCaptionGap, CaptionBaseline() + 1),
        palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QPoint(kIndent, CaptionBaseline()), caption_);
}

void TRadioGroup::mouseReleaseEvent(QMouseEvent* event) {
    if (rect().contains(event->position().toPoint())) emit clicked();
    QWidget::mouseReleaseEvent(event);
}
