/*
 * Shows the appointment book as a modal dialog: a grid of appointments, a day-or-period choice
 * panel that loads it, and a new-appointment panel, both panels laid over the grid. A choice reads
 * the book through AppointmentStore and fills the grid, with each appointment's Num kept as its
 * row's record number so that Delete removes the right one. Saving a new appointment writes it to
 * the book but leaves the grid unchanged. Print copies the grid as shown into the print tables and
 * prints it through the template L_RDV.RPT. The two panels exclude each other: each opening
 * command returns while the other is visible, and Escape closes whichever is open before closing
 * the dialog.
 */
#include "appointments/ui/appointment_book_screen.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "appointments/appointment_store.h"
#include "common/document_header.h"
#include "common/guarded_action.h"
#include "common/messages.h"
#include "common/report_printing.h"
#include "common/ui/date_box.h"
#include "common/ui/focus_chain.h"
#include "common/ui/form_builder.h"
#include "common/ui/overlay_panel.h"
#include "common/ui/picture_button.h"
#include "common/ui/record_grid.h"
#include "common/ui/screen_style.h"
#include "shell/screen_names.h"
#include "shell/session.h"

namespace orvane {
namespace {

const QString kListTemplate = QStringLiteral("L_RDV.RPT");
const QString kTitle = QStringLiteral("Liste des rendez vous");
constexpr int kTextLength = 25;

// Grid columns: N°, day name, date, hour, minutes, patient, observation.
enum Column { kOrdinal, kDayName, kDate, kHour, kMinute, kPatient, kObs };

// Hours and minutes of 0, as stored when none was typed, show as an empty cell rather than 0.
QString NumberCell(int value) { return value > 0 ? QString::number(value) : QString(); }

}  // namespace

AppointmentBookScreen::AppointmentBookScreen(Session& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(screens::kAppointments);
    setWindowTitle(QStringLiteral("  "));
    setModal(true);
    PrepareScreen(this);

    auto* title = TitlePanel(kTitle, this);
    caption_ = PanelTitle(QStringLiteral("/"), this, QStringLiteral("Label_Selection"));

    QWidget* buttonArea =
        CommandFrame(this, {{QStringLiteral("plus"), QStringLiteral("Nouveau"), [this] { New(); }},
                            {QStringLiteral("search"), QStringLiteral("Filtre"), [this] { Filter(); }},
                            {QStringLiteral("trash"), QStringLiteral("Supprimer"), [this] { Delete(); }},
                            {QStringLiteral("print"), QStringLiteral("Imprimer"), [this] { Print(); }},
                            {QStringLiteral("exit"), QStringLiteral("Quitter"), [this] { Quit(); }}});

    grid_ = new RecordGrid(this);
    grid_->setObjectName(QStringLiteral("Grid1"));
    // The ordinals are cells of their own: a deletion does not renumber the other rows.
    grid_->SetColumns({QStringLiteral("N°"), QStringLiteral("Date"), QString(), QStringLiteral("Heure"),
                       QStringLiteral("Min"), QStringLiteral("Patient"), QStringLiteral("Observation")},
                      {480, 1520, 1200, 700, 700, 2510, 2110}, false);
    // The day name column carries the Date heading and the date column none, so both sit under one
    // heading.
    grid_->SetCentred({kOrdinal, kDayName, kDate, kHour, kMinute});
    // Kept disabled while empty: ShowAppointments and Delete enable it only when it has rows.
    grid_->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(caption_);
    layout->addWidget(buttonArea);
    layout->addWidget(grid_, 1);

    BuildChoicePanel(grid_, buttonArea);
    BuildNewPanel(grid_, buttonArea);

    // The window is as wide as all the columns together plus 60 pixels.
    int width = 0;
    for (int column = 0; column < grid_->Model()->columnCount(); ++column)
        width += grid_->columnWidth(column);
    resize(width + 60, 560);

    // The choice panel starts on today's date; the grid stays empty until a day or period is
    // chosen.
    dayPeriod_->Reset(QDate::currentDate());
}

void AppointmentBookScreen::BuildChoicePanel(QWidget* over, QWidget* buttons) {
    choicePanel_ = new OverlayPanel(over, this);
    choicePanel_->setObjectName(QStringLiteral("Frame_Choix"));
    choicePanel_->SetFillCovered(false);
    choicePanel_->AddCovered(buttons);
    dayPeriod_ = new DayPeriodPanel(*session_.messages, choicePanel_);
    auto* layout = new QVBoxLayout(choicePanel_);
    layout->addWidget(dayPeriod_);
    // Choose returns at once unless this panel is visible.
    connect(dayPeriod_, &DayPeriodPanel::chosen, this, &AppointmentBookScreen::Choose);
    connect(dayPeriod_, &DayPeriodPanel::cancelled, this, &AppointmentBookScreen::CancelChoice);
    choicePanel_->hide();
}

void AppointmentBookScreen::BuildNewPanel(QWidget* over, QWidget* buttons) {
    newPanel_ = new OverlayPanel(over, this);
    newPanel_->setObjectName(QStringLiteral("Frame_Nouveau"));
    newPanel_->SetFillCovered(false);
    newPanel_->AddCovered(buttons);

    date_ = new DateBox(*session_.messages, newPanel_);
    date_->setObjectName(QStringLiteral("Text1_0"));
    date_->SetRefusalMessage(QStringLiteral("Date incorrecte"));
    hour_ = MakeBox(FilteredBox::Kind::Digits, QStringLiteral("Text1_1"), 3, newPanel_);
    minute_ = MakeBox(FilteredBox::Kind::Digits, QStringLiteral("Text1_2"), 3, newPanel_);
    patient_ = MakeBox(QStringLiteral("Text1_3"), kTextLength, newPanel_, 240);
    obs_ = MakeBox(QStringLiteral("Text1_4"), kTextLength, newPanel_, 240);
    // The date, hour and minute boxes share one width, measured on a sample date with one spare
    // digit, plus 12 pixels.
    const int shortWidth = date_->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12;
    for (QLineEdit* box : {static_cast<QLineEdit*>(date_), hour_, minute_}) box->setFixedWidth(shortWidth);

    auto* form = new QGridLayout;
    const auto addRow = [&](int row, const QString& caption, QLineEdit* box) {
        auto* label = new QLabel(caption, newPanel_);
        // The buddy lets the label's shortcut move the focus to its box.
        label->setBuddy(box);
        form->addWidget(label, row, 0);
        form->addWidget(box, row, 1, Qt::AlignLeft);
    };
    addRow(0, QStringLiteral("Date"), date_);
    addRow(1, QStringLiteral("Heure"), hour_);
    addRow(2, QStringLiteral("Minutes"), minute_);
    addRow(3, QStringLiteral("Patient"), patient_);
    addRow(4, QStringLiteral("Observ."), obs_);

    auto* confirm = MakePictureButton(QStringLiteral("Image3_0"), QStringLiteral("validate"),
                                      QStringLiteral("Valider"), newPanel_);
    auto* cancel = MakePictureButton(QStringLiteral("Image3_1"), QStringLiteral("cancel"),
                                     QStringLiteral("Annuler"), newPanel_);
    connect(confirm, &PictureButton::clicked, this, &AppointmentBookScreen::ConfirmNew);
    connect(cancel, &PictureButton::clicked, this, &AppointmentBookScreen::CancelNew);

    auto* layout = new QVBoxLayout(newPanel_);
    layout->addWidget(PanelTitle(QStringLiteral("Nouveau rendez vous"), newPanel_));
    layout->addLayout(form);
    layout->addLayout(ButtonRow({confirm, cancel}));

    // Enter moves to the next box and saves from the observation; the arrows move between boxes.
    auto* chain = new FocusChain({date_, hour_, minute_, patient_, obs_}, newPanel_);
    // Enter in the observation box saves, as the Valider picture does; ConfirmNew checks every box
    // itself.
    chain->SetEnterAction(obs_, [this] { ConfirmNew(); });
    newPanel_->hide();
}

QString AppointmentBookScreen::Caption() const { return caption_->text(); }

void AppointmentBookScreen::ShowAppointments(const QList<Appointment>& appointments) {
    QList<QStringList> rows;
    QList<int> nums;
    for (const Appointment& a : appointments) {
        // The N° cell is the position in this list, from 1 up, not the appointment's Num, which
        // goes to the grid as the row's record number instead. DayNames is indexed by the 1 to 7
        // day number, Sunday first.
        rows.append({QString::number(rows.size() + 1),
                     session_.DayNames.at(static_cast<size_t>(SundayFirstWeekDay(a.date))),
                     ChoiceDateText(a.date), NumberCell(a.hour), NumberCell(a.minute), a.patient.trimmed(),
                     a.obs.trimmed()});
        nums.append(a.num);
    }
    grid_->SetRows(rows, nums);
    // An empty result disables the grid; otherwise the first row becomes current.
    grid_->setEnabled(!rows.isEmpty());
    if (!rows.isEmpty()) grid_->SetCurrentRow(0);
}

void AppointmentBookScreen::Choose(const DayPeriodChoice& choice) {
    // A chosen signal arriving while the panel is hidden does nothing.
    if (!choicePanel_->isVisible()) return;
    QList<Appointment> appointments;
    // A failed read returns here, leaving the grid, the caption and the open panel as they were.
    if (!GuardedAction(*session_.messages, [&] {
            appointments = AppointmentStore(*session_.PracticeDB).List(choice.first, choice.last);
        }))
        return;
    if (appointments.isEmpty()) {
        // The list shown stays as it was.
        session_.messages->Inform(choice.period ? QStringLiteral("Aucun rendez vous durant cette période")
                                                : QStringLiteral("Aucun rendez vous durant cette journée"),
                                  Messages::Icon::Error, kTitleOrvane);
        return;
    }
    // Hidden first: the panel gives the grid back the state it had when the panel was shown.
    choicePanel_->hide();
    ShowAppointments(appointments);
    const QString first = ChoiceDateText(choice.first);
    // A period reads as Du, two blanks, the first date, au and the last date; a single day reads
    // as Journée du, the day name, two blanks and the date.
    caption_->setText(
        choice.period ? QStringLiteral("Du  ") + first + QStringLiteral(" au ") + ChoiceDateText(choice.last)
                      : QStringLiteral("Journée du ") +
                            session_.DayNames.at(static_cast<size_t>(SundayFirstWeekDay(choice.first))) +
                            QStringLiteral("  ") + first);
    grid_->setFocus();
}

void AppointmentBookScreen::CancelChoice() {
    choicePanel_->hide();
    grid_->setFocus();
}

void AppointmentBookScreen::Filter() {
    // The choice panel does not open over the new-appointment panel.
    if (newPanel_->isVisible()) return;
    choicePanel_->show();
    choicePanel_->raise();
    dayPeriod_->FocusFirstBox();
}

void AppointmentBookScreen::New() {
    // The new-appointment panel does not open over the choice panel.
    if (choicePanel_->isVisible()) return;
    // The boxes keep what was typed last time.
    newPanel_->show();
    newPanel_->raise();
    date_->setFocus(Qt::OtherFocusReason);
}

void AppointmentBookScreen::ConfirmNew() {
    // Also reached by Enter in the observation box; nothing happens once the panel is hidden.
    if (!newPanel_->isVisible()) return;
    // The confirm picture does not take the focus: a date still being typed, or one that does
    // not exist, has not been checked on leaving its box and is checked (and emptied) here.
    if (!date_->CheckDate()) {
        date_->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString dateText = date_->text().trimmed();
    const QDate date = QDate::fromString(dateText, QStringLiteral("dd/MM/yyyy"));
    // The length check refuses any text that is not exactly ten characters, so only the full
    // dd/mm/yyyy form passes.
    if (dateText.size() != 10 || !date.isValid()) {
        session_.messages->Inform(QStringLiteral("Date incorrecte"), Messages::Icon::Error, kTitleAttention);
        date_->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (patient_->text().trimmed().isEmpty()) {
        session_.messages->Inform(QStringLiteral("Nom du patient omis"), Messages::Icon::Error,
                                  kTitleAttention);
        patient_->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (obs_->text().trimmed().isEmpty()) {
        session_.messages->Inform(QStringLiteral("Observation omise"), Messages::Icon::Error,
                                  kTitleAttention);
        obs_->setFocus(Qt::OtherFocusReason);
        return;
    }
    NewAppointment appointment;
    appointment.date = date;
    // The boxes take digits only; an empty box gives 0, which the grid later shows as a blank
    // cell.
    appointment.hour = hour_->text().trimmed().toInt();
    appointment.minute = minute_->text().trimmed().toInt();
    // Patient and observation go untrimmed here; Add trims them before writing.
    appointment.patient = patient_->text();
    appointment.obs = obs_->text();
    if (!GuardedAction(*session_.messages, [&] { AppointmentStore(*session_.PracticeDB).Add(appointment); }))
        return;
    session_.messages->Inform(QStringLiteral("RDV sauvegardé avec succès"), Messages::Icon::Information,
                              kTitleOrvane);
    // The grid is not reloaded, so the new appointment appears only after the next choice that
    // covers its date.
    newPanel_->hide();
    grid_->setFocus();
}

void AppointmentBookScreen::CancelNew() {
    newPanel_->hide();
    grid_->setFocus();
}

void AppointmentBookScreen::Delete() {
    const int row = grid_->CurrentRow();
    // Nothing to delete on an empty grid or without a current row.
    if (grid_->RowCount() == 0 || row < 0) return;
    // The ordinal shown, as the number-to-text conversion writes it, with its leading blank.
    if (!session_.messages->Ask(
            QStringLiteral("Confirmer supression de la ligne N° ") + u' ' + grid_->CellText(row, kOrdinal),
            kTitleConfirmation, Messages::Icon::Question))
        return;
    bool found = false;
    // The record number is the Num that ShowAppointments stored for this row.
    if (!GuardedAction(*session_.messages,
                       [&] { found = AppointmentStore(*session_.PracticeDB).Remove(grid_->RecordNum(row)); }))
        return;
    // When no appointment had that Num, the grid row is kept and only an error is shown.
    if (!found) {
        session_.messages->Inform(QStringLiteral("Enregistrement introuvable"), Messages::Icon::Error,
                                  kTitleAttention);
        return;
    }
    // After a deletion the first row becomes current, not the neighbour of the removed row.
    grid_->RemoveRow(row);
    if (grid_->RowCount() == 0)
        grid_->setEnabled(false);
    else
        grid_->SetCurrentRow(0);
    session_.messages->Inform(QStringLiteral("Ligne supprimée avec succès"), Messages::Icon::Information,
                              kTitleInformation);
}

void AppointmentBookScreen::Print() {
    // Nothing is printed while the grid is empty.
    if (grid_->RowCount() == 0) return;
    // The list as shown, top to bottom.
    QList<AppointmentPrintLine> lines;
    for (int row = 0; row < grid_->RowCount(); ++row) {
        AppointmentPrintLine line;
        line.dayName = grid_->CellText(row, kDayName);
        line.date = grid_->CellText(row, kDate);
        // Blank hour and minute cells convert to 0.
        line.hour = grid_->CellText(row, kHour).toDouble();
        line.minute = grid_->CellText(row, kMinute).toDouble();
        line.patient = grid_->CellText(row, kPatient);
        line.obs = grid_->CellText(row, kObs);
        lines.append(line);
    }
    // The closure below captures copies of the lines, the identity texts and the caption rather
    // than the screen, so it reads nothing from the screen when it runs.
    const IdentityTexts identity = session_.PracticeIdentityTexts;
    const QString caption = caption_->text();
    PrintJob job;
    job.templateName = kListTemplate;
    // Fills whichever Database the print job hands it: the header texts first, then Prov and the
    // title and caption in Textes.
    job.fill = [lines, identity, caption](Database& db) {
        SaveHeaderTexts(db, identity);
        AppointmentStore(db).FillPrintList(lines, kTitle, caption);
    };
    PrintThroughTemplate(session_.PracticePrintContext(), job);
}

void AppointmentBookScreen::Quit() { accept(); }

// Escape closes the new-appointment panel first, then the choice panel, and only the dialog when
// neither is open.
void AppointmentBookScreen::reject() {
    if (newPanel_->isVisible())
        CancelNew();
    else if (choicePanel_->isVisible())
        CancelChoice();
    else
        Quit();
}

// The focus goes to the grid each time the dialog is shown, after the base class has handled the
// event.
void AppointmentBookScreen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    grid_->setFocus();
}

}  // namespace orvane
