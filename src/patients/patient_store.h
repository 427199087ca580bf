#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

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

// A selection of whole Patients rows handed to the result list: fixed text with "?"
// placeholders and the values to bind, in order.
struct PatientSelection {
    QString sql;
    QVariantList values;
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

    // The patients of one sex whose name and/or first name start with the typed texts
    // (a blank text is no condition), ordered by name and first name.
    static PatientSelection SearchByName(int sexe, const QString& nom, const QString& prenom);
    // The patients of one sex born on a date given as stored ("yyyy-MM-dd").
    static PatientSelection SearchByBirthDate(int sexe, const QString& isoDate);

    bool HasRows(const PatientSelection& selection);
    // Runs a selection of whole Patients rows and reads at most `limit` of them.
    PatientRows ReadRows(const QString& sql, const QVariantList& values, int limit = kResultLimit);

private:
    Database& db_;
};

}  // namespace orvane
