#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "store/database.h"

namespace orvane {

// One appointment of the book (table RDV). The patient is free text, not a patient record.
struct Appointment {
    int num = 0;
    QDate date;
    int weekDay = 0;  // JJ: 1 Sunday .. 7 Saturday
    int hour = 0;     // HH, 0 when none was typed
    int minute = 0;   // MN, 0 when none was typed
    QString patient;
    QString obs;
};

// What the new-appointment panel hands over; the date must be a valid day.
struct NewAppointment {
    QDate date;
    int hour = 0;
    int minute = 0;
    QString patient;
    QString obs;
};

// One line of the printed list as the screen shows it (table Prov).
struct AppointmentPrintLine {
    QString dayName;    // Jour
    QString date;       // Date, "dd/mm/yyyy" as shown
    double hour = 0;    // C1
    double minute = 0;  // C2
    QString patient;
    QString obs;
};

// The day of the week as the book stores it: 1 for Sunday to 7 for Saturday.
int SundayFirstWeekDay(const QDate& date);

// The appointment book (table RDV).
class AppointmentStore {
public:
    explicit AppointmentStore(Database& db) : db_(db) {}

    // The appointments from `first` to `last`, both included, by date, hour and minutes
    // (number last, so that equal times keep the order they were written in). Empty when
    // `last` is before `first`.
    QList<Appointment> List(const QDate& first, const QDate& last);
    // Adds an appointment numbered highest Num + 1 (1 in an empty book), with its day of the
    // week, the patient and observation trimmed; returns its number. Throws StoreError for a
    // date that is not a valid day, so that no appointment is ever written without its day.
    int Add(const NewAppointment& appointment);
    // False when no appointment has that number.
    bool Remove(int num);

    // The working tables of the printed list: Prov holds the lines in order, and the header
    // row of Textes the title (ch4) and the caption of the listing (ch5).
    void FillPrintList(const QList<AppointmentPrintLine>& lines, const QString& title,
                       const QString& caption);

private:
    Database& db_;
};

}  // namespace orvane
