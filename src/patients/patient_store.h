#pragma once

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include "common/patient_search.h"
#include "store/database.h"

namespace orvane {

// A patient as the registration screen writes it. Texts are stored trimmed.
struct PatientEntry {
    QString carte;  // N_Carte
    QString nom;
    QString prenom;
    int sexe = 0;  // 0 male, 1 female
    // Birth date as typed ("dd/mm/yyyy"); anything but a full, valid date is stored null.
    QString naiss;
    QString tel;
    QString adr;
    QString ville;
    QString diagno;
    double numDiagno = 0;
    QString infoA;
    QString epouse;
};

// What the database gave the new patient.
struct AddedPatient {
    int num = 0;
    QString carte;
};

// One line of the search result list.
struct PatientRow {
    int num = 0;
    QString carte;  // empty when null
    QString nom;
    QString prenom;
    int sexe = 0;
    QString naiss;  // "dd/MM/yyyy", empty when null
    QString ville;  // empty when null
    int flagH = 0;
};

struct PatientRows {
    QList<PatientRow> rows;
    // True when reading stopped at the row limit.
    bool limitReached = false;
};

// What the patient registry reads and writes in table Patients.
class PatientStore {
public:
    // The result list shows at most this many rows.
    static constexpr int kResultLimit = 16351;

    explicit PatientStore(Database& db) : db_(db) {}

    // The card number proposed for a new patient: the highest Num + 1 as text, "1" when the
    // table is empty.
    QString ProposedCard();
    // Card numbers are compared as texts, exactly as typed (trimmed).
    bool CardExists(const QString& carte);
    // True when a patient has this name and first name, or the two the other way round.
    // Names compare without regard to case or accents.
    bool SameNameExists(const QString& nom, const QString& prenom);
    // Adds the patient in one transaction (Flag_H 0, Num from the counter).
    AddedPatient Add(const PatientEntry& entry);

    // The search of the registration screen by name: the patients of one sex whose name
    // and/or first name start with the typed texts (a blank text is no condition).
    static PatientSearch SearchByName(int sexe, const QString& nom, const QString& prenom);
    // The patients of one sex born on a date given as stored ("yyyy-MM-dd").
    static PatientSearch SearchByBirthDate(int sexe, const QString& isoDate);

    bool HasRows(const PatientSearch& search);
    // Reads at most `limit` of the patients the search finds, by name and first name.
    PatientRows ReadRows(const PatientSearch& search, int limit = kResultLimit);
    // The whole Patients rows the search finds, by name and first name, for a caller that
    // reads its own columns. A search with no condition on names or birth date reads every
    // patient of the chosen sex and files.
    QSqlQuery Select(const PatientSearch& search);

private:
    Database& db_;
};

}  // namespace orvane
