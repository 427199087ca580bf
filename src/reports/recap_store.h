#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>
#include <optional>

#include "store/database.h"

namespace orvane {

// The consultations of a day or a period, in the recap's order: the keys of every line, read
// at once, and the fee total. The cells of the lines are read page by page (RecapStore::Rows).
struct RecapListing {
    QList<int> nums;         // Ordonnances.Num, in list order
    QList<int> patientNums;  // Num_patient of each line
    double total = 0;        // sum of the fees that are not null

    qint64 Count() const { return nums.size(); }
};

// The cells of one recap line. Null fields of the consultation stay null; the patient's and
// the diagnosis's fields are null when the record no longer exists.
struct RecapRow {
    int num = 0;
    bool patientFound = false;
    QString name;
    QString firstName;
    QVariant sex;
    QVariant age;
    QString diagnosis;  // trimmed denom
    QString date;       // dd/MM/yyyy, empty when null
    QVariant hour;
    QVariant minute;
    QVariant fee;
};

// One printed line as the grid shows it (table Prov).
struct RecapPrintLine {
    int patientNum = 0;  // Num
    double age = 0;      // C1
    QString diagnosis;   // diag
    QString date;        // Date
    double hour = 0;     // rang
    double minute = 0;   // Page
    QString fee;         // Obs
};

// The recap of consultations (table Ordonnances with Patients and Diagno). Changes no
// consultation; writes only the working tables of its print.
class RecapStore {
public:
    explicit RecapStore(Database& db) : db_(db) {}

    // The consultations dated from `first` to `last`, both included, by date then number (for
    // a day: by number). Empty when `last` is before `first`.
    RecapListing List(const QDate& first, const QDate& last);
    // The cells of the consultations `nums`, in the order given; a number not found gives a
    // row with num 0.
    QList<RecapRow> Rows(const QList<int>& nums);
    // The card number N_Carte of a patient; none when the patient no longer exists.
    std::optional<QString> CardOf(int patientNum);

    // Prov holds the lines in order; the header row of Textes the caption (ch4) and the
    // total (ch5).
    void FillPrintList(const QList<RecapPrintLine>& lines, const QString& caption, const QString& total);

private:
    Database& db_;
};

}  // namespace orvane
