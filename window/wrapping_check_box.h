#pragma once

#include <QCheckBox>

// A check box whose caption wraps within its width: QCheckBox keeps its text on one line.
class TWrappingCheckBox : public QCheckBox {
    // A class name of its own, which screen readers are told of (accessibility.h).
    Q_OBJECT

public:
    using QCheckBox::QCheckBox;

    // Where the caption wraps: right of the indicator.
    QRect CaptionRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    // The whole box, caption included, takes the click.
    bool hitButton(const QPoint& position) const override { return rect().contains(position); }
};
