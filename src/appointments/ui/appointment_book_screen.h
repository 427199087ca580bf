#pragma once

#include <QDialog>
#include <QList>

#include "appointments/appointment_store.h"
#include "common/ui/day_period_panel.h"

class QLabel;
class QLineEdit;

namespace orvane {

class DateBox;
class DayPeriodPanel;
class OverlayPanel;
class PictureButton;
class RecordGrid;
class Session;

// `F_RDV`: the appointment book (table RDV). The list is empty until a day or a period is
// chosen ("Filtre"); "Nouveau" adds an appointment without touching the list, which shows it
// at the next choice; "Supprimer" deletes the current one; "Imprimer" prints the list shown
// through "L_RDV.RPT".
class AppointmentBookScreen : public QDialog {
    Q_OBJECT

public:
    AppointmentBookScreen(Session& session, QWidget* parent = nullptr);

    void New();
    void Filter();
    void Delete();
    void Print();
    void Quit();
    void ConfirmNew();
    void CancelNew();
    // Escape: leaves the open panel, or quits.
    void reject() override;

    // The caption of the listing ("/" before any choice).
    QString Caption() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildChoicePanel(QWidget* over, QWidget* buttons);
    void BuildNewPanel(QWidget* over, QWidget* buttons);
    void Choose(const DayPeriodChoice& choice);
    void CancelChoice();
    void ShowAppointments(const QList<Appointment>& appointments);

    Session& session_;
    QLabel* caption_ = nullptr;
    RecordGrid* grid_ = nullptr;

    OverlayPanel* choicePanel_ = nullptr;
    DayPeriodPanel* dayPeriod_ = nullptr;

    OverlayPanel* newPanel_ = nullptr;
    DateBox* date_ = nullptr;
    QLineEdit* hour_ = nullptr;
    QLineEdit* minute_ = nullptr;
    QLineEdit* patient_ = nullptr;
    QLineEdit* obs_ = nullptr;
};

}  // namespace orvane
