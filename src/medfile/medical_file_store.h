#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <array>
#include <optional>

#include "patients/patient_store.h"
#include "store/database.h"

namespace orvane {

// One patient's row as the medical file shows it. Texts are as stored (null gives an empty
// text); the dates are "dd/MM/yyyy".
struct PatientFile {
    int num = 0;
    QString carte;
    QString nom;
    QString prenom;
    int sexe = 0;  // as stored: 1 feminine, anything else masculine
    QString naiss;
    QString tel;
    QString adr;
    QString ville;
    QString diagno;
    std::optional<double> numDiagno;
    QString infoA;
    QString epouse;
    std::array<QString, 10> observations;            // C6 .. C15
    std::array<std::optional<QString>, 5> captions;  // TTR1 .. TTR5, none when null
    int flagH = 0;
    QByteArray stamp;  // the row as read (RowStamp)
};

// What the medical file writes back into the patient's row.
struct PatientFileEdit {
    int num = 0;
    int sexe = 0;
    // Typed "dd/mm/yyyy"; written only when it holds a full, valid date, so that a blank
    // box keeps the stored birth date.
    QString naiss;
    QString tel;
    QString adr;
    QString ville;
    QString infoA;
    QString epouse;
    // The chosen entry of the diagnosis list; none keeps diagno and num_diagno as stored.
    std::optional<QString> diagno;
    int numDiagno = 0;
    std::array<QString, 10> observations;
    std::array<QString, 5> captions;
    // The row as the screen loaded it: another desk's save since then refuses this one.
    QByteArray stamp;
};

// A line of the name search's result list.
struct FoundPatient {
    int num = 0;
    QString nom;
    QString prenom;
    QString naiss;  // "dd/MM/yyyy", empty when none
    int sexe = 0;
    QString tel;
    QString ville;
    QString carte;
    int flagH = 0;
};

// The choices of the search by name. Sex and files: -1 for "Ensemble", else 0 or 1.
struct NameSearch {
    QString nom;
    QString prenom;
    int sexe = -1;
    int flagH = -1;
};

// A line of one history grid.
struct HistoryEntry {
    int num = 0;
    QString date;  // "dd/MM/yyyy", empty when none
    QString text;  // the comment, or the number of lines of a prescription
};

enum class HistoryKind {
    Consultations,  // Ordonnances
    Analyses,       // Exams
    Prescriptions,  // Arch_Ordonce
};

// The patient's age as the medical file gives it: the difference of the years only, or an
// empty text when the birth date text does not hold exactly 10 characters once trimmed.
QString AgeByYears(const QString& birthDate, const QDate& today);

// Reads and writes of the medical file on the practice database.
class MedicalFileStore {
public:
    explicit MedicalFileStore(Database& db) : db_(db) {}

    std::optional<PatientFile> FindByNum(int num);
    // The first patient holding that card number, compared exactly.
    std::optional<PatientFile> FindByCard(const QString& card);

    // The search by name: only the conditions chosen; names are prefixes.
    static PatientSearch NameSelection(const NameSearch& search);
    // The patients the search by name finds, by name and first name; none when neither a
    // name nor a first name was typed.
    QList<FoundPatient> ListPatients(const PatientSearch& search);

    // Writes the medical file's part of the patient's row in one transaction. False when
    // the patient no longer exists.
    bool SavePatientFile(const PatientFileEdit& edit);

    // The patient's history of one kind: consultations and analyses by date, archived
    // prescriptions by date then number.
    QList<HistoryEntry> History(HistoryKind kind, int patientNum);
    // Deletes one history entry of the patient; false when it is not there.
    bool DeleteHistoryEntry(HistoryKind kind, int patientNum, int num);

private:
    std::optional<PatientFile> FindOne(const QString& sql, const QVariant& value);

    Database& db_;
};

}  // namespace orvane
