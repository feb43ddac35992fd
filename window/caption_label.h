#pragma once

#include <QLabel>
#include <QString>

// A text label whose caption may hold lone CRs, the game's line breaks: each is shown as a
// line break, and Caption() gives the caption back exactly as it was set. A label that sizes
// itself fits its text after every change.
class TCaptionLabel : public QLabel {
public:
    enum class TSizing { kFixed, kToText };

    TCaptionLabel(QWidget* parent, TSizing sizing);

    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption);

private:
    QString caption_;
    TSizing sizing_;
};
