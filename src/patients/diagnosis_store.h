#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "store/database.h"

namespace orvane {

// One entry of the initial-diagnosis list (table Diagno).
struct Diagnosis {
    int num = 0;
    QString denom;
    int ordre = 0;
    QByteArray stamp = {};  // the row as read (Find): another desk's save since refuses a rename
};

// The initial diagnoses offered when a patient is registered or corrected and when a
// consultation is recorded. The first entry in Ordre order is fixed by the screens.
class DiagnosisStore {
public:
    explicit DiagnosisStore(Database& db) : db_(db) {}

    // Every entry in display order (Ordre, then Num for equal orders).
    QList<Diagnosis> List();
    // The Ordre a new entry takes: the last entry's Ordre + 1, or 1 for an empty table.
    int NextOrdre();
    // Adds an entry numbered highest Num + 1 (1 for an empty table); returns its Num.
    int Add(const QString& denom, int ordre);
    // The entry as it now stands, with its stamp, when a screen opens it for modification;
    // none when there is no such entry.
    std::optional<Diagnosis> Find(int num);
    // Renames an entry; false when no entry has that number. On a server, an entry another
    // desk saved since `stamp` was taken is refused with StoreError (Reason::Changed).
    bool Rename(int num, const QString& denom, const QByteArray& stamp = {});
    // Deletes an entry; false when no entry has that number. Patients keep their copy.
    bool Remove(int num);
    // Writes Ordre = 1..n following the numbers' order, in one transaction.
    void WriteOrder(const QList<int>& nums);

private:
    Database& db_;
};

}  // namespace orvane
