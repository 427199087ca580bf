#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "store/database.h"

namespace orvane {

// A drug as the edit panel reads and writes it (table Medicaments).
struct Drug {
    int num = 0;
    QString denom;
    QString posologie;
    int cat = 0;
    int presnt = 0;
    QString comment;  // empty when none is stored: a null comment or "*"
    int ordre = 0;
    // The row as Find read it: another desk's save since then refuses a correction.
    QByteArray stamp = {};
};

// One line of the drug list: the drug with the abbreviation of its category and the name of
// its presentation (empty when the number matches no row).
struct DrugLine {
    int num = 0;
    QString catAbbr;
    QString denom;
    QString presentation;
    QString posologie;
};

// A category or a presentation as the drop-down lists offer it.
struct CatalogueEntry {
    int num = 0;
    QString abbr;  // categories only
    QString denom;
};

// What the filter panel narrows the list to. No category or presentation sets no condition
// on that field.
struct DrugFilter {
    QString denomination;  // the beginning of the denomination, as typed
    std::optional<int> category;
    std::optional<int> presentation;
    bool alphabetical = true;  // by denomination, else in the manual order
};

// The drug catalogue (table Medicaments) as the drug list screen keeps it, with the
// categories and presentations it is read against.
class DrugStore {
public:
    explicit DrugStore(Database& db) : db_(db) {}

    // Categories and presentations in their manual order.
    QList<CatalogueEntry> Categories();
    QList<CatalogueEntry> Presentations();

    // The highest drug number, 0 for an empty catalogue.
    int HighestNum();

    // The number of every drug, in the manual order.
    QList<int> ManualOrder();
    // The numbers of the drugs the filter keeps, by denomination or in the manual order.
    QList<int> Nums(const DrugFilter& filter);
    // The lines of the drugs numbered `nums`, in that order (a page of the list); a number
    // that matches no drug gives a line numbered 0.
    QList<DrugLine> Lines(const QList<int>& nums);

    std::optional<Drug> Find(int num);
    // Adds a drug numbered `num`, or higher when that number is already taken; returns the
    // number given. The denomination, posology and comment are stored trimmed, an empty
    // comment as "*".
    int Add(const Drug& drug, int num);
    // Rewrites the drug numbered drug.num; false when there is no such drug. On a server, with
    // the `stamp` Find gave, a drug another desk saved or deleted since then is refused with
    // StoreError (Reason::Changed) and nothing is written.
    bool Update(const Drug& drug, const QByteArray& stamp = {});
    // False when there is no such drug.
    bool Remove(int num);
    // Ordre = 1..n following the numbers' order, in one transaction.
    void WriteOrder(const QList<int>& nums);

    // The working table of the printed list: Prov holds the numbers in order (Num, and rang
    // = position from 1).
    void FillPrintList(const QList<int>& nums);

private:
    Database& db_;
};

// The order of the whole catalogue once the drugs of a list take the list's order: the listed
// drugs fill, in the list's order, the places they held in `catalogue` (the drug numbers in
// the manual order), then places after the last for drugs `catalogue` does not hold (saved
// since it was read); the other drugs keep their places.
QList<int> PlaceListed(const QList<int>& catalogue, const QList<int>& listed);

}  // namespace orvane
