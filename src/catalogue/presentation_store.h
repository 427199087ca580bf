#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "catalogue/remove_outcome.h"
#include "store/database.h"

namespace orvane {

// One drug presentation (table Presentation).
struct Presentation {
    int num = 0;
    QString denom;
    int ordre = 0;
    // The row as Find read it: another desk's save since then refuses a correction.
    QByteArray stamp = {};
};

// The drug presentations, in the users' own order. Drugs refer to a presentation by its
// number (Medicaments.Presnt), so a presentation in use is never deleted.
class PresentationStore {
public:
    explicit PresentationStore(Database& db) : db_(db) {}

    // Every presentation in display order (Ordre, then Num for equal orders).
    QList<Presentation> List();
    std::optional<Presentation> Find(int num);
    // The Ordre a new presentation takes: the highest Ordre + 1, or 1 for an empty table.
    int NextOrdre();
    // Adds a presentation numbered highest Num + 1 (1 for an empty table) and placed last
    // (NextOrdre); returns its Num.
    int Add(const QString& denom);
    // Renames a presentation, keeping its place; false when no presentation has that number. On
    // a server, with the `stamp` Find gave, a presentation another desk saved or deleted since
    // then is refused with StoreError (Reason::Changed) and nothing is written.
    bool Update(int num, const QString& denom, const QByteArray& stamp = {});
    // True when at least one drug has the presentation.
    bool InUse(int num);
    // Deletes a presentation unless a drug uses it.
    RemoveOutcome Remove(int num);
    // Writes Ordre = 1..n following the numbers' order, in one transaction.
    void WriteOrder(const QList<int>& nums);

private:
    Database& db_;
};

}  // namespace orvane
