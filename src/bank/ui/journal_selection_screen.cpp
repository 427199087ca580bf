/*
 * A modal dialog that asks for a journal's period and three groups of three choices. The
 * constructor sets the session's DialogResult to Refused before anything else, so every way out
 * other than a successful Confirm leaves a refusal. Confirm checks both dates in a fixed order
 * and, only when all checks pass, records the choices and writes the period into the session
 * (JournalDates as text, JournalBounds as dates) with DialogResult Granted before accepting.
 * reject empties JournalDates, so the next opening proposes today. The caller opens the dialog and
 * then reads DialogResult and JournalBounds from the session.
 */
#include "bank/ui/journal_selection_screen.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/messages.h"
#include "common/ui/date_box.h"
#include "common/ui/focus_chain.h"
#include "common/ui/form_builder.h"
#include "common/ui/picture_button.h"
#include "common/ui/screen_style.h"
#include "shell/screen_names.h"
#include "shell/session.h"

namespace orvane {
namespace {

// Days are typed and remembered as two-digit day, two-digit month and four-digit year, separated
// by slashes.
const QString kDayFirst = QStringLiteral("dd/MM/yyyy");
const QString kWrongDate = QStringLiteral("Date incorrecte");

// A frame of three options one above the other, the last ("Ensemble") chosen.
QGroupBox* OptionFrame(const QString& title, const QString& frameName, const QString& optionName,
                       const QStringList& captions, QRadioButton* (&options)[3], QWidget* parent) {
    // The three buttons are written into the caller's array, so the member array holds them after
    // the call. They are named from optionName and their position, for example "Option2_0" to
    // "Option2_2".
    auto* frame = new QGroupBox(title, parent);
    frame->setObjectName(frameName);
    auto* column = new QVBoxLayout(frame);
    for (int i = 0; i < 3; ++i) {
        options[i] = new QRadioButton(captions.at(i), frame);
        options[i]->setObjectName(QStringLiteral("%1_%2").arg(optionName).arg(i));
        column->addWidget(options[i]);
    }
    options[2]->setChecked(true);
    return frame;
}

// Returns the position of the checked option. If none is checked, 2 ("Ensemble") is returned.
int Chosen(QRadioButton* const (&options)[3]) {
    for (int i = 0; i < 3; ++i)
        if (options[i]->isChecked()) return i;
    return 2;
}

}  // namespace

JournalSelectionScreen::JournalSelectionScreen(Session& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(screens::kJournalSelection);
    setWindowTitle(QStringLiteral(" Filtrer sur . . ."));
    setModal(true);
    // Until OK the answer is "cancelled", however the dialog goes.
    session_.DialogResult = DialogResultCode::Refused;

    QGroupBox* movements = OptionFrame(
        QStringLiteral("Mouvements"), QStringLiteral("Frame_Mouvements"), QStringLiteral("Option1"),
        {QStringLiteral("Récents"), QStringLiteral("Archivés"), QStringLiteral("Ensemble")}, movements_,
        this);
    QGroupBox* notification = OptionFrame(
        QStringLiteral("Notification"), QStringLiteral("Frame_Notification"), QStringLiteral("Option2"),
        {QStringLiteral("Non Notifiés"), QStringLiteral("Mouvem Notifiés"), QStringLiteral("Ensemble")},
        notification_, this);
    QGroupBox* extent =
        OptionFrame(QStringLiteral("Etendue"), QStringLiteral("Frame_Etendue"), QStringLiteral("Option3"),
                    {QStringLiteral("Versem sur Achats"), QStringLiteral("Autres mouvements"),
                     QStringLiteral("Ensemble")},
                    extent_, this);

    auto* period = new QGroupBox(QStringLiteral("Période"), this);
    period->setObjectName(QStringLiteral("Frame_Periode"));
    Messages& messages = *session_.messages;
    // The loop runs over the members' addresses, so from_ and to_ themselves receive the new
    // boxes.
    for (DateBox** box : {&from_, &to_}) {
        *box = new DateBox(messages, period);
        (*box)->SetRefusalMessage(kWrongDate, kTitleAttention, Messages::Icon::Error);
        (*box)->SetKeepFocusOnRefusal(true);
        (*box)->setFixedWidth((*box)->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
    }
    from_->setObjectName(QStringLiteral("Text1_0"));
    to_->setObjectName(QStringLiteral("Text1_1"));
    auto* ok = MakePictureButton(QStringLiteral("Image1_0"), QStringLiteral("validate"), QStringLiteral("OK"),
                                 period);
    auto* cancel = MakePictureButton(QStringLiteral("Image1_1"), QStringLiteral("cancel"),
                                     QStringLiteral("Annuler"), period);
    ok->setToolTip(QStringLiteral("OK (Entrée)"));
    cancel->setToolTip(QStringLiteral("Annuler (Échap)"));
    connect(ok, &PictureButton::clicked, this, &JournalSelectionScreen::Confirm);
    // Cancel goes through the overridden reject, so it also empties the remembered dates.
    connect(cancel, &PictureButton::clicked, this, &JournalSelectionScreen::reject);

    auto* periodLayout = new QVBoxLayout(period);
    for (auto [caption, box] :
         {std::pair{QStringLiteral(" Du"), from_}, std::pair{QStringLiteral(" Au"), to_}}) {
        QHBoxLayout* row = CaptionRow(caption, box, 30);
        row->addStretch(1);
        periodLayout->addLayout(row);
    }
    periodLayout->addStretch(1);
    periodLayout->addLayout(ButtonRow({ok, cancel}));

    auto* layout = new QGridLayout(this);
    layout->addWidget(movements, 0, 0);
    layout->addWidget(notification, 1, 0);
    layout->addWidget(extent, 2, 0);
    layout->addWidget(period, 0, 1, 3, 1);
    // The dialog keeps the size its layout asks for and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Enter in " Du" goes to " Au" (not while a date is half typed); Enter in " Au" is OK.
    auto* keys = new FocusChain({from_, to_}, this);
    keys->SetEnterAction(to_, [this] { Confirm(); });

    // Each box proposes its remembered date or, if that is empty, today. A remembered " Du" with
    // an empty " Au" puts today in " Au" only.
    const QString today = QDate::currentDate().toString(kDayFirst);
    const QString first = session_.JournalDates.first.trimmed();
    const QString last = session_.JournalDates.last.trimmed();
    from_->setText(first.isEmpty() ? today : first);
    to_->setText(last.isEmpty() ? today : last);
    from_->setFocus(Qt::OtherFocusReason);
    from_->selectAll();
    PrepareScreen(this);
}

// CheckDate handles the refusal itself, so on failure only the caret is moved back here. A day it
// accepts is then parsed; if the text still does not read as a day, "Date incorrecte" is shown
// here.
QDate JournalSelectionScreen::CheckedDay(DateBox* box) {
    // Enter and the OK picture do not leave the box, so its own check on leaving has not run:
    // a day that does not exist is refused here as it would be there.
    if (!box->CheckDate()) {
        box->setFocus(Qt::OtherFocusReason);
        return {};
    }
    const QDate day = QDate::fromString(box->text().trimmed(), kDayFirst);
    if (!day.isValid()) {
        session_.messages->Inform(kWrongDate, Messages::Icon::Error, kTitleAttention);
        box->setFocus(Qt::OtherFocusReason);
    }
    return day;
}

JournalChoices JournalSelectionScreen::ChosenOptions() const {
    return {Chosen(movements_), Chosen(notification_), Chosen(extent_)};
}

// The checks run in order: both boxes complete, then " Du" a real day, then " Au" a real day, then
// " Au" not before " Du". The first check that fails tells the user, puts the caret back in the
// box concerned and returns without accepting.
void JournalSelectionScreen::Confirm() {
    Messages& messages = *session_.messages;
    for (DateBox* box : {from_, to_}) {
        // A box with fewer than ten characters after trimming is incomplete, and " Du" is checked
        // before " Au".
        if (box->text().trimmed().size() < 10) {
            messages.Inform(QStringLiteral("Saisie incomplète"), Messages::Icon::Error, kTitleAttention);
            box->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    const QDate first = CheckedDay(from_);
    if (!first.isValid()) return;
    const QDate last = CheckedDay(to_);
    if (!last.isValid()) return;
    // The same day in both boxes is accepted, since daysTo is then 0.
    if (first.daysTo(last) < 0) {
        messages.Inform(QStringLiteral("Dates inversées"), Messages::Icon::Error, kTitleAttention);
        to_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The choices are recorded only here, so RecordedChoices stays empty after a cancel.
    recorded_ = ChosenOptions();
    session_.JournalDates = {from_->text().trimmed(), to_->text().trimmed()};
    session_.JournalBounds = {first, last};
    // Granted is set before accept, so the caller reads it once the dialog has closed.
    session_.DialogResult = DialogResultCode::Granted;
    QDialog::accept();
}

void JournalSelectionScreen::reject() {
    // With JournalDates emptied, the next opening proposes today in both boxes.
    session_.JournalDates = {};
    session_.DialogResult = DialogResultCode::Refused;
    QDialog::reject();
}

}  // namespace orvane
