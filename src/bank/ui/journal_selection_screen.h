#pragma once

#include <QDate>
#include <QDialog>
#include <optional>

class QRadioButton;

namespace orvane {

class DateBox;
class Session;

// The three choices recorded with a journal's period, each the position (0, 1 or 2) of the
// option chosen in its frame; 2 is "Ensemble" in all three.
struct JournalChoices {
    int movements = 2;     // "Récents", "Archivés", "Ensemble"
    int notification = 2;  // "Non Notifiés", "Mouvem Notifiés", "Ensemble"
    int extent = 2;        // "Versem sur Achats", "Autres mouvements", "Ensemble"
};

// `f_jrnl2`: the period of a journal of the ledger, " Du" to " Au" (both days included),
// with three groups of choices recorded beside it. It proposes the period remembered in
// the session (JournalDates), or today. OK checks the two dates (both complete, both real
// days, " Au" not before " Du") and hands the period back in JournalDates and JournalBounds
// with DialogResult 1; cancel, Escape and the close box empty JournalDates and give 8.
class JournalSelectionScreen : public QDialog {
    Q_OBJECT

public:
    JournalSelectionScreen(Session& session, QWidget* parent = nullptr);

    void Confirm();
    // The choices as OK recorded them; nothing before OK.
    std::optional<JournalChoices> RecordedChoices() const { return recorded_; }

    // Cancel: the picture, Escape and the close box.
    void reject() override;

private:
    // The day in the box, after the first checks of OK have passed for both boxes; an
    // invalid date after telling the user and putting the caret back in the box.
    QDate CheckedDay(DateBox* box);
    JournalChoices ChosenOptions() const;

    Session& session_;
    QRadioButton* movements_[3] = {};
    QRadioButton* notification_[3] = {};
    QRadioButton* extent_[3] = {};
    DateBox* from_ = nullptr;  // " Du"
    DateBox* to_ = nullptr;    // " Au"
    std::optional<JournalChoices> recorded_;
};

}  // namespace orvane
