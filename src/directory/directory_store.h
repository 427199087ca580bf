#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "common/document_header.h"
#include "store/database.h"

namespace orvane {

// The four categories of the directory, the value of `Type`: 0 family, 1 relations, 2 useful
// numbers, 3 others.
inline constexpr int kDirectoryCategories = 4;

// A number in the compact form kept beside it (tel1_bis..tel3_bis): trimmed, and when longer
// than 3 characters, without the points and blanks between its first and its last
// character ("01.23 45" gives "012345"). The first and last characters are always kept.
QString CompactPhoneNumber(const QString& number);

// One entry of the directory (table Annu_Per); null texts read as empty.
struct DirectoryEntry {
    int num = 0;
    int type = 0;
    QString denom;
    QString tel1, tel2, tel3;
    QString qual;  // "Obs", listed under "Observation / Mail"
    QString ville;
    QByteArray stamp;  // the row as read: another desk's save since then refuses a correction
};

// What the entry panel hands over. Texts are stored trimmed, the numbers also in their
// compact form.
struct DirectoryFields {
    int type = 0;
    QString denom;
    QString tel1, tel2, tel3;
    QString qual;
    QString ville;
};

// The practice's telephone directory (table Annu_Per).
class DirectoryStore {
public:
    explicit DirectoryStore(Database& db) : db_(db) {}

    // The entries of one category by name, ignoring case and accents as names are ordered
    // everywhere (then by number, so that equal names keep a stable order).
    QList<DirectoryEntry> List(int category);
    std::optional<DirectoryEntry> Find(int num);
    // Adds an entry; returns the number the table gave it.
    int Add(const DirectoryFields& fields);
    // False when no entry has that number.
    bool Update(int num, const DirectoryFields& fields, const QByteArray& stamp = {});
    // False when no entry has that number.
    bool Remove(int num);

    // The working tables of the print, in one transaction: Prov holds the entries `nums` in
    // the order given (the order shown), and the header row of Textes the short practice
    // header (ch1..ch3) and the category's title (ch4).
    void FillPrintList(const QList<int>& nums, const IdentityTexts& identity, const QString& title);

private:
    Database& db_;
};

}  // namespace orvane
