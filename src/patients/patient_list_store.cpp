#include "patients/patient_list_store.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

#include "store/schema.h"
#include "store/sql_placeholders.h"
#include "store/store_error.h"

namespace orvane {
namespace {

QString Text(const QVariant& value) { return value.isNull() ? QString() : value.toString(); }

// Card numbers of digits only sort as numbers, before every other card; the expressions are
// those the index Patients_carte is built on, so that the list in card order reads that index
// instead of sorting. Longer runs of digits than a 64-bit number holds sort as texts.
const QString kCardOrder = CardOrderKeys();

int SexCode(PatientListFilter::Sex sex) { return sex == PatientListFilter::Sex::Male ? 0 : 1; }
int ArchiveCode(PatientListFilter::Archive archive) {
    return archive == PatientListFilter::Archive::Current ? 0 : 1;
}

}  // namespace

QString PatientListFilter::SelectionFormula() const {
    QStringList conditions;
    if (sex != Sex::Any) conditions << QStringLiteral("{Patients.Sexe} = %1").arg(SexCode(sex));
    if (archive != Archive::Any)
        conditions << QStringLiteral("{Patients.Flag_H} = %1").arg(ArchiveCode(archive));
    return conditions.join(QStringLiteral(" and "));
}

QList<int> PatientListStore::Keys(const PatientListFilter& filter) {
    const Statement statement = KeysStatement(filter);
    QList<int> nums;
    if (db_.OnServer()) {
        // A whole practice is read: from a server as one array, "{3,1,2}", rather than a row a
        // number, which costs the driver more than the server. The plain aggregate takes the
        // ordered subquery's rows as they come (one process: no parallel plan on a desk's link).
        QSqlQuery q = db_.ExecList(
            QStringLiteral("SELECT array_agg(Num) FROM (%1) AS liste").arg(statement.sql), statement.values);
        if (!q.next() || q.isNull(0)) return nums;
        const QString text = q.value(0).toString();
        const QStringView inside = QStringView(text).mid(1, text.size() - 2);
        nums.reserve(inside.count(u',') + 1);
        for (QStringView number : inside.split(u',')) nums.append(number.toInt());
        return nums;
    }
    QSqlQuery q = db_.ExecList(statement.sql, statement.values);
    while (q.next()) nums.append(q.value(0).toInt());
    return nums;
}

PatientListStore::Statement PatientListStore::KeysStatement(const PatientListFilter& filter) const {
    QString sql = QStringLiteral("SELECT Num FROM Patients");
    QStringList conditions;
    QVariantList values;
    // By card or age, the filter's columns are read from the order's own index: in a file the
    // unary "+" keeps SQLite's planner from taking the archive flag's index and sorting
    // afterwards. A server's planner weighs both by itself, and "+" would blind its estimates.
    const QString mark = filter.order == PatientListFilter::Order::Alphabetical || db_.OnServer()
                             ? QString()
                             : QStringLiteral("+");
    if (filter.sex != PatientListFilter::Sex::Any) {
        conditions << mark + QStringLiteral("Sexe = ?");
        values << SexCode(filter.sex);
    }
    if (filter.archive != PatientListFilter::Archive::Any) {
        conditions << mark + QStringLiteral("Flag_H = ?");
        values << ArchiveCode(filter.archive);
    }
    if (!conditions.isEmpty()) sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    switch (filter.order) {
        case PatientListFilter::Order::Alphabetical:
            sql += QStringLiteral(" ORDER BY Nom, Prenom");
            break;
        case PatientListFilter::Order::Card:
            sql += QStringLiteral(" ORDER BY ") + kCardOrder;
            break;
        case PatientListFilter::Order::Age:
            sql += QStringLiteral(" ORDER BY naiss NULLS FIRST, Nom, Prenom");
            break;
    }
    return {sql, values};
}

QList<PatientListRow> PatientListStore::Rows(const QList<int>& nums) {
    QList<PatientListRow> rows(nums.size());
    QHash<int, qsizetype> position;
    for (qsizetype i = 0; i < nums.size(); ++i) position.insert(nums.at(i), i);
    // A whole practice may be asked for (its list saved).
    for (const QVariantList& values : BoundNumbersInParts(nums)) {
        QSqlQuery q =
            db_.ExecList(QStringLiteral("SELECT Num, Nom, Prenom, Sexe, naiss, tel, ville, diagno, N_Carte, "
                                        "Flag_H FROM Patients WHERE Num IN (%1)")
                             .arg(SqlPlaceholders(values.size())),
                         values);
        while (q.next()) {
            const auto at = position.constFind(q.value(0).toInt());
            if (at == position.cend()) continue;
            PatientListRow& r = rows[*at];
            r.num = q.value(0).toInt();
            r.nom = Text(q.value(1));
            r.prenom = Text(q.value(2));
            r.sexe = q.value(3).toInt();
            r.naiss = DateFromStore(q.value(4));
            r.tel = Text(q.value(5));
            r.ville = Text(q.value(6));
            r.diagno = Text(q.value(7));
            r.carte = Text(q.value(8));
            r.flagH = q.value(9).toInt();
        }
    }
    return rows;
}

bool PatientListStore::HasCurrentPatients() {
    return db_.HasRows(QStringLiteral("SELECT 1 FROM Patients WHERE Flag_H = 0 LIMIT 1"));
}

QStringList PatientListStore::DiagnosisNames() {
    QSqlQuery q = db_.Exec(QStringLiteral("SELECT denom FROM Diagno ORDER BY denom"));
    QStringList names;
    while (q.next()) names << Text(q.value(0));
    return names;
}

std::optional<PatientCorrection> PatientListStore::Find(int num) {
    QSqlQuery q =
        db_.Exec(QStringLiteral("SELECT N_Carte, Nom, Prenom, epouse, naiss, tel, adr, ville, diagno, "
                                "info_a, Sexe, Flag_H FROM Patients WHERE Num = ?"),
                 {num});
    if (!q.next()) return std::nullopt;
    PatientCorrection c;
    c.num = num;
    c.carte = Text(q.value(0));
    c.nom = Text(q.value(1));
    c.prenom = Text(q.value(2));
    c.epouse = Text(q.value(3));
    c.naiss = DateFromStore(q.value(4));
    c.tel = Text(q.value(5));
    c.adr = Text(q.value(6));
    c.ville = Text(q.value(7));
    c.diagno = Text(q.value(8));
    c.infoA = Text(q.value(9));
    c.sexe = q.value(10).toInt();
    c.flagH = q.value(11).toInt();
    c.stamp = StampOf(db_, QStringLiteral("Patients"), num);
    return c;
}

bool PatientListStore::Correct(const PatientCorrection& c) {
    Transaction transaction(db_);
    CheckRowUnchanged(db_, QStringLiteral("Patients"), c.num, c.stamp);
    // The spouse's name is kept as typed; the other texts trimmed. Nom, Prenom, N_Carte and
    // num_diagno are not written.
    const QSqlQuery q = db_.Exec(
        QStringLiteral("UPDATE Patients SET epouse = ?, naiss = ?, tel = ?, adr = ?, "
                       "ville = ?, diagno = ?, info_a = ?, Sexe = ?, Flag_H = ? "
                       "WHERE Num = ?"),
        {c.epouse, DateToStore(c.naiss.trimmed()), c.tel.trimmed(), c.adr.trimmed(), c.ville.trimmed(),
         c.diagno.trimmed(), c.infoA.trimmed(), c.sexe ? 1 : 0, c.flagH ? 1 : 0, c.num});
    const bool found = q.numRowsAffected() > 0;
    transaction.Commit();
    return found;
}

bool PatientListStore::Delete(int num) {
    Transaction transaction(db_);
    db_.Exec(QStringLiteral("DELETE FROM Ordonnances WHERE Num_patient = ?"), {num});
    db_.Exec(QStringLiteral("DELETE FROM Exams WHERE Num_patient = ?"), {num});
    const QSqlQuery q = db_.Exec(QStringLiteral("DELETE FROM Patients WHERE Num = ?"), {num});
    const bool found = q.numRowsAffected() > 0;
    transaction.Commit();
    return found;
}

void PatientListStore::FillPrintList(const QList<int>& nums) {
    Transaction transaction(db_);
    db_.Exec(QStringLiteral("DELETE FROM Prov"));
    if (db_.OnServer()) {
        // A whole practice may be listed: on a server the numbers go as arrays, a few
        // thousand rows a statement, rather than one exchange with the server a row.
        constexpr qsizetype kPart = 10000;
        for (qsizetype from = 0; from < nums.size(); from += kPart) {
            QStringList part;
            for (qsizetype i = from; i < std::min(nums.size(), from + kPart); ++i)
                part << QString::number(nums.at(i));
            db_.Exec(QStringLiteral("INSERT INTO Prov (Num, rang) SELECT n, r + ? FROM "
                                    "unnest(CAST(? AS integer[])) WITH ORDINALITY AS t(n, r)"),
                     {from, QStringLiteral("{%1}").arg(part.join(u','))});
        }
        transaction.Commit();
        return;
    }
    // One statement prepared once: a whole practice may be listed.
    QSqlQuery insert(db_.Sql());
    bool ok = insert.prepare(QStringLiteral("INSERT INTO Prov (Num, rang) VALUES (?, ?)"));
    for (int i = 0; ok && i < nums.size(); ++i) {
        insert.bindValue(0, nums.at(i));
        insert.bindValue(1, i + 1);
        ok = insert.exec();
    }
    if (!ok) {
        const QSqlError error = insert.lastError();
        throw StoreError(-1, error.databaseText().isEmpty() ? error.text() : error.databaseText());
    }
    transaction.Commit();
}

}  // namespace orvane
