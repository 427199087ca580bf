#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "store/database.h"

namespace orvane {

// Importing a national drug list (a tab- or semicolon-separated export such as the French
// public drug database's specialities file) into the catalogue. Reading, mapping and
// planning write nothing; Apply writes the whole plan in one transaction or nothing.

// A line that was not imported, and why (in French, for the report).
struct SkippedLine {
    int line = 0;
    QString reason;
};

// A drug list file as read: its lines split into fields.
struct DrugListFile {
    enum class Encoding { Utf8, Latin1 };
    Encoding encoding = Encoding::Utf8;
    QChar separator = u'\t';
    // Each readable line's fields, with its line number in the file (from 1).
    struct Line {
        int number = 0;
        QStringList fields;
    };
    QList<Line> lines;
    // The most common number of fields: the file's layout.
    int fieldCount = 0;
    // Lines that could not be read (another number of fields, invalid text), with their
    // number; the plan reports them among its skipped lines.
    QList<SkippedLine> unreadable;
};

// Reads a file's bytes: UTF-8 when they are valid UTF-8 (a BOM dropped), Latin-1 otherwise;
// tab when the first lines hold tabs, else ";"; CRLF or LF line ends; empty lines skipped.
DrugListFile ReadDrugList(const QByteArray& bytes);

// Which columns (from 0) hold what. The denomination is required; the form and the status
// are optional (-1 when absent).
struct DrugListColumns {
    int denomination = -1;
    int form = -1;
    int status = -1;
    // With a status column: the value (compared without regard to case and accents) a
    // marketed drug has; lines with another value are skipped.
    QString marketedValue;
    bool Valid() const { return denomination >= 0; }
};

// The columns of the French public drug database's specialities file, when the file has its
// layout (12 fields, a numeric code first, the status "Commercialisée" / "Non
// commercialisée" in the seventh field); nothing otherwise, and the user maps the columns.
std::optional<DrugListColumns> RecognisedColumns(const DrugListFile& file);

// What one line of the file becomes in the catalogue.
struct ImportedDrug {
    int line = 0;      // line number in the file
    QString denom;     // at most 40 characters, cut at a word boundary when longer
    QString fullName;  // the whole denomination, kept in Comment when denom is shortened
    QString form;      // the presentation's name, at most 40 characters (same rule); may be empty
};

// The denomination as the catalogue keeps it: the name and dosage before the form (the text
// before the last ", ", where a name that carries its form puts it), blanks collapsed, at most
// 40 characters, shortened at a word boundary (or cut at 40 when a single word is longer).
QString CatalogueDenomination(const QString& fullName, int limit = 40);
// The same when the line's form is known: the text before ", " followed by the form when the
// name holds it there (a vaccine's name goes on after its form), else before the last ", ".
// An empty form leaves the name whole (a comma may then belong to the name), only shortened.
QString CatalogueDenomination(const QString& fullName, const QString& form, int limit = 40);

// The preview of an import against the catalogue as it stands.
struct ImportPlan {
    QList<ImportedDrug> added;     // denominations not yet in the catalogue
    QList<ImportedDrug> updated;   // already there (same denomination, case and accents
                                   // ignored) and changed by the import
    int unchanged = 0;             // already there and identical
    QList<SkippedLine> skipped;    // unreadable lines, not marketed, duplicates within the file
    QStringList newPresentations;  // forms not yet in the presentation list
};

// Compares the file's drugs with the catalogue. Reads only.
ImportPlan PlanImport(Database& db, const DrugListFile& file, const DrugListColumns& columns);

// What Apply did.
struct ImportReport {
    bool completed = false;  // false: cancelled or failed, nothing written
    int added = 0;
    int updated = 0;
    int unchanged = 0;
    int presentationsAdded = 0;
    QList<SkippedLine> skipped;
    QString error;  // a failure's message
};

// Writes a plan in one transaction: new presentations (placed after the existing ones), new
// drugs in category 1 ("Toutes catégories"), their Ordre following the French order of
// denominations after the drugs already there, updates of the drugs already there (their
// category, posology and manual place kept). Drugs typed by the doctor are never removed.
// `progress(done, total)` is called now and then; returning false cancels (rolled back).
ImportReport ApplyImport(Database& db, const ImportPlan& plan,
                         const std::function<bool(int done, int total)>& progress = {});

}  // namespace orvane
