#include "caption_label.h"

TCaptionLabel::TCaptionLabel(QWidget* parent, TSizing sizing) : QLabel(parent), sizing_(sizing) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFocusPolicy(Qt::NoFocus);
}

void TCaptionLabel::SetCaption(const QString& caption) {
    caption_ = caption;
    // QLabel would draw a lone CR as a space.
    setText(QString(caption).replace(u'\r', u'\n'));
    if (sizing_ == TSizing::kToText) resize(sizeHint());
}
