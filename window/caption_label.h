#pragma once

#include <QLabel>
#include <QString>

// A text label whose caption may hold lone CRs, the game's line breaks: each is shown as a
// line break, and Caption() gives the caption back exactly as it was set. A label that sizes
// itself fits its text after every change.
//
// Its lines are as far apart as Times New Roman sets them, which the window's rows are laid out
// for, or closer where the face's own are closer: a face that keeps room for high accents sets
// its lines far wider apart (Nimbus Roman half its size again), and the results would no longer
// fit under one another. A label that wraps its words keeps the face's own line spacing.
class TCaptionLabel : public QLabel {
public:
    enum class TSizing { kFixed, kToText };

    TCaptionLabel(QWidget* parent, TSizing sizing);

    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // How far apart its lines are set where the face's own spacing is wider, or 0.
    int CloserLines() const;

    QString caption_;
    TSizing sizing_;
};
