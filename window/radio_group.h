#pragma once

#include <QRadioButton>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <vector>

class TRadioGroup;

// How far a caption's ink reaches above its baseline and below it.
struct TInk {
    int above;
    int below;
};

// The ink of a fixed caption, kept until its widget's font changes: layout and painting ask for
// it often, and each asking would outline the glyphs anew.
class TInkOfCaption {
public:
    TInk Of(const QFont& font, const QString& text) const;
    // For a change of font.
    void Forget() { ink_.reset(); }

private:
    mutable std::optional<TInk> ink_;
};

// One item of a TRadioGroup, drawn compactly: a small indicator and the caption, both whole
// within the item's band, which is as high as the caption's ink and a pixel above and below.
class TRadioItem : public QRadioButton {
    // A class name of its own, which screen readers are told of (accessibility.h).
    Q_OBJECT

public:
    TRadioItem(const QString& caption, TRadioGroup* group);

    // What the item needs, and no more: the group gives every item at least this much.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    // The width of the marker, at the item's left.
    int IndicatorSize() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A click always selects: a selected item stays selected.
    void nextCheckState() override { setChecked(true); }
    // The whole band takes the click, caption included.
    bool hitButton(const QPoint& position) const override { return rect().contains(position); }
    void changeEvent(QEvent* event) override;

private:
    TInk Ink() const { return ink_.Of(font(), text()); }

    TRadioGroup* group_;
    TInkOfCaption ink_;
};

// A framed group of radio items in one column with its caption on the frame's top line, as
// the game's stake list is laid out: items share the height below the caption evenly. One item
// is selected at a time (or none). Tab lands on the selected item, and the arrow keys move the
// selection within the group, as in any radio group. A click anywhere on the group, caption
// and empty space included, and a choice by the arrow keys are reported as clicked().
class TRadioGroup : public QWidget {
    Q_OBJECT

public:
    TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent);

    const QString& Caption() const { return caption_; }
    // How wide the caption may be: it keeps as far from the right edge as from the left.
    int CaptionRoom() const;
    const std::vector<TRadioItem*>& Items() const { return items_; }
    // The selected item, -1 when none is.
    int ItemIndex() const;
    void SetItemIndex(int index);
    // Selects the item `step` places on from the selected one, round the end, focuses it, and
    // reports clicked(), as a click on it would.
    void ChooseByKey(int step);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Where the caption's ink starts and the frame's top line runs.
    int CaptionBaseline() const;
    int FrameTop() const;
    void LayOutItems();

    QString caption_;
    TInkOfCaption captionInk_;
    std::vector<TRadioItem*> items_;
};
