#include "store/schema.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <functional>
#include <vector>

#include "store/store_error.h"

namespace orvane {
namespace {

// Columns are listed in the order the program reads some of them by position.
QString Columns(const QString& prefix, int from, int to, const QString& type) {
    QStringList list;
    for (int i = from; i <= to; ++i) list << QStringLiteral("%1%2 %3").arg(prefix).arg(i).arg(type);
    return list.join(QStringLiteral(", "));
}

QString LineColumns(const QStringList& letters, const QString& type) {
    QStringList list;
    for (int i = 1; i <= 10; ++i)
        for (const QString& letter : letters) list << QStringLiteral("%1%2 %3").arg(letter).arg(i).arg(type);
    return list.join(QStringLiteral(", "));
}

QStringList PracticeTablesV1() {
    const QString name = QStringLiteral("TEXT COLLATE FRENCH");
    return {
        QStringLiteral("CREATE TABLE Patients (Num INTEGER PRIMARY KEY AUTOINCREMENT, N_Carte TEXT, "
                       "Nom %1, Prenom %1, Sexe INTEGER, naiss TEXT, tel TEXT, adr TEXT, ville TEXT, "
                       "diagno TEXT, num_diagno REAL, info_a TEXT, epouse TEXT, Flag_H INTEGER DEFAULT 0, "
                       "%2, %3)")
            .arg(name, Columns(QStringLiteral("C"), 6, 15, QStringLiteral("TEXT")),
                 Columns(QStringLiteral("TTR"), 1, 5, QStringLiteral("TEXT"))),
        QStringLiteral("CREATE TABLE Diagno (Num INTEGER PRIMARY KEY, denom %1, Ordre INTEGER)").arg(name),
        QStringLiteral("CREATE TABLE Ordonnances (Num INTEGER PRIMARY KEY, Num_patient INTEGER, Date TEXT, "
                       "MM INTEGER, AA INTEGER, HH TEXT, MN TEXT, age REAL, Sexe REAL, num_diagno REAL, "
                       "%1, Commentaire TEXT, Honoraires REAL)")
            .arg(Columns(QStringLiteral("L"), 1, 10, QStringLiteral("TEXT"))),
        QStringLiteral("CREATE TABLE Exams (Num INTEGER PRIMARY KEY, Num_patient INTEGER, Date TEXT, "
                       "MM INTEGER, AA INTEGER, age REAL, %1, Commentaire TEXT)")
            .arg(Columns(QStringLiteral("L"), 1, 10, QStringLiteral("TEXT"))),
        QStringLiteral("CREATE TABLE Arch_Ordonce (Num INTEGER PRIMARY KEY, Date TEXT, Num_patient INTEGER, "
                       "nbre INTEGER, %1)")
            .arg(LineColumns({QStringLiteral("M"), QStringLiteral("N"), QStringLiteral("P")},
                             QStringLiteral("TEXT"))),
        QStringLiteral("CREATE TABLE Memos (Date TEXT, %1, Num_patient INTEGER, Num INTEGER PRIMARY KEY)")
            .arg(Columns(QStringLiteral("Mesure"), 1, 5, QStringLiteral("TEXT"))),
        QStringLiteral(
            "CREATE TABLE Medicaments (Num INTEGER PRIMARY KEY, denom %1, posologie TEXT, cat REAL, "
            "Presnt REAL, Comment TEXT, Ordre INTEGER)")
            .arg(name),
        QStringLiteral(
            "CREATE TABLE Categories (Num INTEGER PRIMARY KEY, Denom_abr TEXT, denom %1, Ordre INTEGER)")
            .arg(name),
        QStringLiteral("CREATE TABLE Presentation (Num INTEGER PRIMARY KEY, denom %1, Ordre INTEGER)")
            .arg(name),
        QStringLiteral("CREATE TABLE Modeles (Num INTEGER PRIMARY KEY, denom %1, Obs TEXT, Ordre INTEGER, "
                       "nbre INTEGER, %2)")
            .arg(name, LineColumns({QStringLiteral("Num"), QStringLiteral("M"), QStringLiteral("N"),
                                    QStringLiteral("P")},
                                   QStringLiteral("TEXT"))),
        QStringLiteral("CREATE TABLE Modele_C (Ordre INTEGER PRIMARY KEY, Titre %1, %2)")
            .arg(name, Columns(QStringLiteral("L"), 1, 10, QStringLiteral("TEXT"))),
        QStringLiteral(
            "CREATE TABLE Modele_D (Num INTEGER PRIMARY KEY, denom %1, Obs TEXT, Ordre INTEGER, %2)")
            .arg(name, Columns(QStringLiteral("C"), 1, 10, QStringLiteral("TEXT"))),
        QStringLiteral("CREATE TABLE RDV (Num INTEGER PRIMARY KEY, Date TEXT, JJ INTEGER, HH REAL, MN REAL, "
                       "Patient %1, Obs TEXT)")
            .arg(name),
        QStringLiteral(
            "CREATE TABLE Annu_Per (Num INTEGER PRIMARY KEY AUTOINCREMENT, Type INTEGER, denom %1, "
            "Qual TEXT, tel1 TEXT, tel2 TEXT, tel3 TEXT, ville TEXT, tel1_bis TEXT, tel2_bis TEXT, "
            "tel3_bis TEXT)")
            .arg(name),
        QStringLiteral(
            "CREATE TABLE Permn (ligne_1 TEXT, ligne_2 TEXT, ligne_3 TEXT, tel_1 TEXT, tel_2 TEXT, "
            "Adresse TEXT, A_ligne_1 TEXT, A_ligne_2 TEXT, A_ligne_3 TEXT, Honoraires REAL, "
            "bilingue INTEGER)"),
        QStringLiteral("CREATE TABLE Textes (%1, %2)")
            .arg(Columns(QStringLiteral("ch"), 1, 20, QStringLiteral("TEXT")),
                 Columns(QStringLiteral("Ch"), 21, 30, QStringLiteral("TEXT"))),
        QStringLiteral("CREATE TABLE Prov (Num INTEGER, %1, diag TEXT, Date TEXT, Jour TEXT, Patient TEXT, "
                       "Obs TEXT, rang REAL, Page REAL)")
            .arg(Columns(QStringLiteral("C"), 1, 18, QStringLiteral("REAL"))),
        QStringLiteral(
            "CREATE TABLE Ordonance (Date TEXT, Nom TEXT, Prenom TEXT, age TEXT, nbre INTEGER, %1)")
            .arg(LineColumns(
                {QStringLiteral("Num"), QStringLiteral("M"), QStringLiteral("N"), QStringLiteral("P")},
                QStringLiteral("TEXT"))),
        // Indexes for the lists and searches.
        QStringLiteral("CREATE INDEX Patients_N_Carte ON Patients (N_Carte)"),
        QStringLiteral("CREATE INDEX Patients_Nom ON Patients (Nom, Prenom)"),
        QStringLiteral("CREATE INDEX Patients_naiss ON Patients (naiss)"),
        QStringLiteral("CREATE INDEX Ordonnances_patient ON Ordonnances (Num_patient)"),
        QStringLiteral("CREATE INDEX Ordonnances_Date ON Ordonnances (Date)"),
        QStringLiteral("CREATE INDEX Exams_patient ON Exams (Num_patient)"),
        QStringLiteral("CREATE INDEX Arch_Ordonce_patient ON Arch_Ordonce (Num_patient)"),
        QStringLiteral("CREATE INDEX Memos_patient ON Memos (Num_patient, Date)"),
        QStringLiteral("CREATE INDEX Medicaments_denom ON Medicaments (denom)"),
        QStringLiteral("CREATE INDEX Medicaments_cat ON Medicaments (cat)"),
        QStringLiteral("CREATE INDEX RDV_Date ON RDV (Date, HH, MN)"),
    };
}

QStringList BankTablesV1() {
    return {
        QStringLiteral(
            "CREATE TABLE Comptes (Num INTEGER PRIMARY KEY AUTOINCREMENT, numero TEXT, etab TEXT, "
            "agence TEXT, d_ouverture TEXT, cle_1 TEXT, cle_2 TEXT, devise INTEGER, Ordre INTEGER)"),
        QStringLiteral(
            "CREATE TABLE mvmts (Num INTEGER PRIMARY KEY AUTOINCREMENT, N_Compte INTEGER, Date TEXT, "
            "libelle TEXT, Obs TEXT, somme REAL, Notif INTEGER DEFAULT 0, historise INTEGER DEFAULT 0)"),
        QStringLiteral("CREATE TABLE Prov (Num INTEGER)"),
        QStringLiteral("CREATE TABLE Textes (%1)")
            .arg(Columns(QStringLiteral("ch"), 1, 10, QStringLiteral("TEXT"))),
        QStringLiteral("CREATE INDEX mvmts_compte ON mvmts (N_Compte, Date)"),
    };
}

// The patient list reads each of its orders from an index that also holds the filter's
// columns, so that no filter makes it sort the whole table: by name (from the archive flag or
// the sex), by card number (numbers of digits only as numbers, first; the same expression as
// the list's) and by birth date.
QStringList PatientListIndexesV2(Database::Engine engine) {
    QStringList statements{
        QStringLiteral("CREATE INDEX Patients_liste ON Patients (Flag_H, Nom, Prenom, Sexe)"),
        QStringLiteral("CREATE INDEX Patients_sexe_nom ON Patients (Sexe, Nom, Prenom, Flag_H)"),
        QStringLiteral("CREATE INDEX Patients_age ON Patients (naiss, Nom, Prenom, Sexe, Flag_H)"),
    };
    // The first card order's index, in an expression only SQLite reads; version 4 replaces it.
    if (engine == Database::Engine::SQLite)
        statements << QStringLiteral(
            "CREATE INDEX Patients_carte_rang ON Patients ((CASE WHEN N_Carte GLOB '[0-9]*' AND "
            "N_Carte NOT GLOB '*[^0-9]*' AND length(N_Carte) <= 18 THEN CAST(N_Carte AS INTEGER) "
            "ELSE N_Carte END), Sexe, Flag_H)");
    return statements;
}

// The card order in expressions both engines read alike (CardOrderKeys), with its index.
QStringList CardOrderIndexV4() {
    return {
        QStringLiteral("DROP INDEX IF EXISTS Patients_carte_rang"),
        QStringLiteral("CREATE INDEX Patients_carte ON Patients (%1, Sexe, Flag_H)").arg(CardOrderKeys())};
}

// The consultation recap reads a day or a period by date, then number, with each line's
// patient and fee: all from this index, in its order, without visiting the table.
QStringList RecapIndexV3() {
    return {
        QStringLiteral("CREATE INDEX Ordonnances_recap ON Ordonnances (Date, Num, Num_patient, Honoraires)")};
}

// The bank ledger lists an account's movements by date then number with their amounts, the
// reconciliation those not yet notified: each reads one index in its order, without visiting
// the table, and the sums over an account read the same entries.
QStringList BankLedgerIndexesV2() {
    return {
        QStringLiteral("DROP INDEX IF EXISTS mvmts_compte"),
        QStringLiteral("CREATE INDEX mvmts_ledger ON mvmts (N_Compte, Date, Num, somme, Notif)"),
        QStringLiteral("CREATE INDEX mvmts_notif ON mvmts (N_Compte, Notif, Date, Num, somme)"),
    };
}

// On a server the patient list reads its numbers from the same indexes without visiting the
// table (as SQLite's carry the key by themselves): each holds Num, and the birth dates put
// the empty ones first, as the list's order asks. A SQLite file has nothing to change.
QStringList ServerPatientListIndexesV5(Database::Engine engine) {
    if (engine == Database::Engine::SQLite) return {};
    return {
        QStringLiteral("DROP INDEX Patients_Nom"),
        QStringLiteral("CREATE INDEX Patients_Nom ON Patients (Nom, Prenom) INCLUDE (Num)"),
        QStringLiteral("DROP INDEX Patients_liste"),
        QStringLiteral("CREATE INDEX Patients_liste ON Patients (Flag_H, Nom, Prenom, Sexe) INCLUDE (Num)"),
        QStringLiteral("DROP INDEX Patients_sexe_nom"),
        QStringLiteral(
            "CREATE INDEX Patients_sexe_nom ON Patients (Sexe, Nom, Prenom, Flag_H) INCLUDE (Num)"),
        QStringLiteral("DROP INDEX Patients_age"),
        QStringLiteral("CREATE INDEX Patients_age ON Patients (naiss NULLS FIRST, Nom, Prenom, Sexe, Flag_H) "
                       "INCLUDE (Num)"),
        QStringLiteral("DROP INDEX Patients_carte"),
        QStringLiteral("CREATE INDEX Patients_carte ON Patients (%1, Sexe, Flag_H) INCLUDE (Num)")
            .arg(CardOrderKeys()),
    };
}

// Migration k brings a database from version k - 1 to version k.
std::vector<QStringList> Migrations(DatabaseKind kind, Database::Engine engine = Database::Engine::SQLite) {
    if (kind == DatabaseKind::Practice)
        return {PracticeTablesV1(), PatientListIndexesV2(engine), RecapIndexV3(), CardOrderIndexV4(),
                ServerPatientListIndexesV5(engine)};
    return {BankTablesV1(), BankLedgerIndexesV2()};
}

// A column or table statement written for SQLite, as PostgreSQL takes it. The tables keep
// their names and columns; the types become PostgreSQL's own (a text without collation
// compares its characters' codes, as SQLite's default does); a key "INTEGER PRIMARY KEY" is
// given by the database when an INSERT leaves it out, as SQLite gives it (the highest + 1;
// with AUTOINCREMENT from a sequence, never a number used before); a table without such a key
// gets a column "rowid" that numbers its rows in the order they were written, the order
// SQLite's rowid gives and the templates read.
QStringList ServerStatements(const QString& statement) {
    static const QRegularExpression createTable(QStringLiteral("^CREATE TABLE (\\w+) \\((.*)\\)$"),
                                                QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = createTable.match(statement);
    if (!m.hasMatch()) return {statement};
    const QString table = m.captured(1);
    QStringList columns;
    QStringList after;
    bool keyed = false;
    for (QString column : m.captured(2).split(QStringLiteral(", "))) {
        const QString name = column.section(u' ', 0, 0);
        QString rest = column.section(u' ', 1);
        if (rest.startsWith(QStringLiteral("INTEGER PRIMARY KEY"))) {
            keyed = true;
            const bool sequence = rest.contains(QStringLiteral("AUTOINCREMENT"));
            const QString sequenceName = QStringLiteral("%1_%2_seq").arg(table, name).toLower();
            if (sequence) after << QStringLiteral("CREATE SEQUENCE %1").arg(sequenceName);
            after << QStringLiteral(
                         "CREATE TRIGGER %1_numero BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION "
                         "public.orvane_numero('%2', '%3')")
                         .arg(table, name.toLower(), sequence ? sequenceName : QString());
            columns << name + QStringLiteral(" integer PRIMARY KEY");
            continue;
        }
        rest.replace(QStringLiteral("TEXT COLLATE FRENCH"), QStringLiteral("text COLLATE public.french"));
        if (rest.startsWith(QStringLiteral("TEXT"))) rest.replace(0, 4, QStringLiteral("text COLLATE \"C\""));
        if (rest.startsWith(QStringLiteral("REAL"))) rest.replace(0, 4, QStringLiteral("double precision"));
        if (rest.startsWith(QStringLiteral("INTEGER"))) rest.replace(0, 7, QStringLiteral("integer"));
        columns << name + u' ' + rest;
    }
    if (!keyed) columns << QStringLiteral("rowid bigint GENERATED ALWAYS AS IDENTITY");
    return QStringList{
               QStringLiteral("CREATE TABLE %1 (%2)").arg(table, columns.join(QStringLiteral(", ")))} +
           after;
}

}  // namespace

QString CardOrderKeys() {
    const QString digits =
        QStringLiteral("N_Carte <> '' AND ltrim(N_Carte, '0123456789') = '' AND length(N_Carte) <= 18");
    return QStringLiteral(
               "(CASE WHEN N_Carte IS NULL THEN 0 WHEN %1 THEN 1 ELSE 2 END), "
               "(CASE WHEN %1 THEN CAST(N_Carte AS BIGINT) END), N_Carte")
        .arg(digits);
}

int SchemaVersion(DatabaseKind kind) { return static_cast<int>(Migrations(kind).size()); }

bool MigrateSchema(Database& db, DatabaseKind kind, QString* error) {
    const auto migrations = Migrations(kind, db.Backend());
    const int current = db.StoredVersion();
    if (current > static_cast<int>(migrations.size())) {
        if (error)
            *error =
                QStringLiteral("La base %1 vient d'une version plus récente du programme").arg(db.Path());
        return false;
    }
    for (int version = current + 1; version <= static_cast<int>(migrations.size()); ++version) {
        Transaction transaction(db);
        for (const QString& statement : migrations[version - 1]) {
            if (!db.OnServer()) {
                db.Exec(statement);
                continue;
            }
            for (const QString& translated : ServerStatements(statement)) db.Control(translated);
        }
        db.SetStoredVersion(version);
        transaction.Commit();
    }
    return true;
}

void InsertFirstRows(Database& db, DatabaseKind kind) {
    Transaction transaction(db);
    if (kind == DatabaseKind::Practice) {
        db.Exec(QStringLiteral("INSERT INTO Diagno (Num, denom, Ordre) VALUES (1, ?, 1)"),
                {QString::fromUtf8(kFirstDiagnosis)});
        db.Exec(QStringLiteral("INSERT INTO Categories (Num, Denom_abr, denom, Ordre) VALUES (1, ?, ?, 1)"),
                {QString::fromUtf8(kFirstCategoryAbbreviation), QString::fromUtf8(kFirstCategory)});
        db.Exec(QStringLiteral("INSERT INTO Presentation (Num, denom, Ordre) VALUES (1, ?, 1)"),
                {QString::fromUtf8(kFirstPresentation)});
    }
    db.Exec(QStringLiteral("INSERT INTO Textes (ch1) VALUES ('')"));
    transaction.Commit();
}

bool CreateBlankDatabase(const QString& path, DatabaseKind kind, QString* error) {
    QFile::remove(path);
    auto db = Database::Create(path, error);
    if (!db) return false;
    try {
        if (!MigrateSchema(*db, kind, error)) return false;
        InsertFirstRows(*db, kind);
        db->Exec(QStringLiteral("VACUUM"));
    } catch (const StoreError& e) {
        if (error) *error = e.Description();
        return false;
    }
    return true;
}

QStringList TableNames(DatabaseKind kind) {
    if (kind == DatabaseKind::Practice)
        return {QStringLiteral("Patients"),    QStringLiteral("Diagno"),       QStringLiteral("Ordonnances"),
                QStringLiteral("Exams"),       QStringLiteral("Arch_Ordonce"), QStringLiteral("Memos"),
                QStringLiteral("Medicaments"), QStringLiteral("Categories"),   QStringLiteral("Presentation"),
                QStringLiteral("Modeles"),     QStringLiteral("Modele_C"),     QStringLiteral("Modele_D"),
                QStringLiteral("RDV"),         QStringLiteral("Annu_Per"),     QStringLiteral("Permn"),
                QStringLiteral("Textes"),      QStringLiteral("Prov"),         QStringLiteral("Ordonance")};
    return {QStringLiteral("Comptes"), QStringLiteral("mvmts"), QStringLiteral("Prov"),
            QStringLiteral("Textes")};
}

}  // namespace orvane
