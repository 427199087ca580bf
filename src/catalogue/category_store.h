#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "catalogue/remove_outcome.h"
#include "store/database.h"

namespace orvane {

// One drug category (table Categories).
struct Category {
    int num = 0;
    QString abbreviation;  // Denom_abr, at most 2 characters
    QString denom;
    int ordre = 0;
    // The row as Find read it: another desk's save since then refuses a correction.
    QByteArray stamp = {};
};

// The drug categories, in the users' own order. Drugs refer to a category by its number
// (Medicaments.cat), so a category in use is never deleted.
class CategoryStore {
public:
    explicit CategoryStore(Database& db) : db_(db) {}

    // Every category in display order (Ordre, then Num for equal orders).
    QList<Category> List();
    std::optional<Category> Find(int num);
    // The Ordre a new category takes: the highest Ordre + 1, or 1 for an empty table.
    int NextOrdre();
    // Adds a category numbered highest Num + 1 (1 for an empty table) and placed last
    // (NextOrdre); returns its Num.
    int Add(const QString& abbreviation, const QString& denom);
    // Renames a category, keeping its place; false when no category has that number. On a
    // server, with the `stamp` Find gave, a category another desk saved or deleted since then
    // is refused with StoreError (Reason::Changed) and nothing is written.
    bool Update(int num, const QString& abbreviation, const QString& denom, const QByteArray& stamp = {});
    // True when at least one drug is filed under the category.
    bool InUse(int num);
    // Deletes a category unless a drug uses it.
    RemoveOutcome Remove(int num);
    // Writes Ordre = 1..n following the numbers' order, in one transaction.
    void WriteOrder(const QList<int>& nums);

private:
    Database& db_;
};

}  // namespace orvane
