/*
 * Paints the check box in two parts, the style's indicator and a word-wrapped caption, whose
 * rectangle also bounds the focus frame.
 */
#include "wrapping_check_box.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include "readable_colors.h"

void TWrappingCheckBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    QStyleOptionButton indicator = option;
    indicator.rect = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, indicator);
    OutlineMarkerOnDark(painter, palette(), indicator.rect, false);

    const QRect caption = CaptionRect();
    painter.drawItemText(caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, palette(),
                         isEnabled(), text(), QPalette::WindowText);
    if (hasFocus()) DrawFocusFrame(painter, palette(), caption);
}

QRect TWrappingCheckBox::CaptionRect() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    // A narrow gap, so that the caption's two lines fit as they were laid out.
    constexpr int kGap = 4;
    // QRect::right() is the last column inside, hence the 1: an indicator 16 wide at 0 ends at 15,
    // and the caption starts at 20. It keeps the full height, in which the text is centred.
    return rect().adjusted(indicator.right() + 1 + kGap, 0, 0, 0);
}
