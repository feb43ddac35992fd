#pragma once

#include <QWidget>
#include <optional>

#include "caption_label.h"
#include "file_identity.h"

class QLineEdit;
class QPushButton;
class TAnnouncement;
class TRadioGroup;
class TWrappingCheckBox;

// The game's one window. Its controls are public, as the move sequence works on them.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    TForm1();

    TCaptionLabel* Label1;         // the prompt
    QLineEdit* Edit1;              // the digit box
    TCaptionLabel* Label2;         // the outcome
    TCaptionLabel* Label3;         // the peak
    TCaptionLabel* Label4;         // the rules
    TRadioGroup* RadioGroup1;      // the stake
    TWrappingCheckBox* CheckBox1;  // the recording switch
    TCaptionLabel* Label5;         // the running total
    QPushButton* Button1;          // the export
    TAnnouncement* Announcement;   // what a screen reader hears when a game ends

    // The move log of the last game recorded here, while Button1 may export it.
    std::optional<TFileIdentity> RecordedLog;

    // Runs the key filter on a character typed into Edit1; false swallows it.
    bool Edit1KeyPress(char16_t key);
    void FormActivate();
    void Button1Click();
    void RadioGroup1Click();
    void CheckBox1Click();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetUpWindow();
    void SetUpLabels();
    void SetUpEdit1();
    void SetUpRadioGroup1();
    void SetUpCheckBox1();
    void SetUpButton1();
    void SetUpTabOrder();

    bool activated_ = false;
};

// The one window, for the handlers.
extern TForm1* Form1;
