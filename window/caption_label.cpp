/*
 * Draws a label's lines closer together than its font would set them. CloserLines() decides the
 * spacing for both sizeHint() and paintEvent(), so the measured size and the drawn lines agree;
 * where it gives 0, both leave the work to QLabel.
 */
#include "caption_label.h"

#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

// Times New Roman's line spacing and the height of its ascent, in parts of its size (its
// ascender, descender and line gap: 1825, 443 and 87 units of 2048).
constexpr double kTimesLineSpacing = 1.15;
constexpr double kTimesAscent = 0.891;

}  // namespace

TCaptionLabel::TCaptionLabel(QWidget* parent, TSizing sizing) : QLabel(parent), sizing_(sizing) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFocusPolicy(Qt::NoFocus);
}

void TCaptionLabel::SetCaption(const QString& caption) {
    caption_ = caption;
    // QLabel would draw a lone CR as a space.
    setText(QString(caption).replace(u'\r', u'\n'));
    // Has to follow setText(), since sizeHint() measures text(), not caption_.
    if (sizing_ == TSizing::kToText) resize(sizeHint());
}

int TCaptionLabel::CloserLines() const {
    // pixelSize() is -1 for a font sized in points, which leaves nothing to scale.
    if (wordWrap() || font().pixelSize() <= 0) return 0;
    // At 16 pixels, 18.4 rounds up to 19: a face spacing of 24 gives 19, one of 19 or less gives
    // 0.
    const int times = static_cast<int>(std::ceil(kTimesLineSpacing * font().pixelSize()));
    return times < fontMetrics().lineSpacing() ? times : 0;
}

QSize TCaptionLabel::sizeHint() const {
    const int spacing = CloserLines();
    if (spacing == 0) return QLabel::sizeHint();
    const QStringList lines = text().split(u'\n');
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, fontMetrics().horizontalAdvance(line));
    // An empty text still splits into one line, so the height is never 0.
    return {width, spacing * static_cast<int>(lines.size())};
}

void TCaptionLabel::paintEvent(QPaintEvent* event) {
    const int spacing = CloserLines();
    if (spacing == 0) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    // drawText() takes the baseline, not the top: at 16 pixels the lines' baselines are at 15, 34,
    // 53.
    const int ascent = static_cast<int>(std::ceil(kTimesAscent * font().pixelSize()));
    const QStringList lines = text().split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        painter.drawText(0, ascent + static_cast<int>(i) * spacing, lines[i]);
    }
}
