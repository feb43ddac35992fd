#include "move_sequence.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <string>

#include "announcement.h"
#include "failure_box.h"
#include "form1.h"
#include "integer_text.h"
#include "move_log.h"
#include "play_game.h"
#include "radio_group.h"
#include "result_texts.h"
#include "stake_table.h"
#include "total.h"
#include "total_file.h"
#include "wait_for_the_folder.h"
#include "wrapping_check_box.h"

namespace {

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// Keeps what a save tells of a file that may not be on disk yet, to be shown once the game is.
void Keep(const TSaved& saved, std::string& notYetOnDisk) {
    if (!saved.notYetOnDisk.empty()) notYetOnDisk = saved.notYetOnDisk;
}

// Plays the game, recording it in the move log when `recording`. A log in place but maybe not
// on disk yet is this game's all the same.
TGameResult PlayRecording(std::int32_t stake, std::int32_t guess, bool recording, TForm1& form,
                          std::string& notYetOnDisk) {
    if (!recording) return PlayGame(stake, guess, nullptr);
    TMoveLog log;
    const TGameResult game = PlayGame(stake, guess, &log);
    const TSaved saved = log.Close();
    form.RecordedLog = saved.file;
    Keep(saved, notYetOnDisk);
    return game;
}

}  // namespace

void MoveSequence(TForm1& form) {
    const std::int32_t stake = StakeOf(form.RadioGroup1->ItemIndex());
    const std::int32_t guess = ToInteger(form.Edit1->text()) == 1 ? 1 : 0;
    std::string notYetOnDisk;
    {
        // From the load to the save, no other copy of the game in this folder can save a total
        // that this game's save would then overwrite. Any failure lets go of it before the
        // message is shown.
        const TWaitForTheFolder lock;
        // A missing total file is made anew holding TotalLost, which must then be 0.
        TotalLost = 0;
        Keep(LoadTotal(), notYetOnDisk);

        const bool recording = form.CheckBox1->isChecked();
        // Recording replaces the last recorded game's log: until this game is recorded in
        // full, there is nothing to export.
        if (recording) form.Button1->setEnabled(false);
        const TGameResult game = PlayRecording(stake, guess, recording, form, notYetOnDisk);
        form.Button1->setEnabled(recording);

        const std::string separator = QLocale().decimalPoint().toStdString();
        form.Label2->SetCaption(Text(OutcomeText(game)));
        form.Label3->SetCaption(Text(PeakText(game, separator)));
        TotalLost = TotalAfterGame(TotalLost, game);
        form.Label5->SetCaption(Text(TotalText(TotalLost)));
        form.Announcement->Announce(form.Label2->Caption() + "\n" + form.Label3->Caption() + "\n" +
                                    form.Label5->Caption());
        // A total in place but maybe not on disk yet is saved as far as the window goes.
        Keep(SaveTotal(), notYetOnDisk);
    }
    form.Edit1->clear();
    form.Edit1->setFocus();
    if (!notYetOnDisk.empty()) ShowFailure(QString::fromStdString(notYetOnDisk));
}
