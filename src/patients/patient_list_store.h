#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "store/database.h"

namespace orvane {

// The choices of the patient list's filter panel.
struct PatientListFilter {
    enum class Sex { Any, Male, Female };
    enum class Archive { Any, Current, Archived };
    enum class Order { Alphabetical, Card, Age };

    Sex sex = Sex::Any;
    Archive archive = Archive::Current;
    Order order = Order::Alphabetical;

    // The list as it opens: current files, by name.
    static PatientListFilter Opening() { return {}; }
    // Every patient, archived or not, by name.
    static PatientListFilter Everyone() { return {Sex::Any, Archive::Any, Order::Alphabetical}; }

    // The selection formula the print of this list carries: "{Patients.Sexe} = 1 and
    // {Patients.Flag_H} = 0", empty when every patient is kept.
    QString SelectionFormula() const;

    bool operator==(const PatientListFilter&) const = default;
};

// One line of the patient list, as stored (dates "dd/MM/yyyy", empty for null texts).
struct PatientListRow {
    int num = 0;
    QString nom;
    QString prenom;
    int sexe = 0;
    QString naiss;
    QString tel;
    QString ville;
    QString diagno;
    QString carte;
    int flagH = 0;
};

// The fields the correction panel shows and saves. Name, first name, card number and
// diagnosis number are shown, never written.
struct PatientCorrection {
    int num = 0;
    QString carte;
    QString nom;
    QString prenom;
    QString epouse;
    QString naiss;  // "dd/mm/yyyy"; anything else is stored null
    QString tel;
    QString adr;
    QString ville;
    QString diagno;
    QString infoA;
    int sexe = 0;
    int flagH = 0;
    // The row as read; another desk's save since then refuses the correction.
    QByteArray stamp;
};

// What the patient list reads and writes.
class PatientListStore {
public:
    explicit PatientListStore(Database& db) : db_(db) {}

    // The Num of the patients the filter keeps, in the list's order. Card numbers made of
    // digits only come first in numeric order, then the others as texts.
    QList<int> Keys(const PatientListFilter& filter);
    // The statement Keys runs for a filter, with its values (the checks that every filter
    // reads its order from an index look at its plan).
    struct Statement {
        QString sql;
        QVariantList values;
    };
    Statement KeysStatement(const PatientListFilter& filter) const;
    // The rows of these patients, in the order given; a patient no longer stored gives a row
    // with num 0.
    QList<PatientListRow> Rows(const QList<int>& nums);
    bool HasCurrentPatients();
    // The names of the initial-diagnosis list in alphabetical order, for the chooser.
    QStringList DiagnosisNames();

    std::optional<PatientCorrection> Find(int num);
    // Writes the correction in one transaction; false when the patient is gone.
    bool Correct(const PatientCorrection& correction);
    // Deletes the patient with the patient's consultations and analyses documents, all or
    // nothing; archived prescriptions, memos and appointments stay. False when the patient
    // was already gone (the history is deleted all the same).
    bool Delete(int num);

    // The working table of the print: the listed patients in their order (Prov.rang).
    void FillPrintList(const QList<int>& nums);

private:
    Database& db_;
};

}  // namespace orvane
