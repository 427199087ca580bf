#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>

#include "store/database.h"

namespace orvane {

// One row of a patient's memo table, as the tab shows it.
struct Memo {
    int num = 0;
    QString date;                   // "dd/mm/yyyy", empty when not stored
    std::array<QString, 5> values;  // the five measurements, empty when not stored
    // The row as listed (RowStamp): the panel corrects the memo as the grid shows it, and
    // another desk's save since then refuses the correction.
    QByteArray stamp;
};

// What the memo panel hands over: the typed date ("dd/mm/yyyy") and the five typed values.
// A blank box means "not given".
struct MemoEntry {
    QString date;
    std::array<QString, 5> values;
};

// The dated measurements of the medical file (table Memos). Memo numbers run over the whole
// table, not per patient.
class MemoStore {
public:
    explicit MemoStore(Database& db) : db_(db) {}

    // The patient's memos by date, then by number (memos without a date come first).
    QList<Memo> List(int patientNum);
    // Adds a memo numbered highest Num + 1 over the whole table (1 for an empty table); only
    // the boxes that are not blank are written, the others stay null. Returns its Num.
    int Add(int patientNum, const MemoEntry& entry);
    // Changes the columns whose box is not blank and leaves the others as stored. False (and
    // nothing written) when no memo has that number. On a server, throws StoreError
    // (Reason::Changed) when the row no longer has `stamp` (Memo::stamp, from List): another
    // desk saved it since.
    bool Update(int num, const MemoEntry& entry, const QByteArray& stamp = {});
    // Deletes the patient's memo of that number; false when there is none.
    bool Delete(int patientNum, int num);

private:
    Database& db_;
};

}  // namespace orvane
