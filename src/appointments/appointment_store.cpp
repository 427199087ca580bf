/*
 * Reads and writes the appointment book table RDV, and fills the Prov and Textes working tables of
 * the printed list, all through the Database reference given at construction. Add, Remove and
 * FillPrintList each open a Transaction and call Commit only after all their statements have run;
 * List reads without one.
 */
#include "appointments/appointment_store.h"

#include <QSqlQuery>

#include "store/store_error.h"

namespace orvane {

// Qt numbers Monday 1 to Sunday 7; % 7 turns Sunday into 0 and + 1 shifts every day up, so Sunday
// 7 gives 1, Monday 1 gives 2 and Saturday 6 gives 7.
int SundayFirstWeekDay(const QDate& date) { return date.dayOfWeek() % 7 + 1; }

QList<Appointment> AppointmentStore::List(const QDate& first, const QDate& last) {
    QList<Appointment> list;
    // ISO dates compare as texts; a row without a date is never in a day or a period.
    QSqlQuery q = db_.Exec(
        QStringLiteral(
            "SELECT Num, Date, JJ, HH, MN, Patient, Obs FROM RDV "
            "WHERE Date >= ? AND Date <= ? ORDER BY Date NULLS FIRST, HH NULLS FIRST, MN NULLS FIRST, Num"),
        {first.toString(Qt::ISODate), last.toString(Qt::ISODate)});
    while (q.next()) {
        Appointment a;
        a.num = q.value(0).toInt();
        // Only the first ten characters are read, so a stored value with a time after the ISO day
        // still gives its date; an empty one gives an invalid QDate.
        a.date = QDate::fromString(q.value(1).toString().left(10), Qt::ISODate);
        a.weekDay = q.value(2).toInt();
        // A NULL hour or minute reads as 0, the same as one never typed.
        a.hour = q.value(3).toInt();
        a.minute = q.value(4).toInt();
        a.patient = q.value(5).toString();
        a.obs = q.value(6).toString();
        list.append(a);
    }
    return list;
}

int AppointmentStore::Add(const NewAppointment& appointment) {
    if (!appointment.date.isValid()) throw StoreError(-1, QStringLiteral("Date incorrecte"));
    Transaction transaction(db_);
    // The number is taken inside the transaction, before the insert that uses it.
    const int num = NextNumber(db_, QStringLiteral("RDV"));
    db_.Exec(
        QStringLiteral("INSERT INTO RDV (Num, Date, JJ, HH, MN, Patient, Obs) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {num, appointment.date.toString(Qt::ISODate), SundayFirstWeekDay(appointment.date), appointment.hour,
         appointment.minute, appointment.patient.trimmed(), appointment.obs.trimmed()});
    transaction.Commit();
    return num;
}

bool AppointmentStore::Remove(int num) {
    Transaction transaction(db_);
    const QSqlQuery q = db_.Exec(QStringLiteral("DELETE FROM RDV WHERE Num = ?"), {num});
    // Read from the delete's own result: no row affected means no appointment had that number.
    const bool found = q.numRowsAffected() > 0;
    transaction.Commit();
    return found;
}

void AppointmentStore::FillPrintList(const QList<AppointmentPrintLine>& lines, const QString& title,
                                     const QString& caption) {
    Transaction transaction(db_);
    // Prov is emptied first, so it ends up holding only these lines, in the order given.
    db_.Exec(QStringLiteral("DELETE FROM Prov"));
    for (const AppointmentPrintLine& line : lines)
        db_.Exec(
            QStringLiteral("INSERT INTO Prov (Jour, Date, C1, C2, Patient, Obs) VALUES (?, ?, ?, ?, ?, ?)"),
            {line.dayName.trimmed(), line.date.trimmed(), line.hour, line.minute, line.patient.trimmed(),
             line.obs.trimmed()});
    // The UPDATE below needs a row to change, so an empty Textes gets one blank row first.
    if (!db_.HasRows(QStringLiteral("SELECT 1 FROM Textes")))
        db_.Exec(QStringLiteral("INSERT INTO Textes (ch1) VALUES (NULL)"));
    // Only the row with the lowest rowid is updated, so a Textes with several rows gets the title
    // and caption in one of them.
    db_.Exec(
        QStringLiteral("UPDATE Textes SET ch4 = ?, ch5 = ? WHERE rowid = (SELECT MIN(rowid) FROM Textes)"),
        {title, caption.trimmed()});
    transaction.Commit();
}

}  // namespace orvane
