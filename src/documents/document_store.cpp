/*
 * Reads templates for one document kind and writes the working rows a print reads. NamesOf maps
 * the kind to its table, key column, name column and line prefix, so one piece of SQL-building
 * code serves both tables. Templates and TemplateLines read. AddTemplate inserts a template under
 * the next key. WritePrint fills the first Textes row and, for a request, the Ordonance row.
 */
#include "documents/document_store.h"

#include <QSqlQuery>
#include <QVariantList>

#include "common/text_helpers.h"
#include "store/sql_placeholders.h"

namespace orvane {
namespace {

// Table and column names come from the schema, never from input.
struct KindNames {
    QString table;
    QString key;
    QString name;
    QString linePrefix;
};

// Certificates use Modele_C keyed by Ordre, with name Titre and lines L1..L10. Every other kind
// uses Modele_D keyed by Num, with name denom and lines C1..C10.
KindNames NamesOf(DocumentKind kind) {
    if (kind == DocumentKind::Certificate)
        return {QStringLiteral("Modele_C"), QStringLiteral("Ordre"), QStringLiteral("Titre"),
                QStringLiteral("L")};
    return {QStringLiteral("Modele_D"), QStringLiteral("Num"), QStringLiteral("denom"), QStringLiteral("C")};
}

// Column numbers start at 1: prefix "L" gives L1, L2, up to L10.
QStringList LineColumns(const QString& prefix) {
    QStringList columns;
    for (int i = 1; i <= DocumentStore::kLines; ++i) columns << QStringLiteral("%1%2").arg(prefix).arg(i);
    return columns;
}

// Returns the line trimmed, or an empty text past the list's end. With three lines, i = 5 gives an
// empty text, so a short list is padded to ten.
QString LineAt(const QStringList& lines, int i) {
    return i < lines.size() ? lines.at(i).trimmed() : QString();
}

}  // namespace

QList<DocumentStore::Template> DocumentStore::Templates() {
    // Certificates select NULL as the third column, so their observation always comes from a null
    // value. Requests sort by Ordre and then Num, so templates sharing an Ordre follow their Num.
    const QString sql = kind_ == DocumentKind::Certificate
                            ? QStringLiteral("SELECT Ordre, Titre, NULL FROM Modele_C ORDER BY Ordre")
                            : QStringLiteral("SELECT Num, denom, Obs FROM Modele_D ORDER BY Ordre, Num");
    QSqlQuery q = db_.Exec(sql);
    QList<Template> templates;
    while (q.next()) templates.append({q.value(0).toInt(), StoredText(q.value(1)), StoredText(q.value(2))});
    return templates;
}

std::optional<QStringList> DocumentStore::TemplateLines(int key) {
    const KindNames names = NamesOf(kind_);
    // The table, key and line columns come from NamesOf; only the key value is bound.
    QSqlQuery q = db_.Exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                               .arg(LineColumns(names.linePrefix).join(u", "), names.table, names.key),
                           {key});
    if (!q.next()) return std::nullopt;
    QStringList lines;
    // Shown as stored, without cutting: a line may be longer than the typing limit.
    for (int i = 0; i < kLines; ++i) lines << (q.value(i).isNull() ? QString() : q.value(i).toString());
    return lines;
}

int DocumentStore::AddTemplate(const QString& name, const QString& observation, const QStringList& lines) {
    const KindNames names = NamesOf(kind_);
    Transaction transaction(db_);
    // The key is taken inside the same transaction as the insert, so the number and the new row
    // commit together.
    const int key = NextNumber(db_, names.table, names.key);
    QStringList columns{names.key, names.name};
    QVariantList values{key, name.trimmed()};
    if (kind_ == DocumentKind::Examination) {
        // The new template goes after those listed: its position is their number.
        columns << QStringLiteral("Obs") << QStringLiteral("Ordre");
        // count(*) is read before the insert. With four request templates stored, the new one gets
        // Ordre 4.
        values << observation.trimmed()
               << db_.Scalar(QStringLiteral("SELECT count(*) FROM Modele_D")).toInt();
    }
    const QStringList lineColumns = LineColumns(names.linePrefix);
    for (int i = 0; i < kLines; ++i) {
        const QString line = LineAt(lines, i);
        if (line.isEmpty()) continue;
        columns << lineColumns.at(i);
        values << line;
    }
    // Columns and values were appended in step, so each bound value lines up with its column by
    // position.
    db_.ExecList(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(names.table, columns.join(u", "), SqlPlaceholders(values.size())),
                 values);
    transaction.Commit();
    return key;
}

void DocumentStore::WritePrint(const Printout& printout) {
    QStringList sets;
    QVariantList values;
    // A certificate sets only ch20 and a request only ch19; the other column keeps whatever it
    // held.
    if (kind_ == DocumentKind::Certificate) {
        sets << QStringLiteral("ch20 = ?");
        values << printout.patientLine.trimmed();
    } else {
        sets << QStringLiteral("ch19 = ?");
        values << printout.title.trimmed();
    }
    for (int i = 0; i < kLines; ++i) {
        // Line i goes to Ch(21+i), so the first line goes to Ch21 and the tenth to Ch30. Missing
        // lines are written empty, which clears the text of an earlier print.
        sets << QStringLiteral("Ch%1 = ?").arg(21 + i);
        values << LineAt(printout.lines, i);
    }
    // Only the Textes row with the lowest rowid is updated.
    db_.ExecList(QStringLiteral("UPDATE Textes SET %1 WHERE rowid = (SELECT MIN(rowid) FROM Textes)")
                     .arg(sets.join(u", ")),
                 values);
    if (kind_ != DocumentKind::Examination) return;

    // Ordonance is emptied first, so after the insert it holds this print's row alone.
    db_.Exec(QStringLiteral("DELETE FROM Ordonance"));
    // A date typed short is stored as none.
    const QString date = printout.date.trimmed();
    db_.Exec(QStringLiteral("INSERT INTO Ordonance (Date, Nom, Prenom, age) VALUES (?, ?, ?, ?)"),
             {date.size() == 10 ? DateToStore(date) : QVariant(QMetaType::fromType<QString>()),
              printout.name.trimmed(), printout.firstName.trimmed(), printout.age.trimmed()});
}

}  // namespace orvane
