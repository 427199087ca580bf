/*
 * Checks that the report engine reads the same datasets and renders the same HTML from the SQLite
 * practice file and from a PostgreSQL server holding the same rows. It also checks that the server
 * side refuses anything but a single read-only SELECT. initTestCase starts a cluster and creates
 * and prepares the database. It opens a superuser connection named "pg-test-admin" and inserts
 * kRows on both sides. Each test writes its own template through WriteTemplate and builds settings
 * through Server and Request. AdminScalar and AdminExec then inspect the server beside the engine,
 * so the refusal tests can show that nothing changed. Those tests expect exactly the five rows of
 * kRows, so datasetsOfOnePrintReadOneSnapshot deletes the row it adds.
 */
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include "postgres_cluster.h"
#include "reportengine/report_data.h"
#include "reportengine/report_renderer.h"
#include "store/database.h"
#include "store/french_collation.h"
#include "store/schema.h"
#include "store/server_setup.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

namespace {

const char* const kPage = "[page]\nsize = A5\nmargins = 10\n\n";
// The name is pasted unquoted into CREATE DATABASE, so it must stay a plain lowercase identifier.
const char* const kDatabase = "rapports";

// The same rows in the file and on the server, through the same plain SQL.
const char* const kRows[] = {
    "INSERT INTO Patients (Nom, Prenom, Flag_H, naiss, num_diagno) VALUES ('Dupont', 'Jean', 0, "
    "'1980-03-01', 2.5)",
    "INSERT INTO Patients (Nom, Prenom, Flag_H, naiss) VALUES ('Émile', NULL, 0, '1975-12-30')",
    "INSERT INTO Patients (Nom, Prenom, Flag_H, naiss) VALUES ('Zoé', '', 1, '1990-01-15')",
    "INSERT INTO Patients (Nom, Prenom, Flag_H, naiss) VALUES ('O''Brien', 'Kate', 0, '2001-07-04')",
    "INSERT INTO Patients (Nom, Prenom, Flag_H, naiss, num_diagno) VALUES ('fabre', 'Luc', 0, '1985-09-09', "
    "-1)",
};

}  // namespace

// The fixture keeps the cluster, the temporary folder and the SQLite file for all tests. It also
// keeps the superuser connection, which is registered by name rather than held in a member.
class ReportServerTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // The fixture owns the cluster. cleanupTestCase resets it only after the admin connection has
    // been removed.
    std::unique_ptr<PostgresCluster> cluster_;
    QString file_;  // the SQLite practice holding the same rows
    // The counter gives each written template its own name (t1.RPT, t2.RPT, …). Because of this,
    // error.file can be compared with the exact path of the template that failed.
    int templates_ = 0;

    // An open or short write aborts the whole run with qFatal, so a test never reads a template
    // that was only partly written.
    QString WriteTemplate(const QByteArray& text) {
        const QString path = dir_.filePath(QStringLiteral("t%1.RPT").arg(++templates_));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            qFatal("cannot write template");
        return path;
    }

    // These are the engine's connection settings, reached through the cluster's socket folder.
    // readerRole is left empty, and readerRoleReadsOnlyWhatItIsGiven shows that the connection
    // then reads as the superuser. The desk value is read back by deskIsGivenToTheConnection.
    ReportServer Server() const {
        ReportServer server;
        server.host = cluster_->SocketFolder();
        server.port = PostgresCluster::Port();
        server.database = QString::fromLatin1(kDatabase);
        server.user = QStringLiteral("orvane");
        server.options = QStringLiteral("sslmode=disable");
        server.schema = QStringLiteral("cabinet");
        server.desk = QStringLiteral("poste-1");
        return server;
    }

    // onServer sets either the server settings or the file path, never both. The formula and sort
    // texts are passed unparsed, so RenderReport does its own parsing.
    ReportRequest Request(const QString& templatePath, bool onServer, const QString& formula = {},
                          const QStringList& sort = {}) const {
        ReportRequest request;
        if (onServer) {
            request.server = Server();
        } else {
            request.databasePath = file_;
        }
        request.templatePath = templatePath;
        request.selectionFormula = formula;
        request.sortFields = sort;
        return request;
    }

    // A superuser connection to the practice's database, beside the engine's own.
    QSqlDatabase Admin() const { return QSqlDatabase::database(QStringLiteral("pg-test-admin")); }

    // On failure this returns the error text in place of a value. The text then shows up in the
    // failing comparison's message instead of the test stopping here.
    QVariant AdminScalar(const QString& sql) const {
        QSqlQuery query(Admin());
        if (!query.exec(sql) || !query.next()) return QStringLiteral("failed: ") + query.lastError().text();
        return query.value(0);
    }

    // The statement and the server's error are logged before returning false, so a failed
    // QVERIFY(AdminExec(...)) still shows why it failed.
    bool AdminExec(const QString& sql) const {
        QSqlQuery query(Admin());
        if (query.exec(sql)) return true;
        qWarning("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
        return false;
    }

    // Runs every dataset of a template on one connection, as a print does.
    static bool Datasets(ReportDatabase& db, const QString& templatePath,
                         const QList<FormulaCondition>& conditions, const QList<SortField>& sort,
                         QList<Dataset>* out, ReportError* error) {
        // The template is loaded from disk, as a print does, rather than parsed from memory.
        ReportTemplate tmpl;
        if (!LoadReportTemplate(templatePath, &tmpl, error)) return false;
        for (const DataSection& data : tmpl.datasets) {
            Dataset dataset;
            // Only the main dataset gets the selection conditions and sort fields. Other datasets,
            // such as a count, always see every row.
            if (!db.Query(tmpl, data, data.main ? conditions : QList<FormulaCondition>(),
                          data.main ? sort : QList<SortField>(), &dataset, error))
                return false;
            // On the first failing query the function returns with out holding only the datasets
            // read so far.
            out->append(dataset);
        }
        return true;
    }

    // Values and their kinds: an integer must stay an integer, a null a null.
    static QString Describe(const QList<Dataset>& datasets) {
        // Each dataset adds a header line (name and column list) and then one line per row.
        QStringList lines;
        for (const Dataset& dataset : datasets) {
            lines << dataset.name + QStringLiteral(": ") + dataset.columns.join(u',');
            for (const QVariantList& row : dataset.rows) {
                QStringList cells;
                for (const QVariant& value : row)
                    cells << (value.isNull() ? QStringLiteral("NULL")
                                             : QStringLiteral("%1:%2").arg(
                                                   QString::fromLatin1(value.typeName()), value.toString()));
                lines << cells.join(QStringLiteral(" | "));
            }
        }
        return lines.join(u'\n');
    }

private slots:
    // Skips the whole test case when no PostgreSQL server can be started. Otherwise it fills the
    // server and the SQLite file with the same rows.
    void initTestCase() {
        QVERIFY(dir_.isValid());
        cluster_ = std::make_unique<PostgresCluster>(QDir::tempPath());
        // Machines without a PostgreSQL server package cannot run these tests.
        if (!cluster_->Ok()) QSKIP(qPrintable(cluster_->Reason()));
        {
            // The block ends the local handle before removeDatabase drops the connection by name.
            // This avoids removing a connection that is still in use.
            QSqlDatabase postgres = cluster_->Connect(QStringLiteral("maintenance"));
            QVERIFY2(postgres.isOpen(), qPrintable(postgres.lastError().text()));
            QSqlQuery create(postgres);
            // CREATE DATABASE cannot take a bound parameter, so the name is formatted into the
            // text.
            QVERIFY2(create.exec(QStringLiteral("CREATE DATABASE %1").arg(QLatin1String(kDatabase))),
                     qPrintable(create.lastError().text()));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("pg-test-maintenance"));
        ServerSettings admin;
        admin.host = cluster_->SocketFolder();
        admin.port = PostgresCluster::Port();
        admin.database = QString::fromLatin1(kDatabase);
        admin.user = QStringLiteral("orvane");
        admin.tlsMode = QStringLiteral("disable");
        QString error;
        // The database is prepared as the application would prepare it. This step creates the
        // schema and the rights that the reader role relies on.
        QVERIFY2(PrepareServerDatabase(admin, {}, &error), qPrintable(error));

        // The connection is registered under a name so that Admin() can fetch it from any test
        // without a member.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("pg-test-admin"));
        db.setHostName(admin.host);
        db.setPort(admin.port);
        db.setUserName(admin.user);
        db.setDatabaseName(admin.database);
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        // Without this path the unqualified Patients in kRows would not resolve to the cabinet
        // table.
        QVERIFY(AdminExec(QStringLiteral("SET search_path TO cabinet, public")));
        for (const char* row : kRows) QVERIFY(AdminExec(QString::fromUtf8(row)));
        // A table made after the rights were given: the reader role may not read it.
        QVERIFY(AdminExec(QStringLiteral("CREATE TABLE cabinet.Secret (nom text)")));
        QVERIFY(AdminExec(QStringLiteral("INSERT INTO cabinet.Secret VALUES ('caché')")));

        // The SQLite side gets the practice schema and then the same statements in the same order,
        // so both sides hold matching rows.
        file_ = dir_.filePath(QStringLiteral("data.MDB"));
        auto file = Database::Create(file_, &error);
        QVERIFY2(file, qPrintable(error));
        QVERIFY2(MigrateSchema(*file, DatabaseKind::Practice, &error), qPrintable(error));
        for (const char* row : kRows) file->Exec(QString::fromUtf8(row));
    }

    // The named connection is removed before the cluster stops, so no open connection outlives its
    // server.
    void cleanupTestCase() {
        QSqlDatabase::removeDatabase(QStringLiteral("pg-test-admin"));
        cluster_.reset();
    }

    // Each row gives a formula, its sort texts and the number of main rows expected. Five rows for
    // none, four when Flag_H = 0 drops Zoé, and one for O'Brien.
    void fileAndServerGiveTheSameReport_data() {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QStringList>("sort");
        QTest::addColumn<int>("rows");
        QTest::newRow("every row") << "" << QStringList{} << 5;
        QTest::newRow("formula and french order")
            << "{Patients.Flag_H} = 0" << QStringList{"+ {Patients.Nom}"} << 4;
        // Table and field names are written in other cases than the schema's, so both sides must
        // match names without regard to case.
        QTest::newRow("text condition, names in another case")
            << "{patients.NOM} = \"O'Brien\"" << QStringList{"- {PATIENTS.naiss}"} << 1;
    }

    void fileAndServerGiveTheSameReport() {
        QFETCH(QString, formula);
        QFETCH(QStringList, sort);
        QFETCH(int, rows);
        // A count dataset is followed by the main one. The same SQL runs on both sides, including
        // the comment line, strftime, the qualified Patients.naiss and the trailing semicolon.
        const QString path = WriteTemplate(
            QByteArray(kPage) +
            "[data head]\nSELECT count(*) AS Total FROM Patients\n"
            "[data p main]\n-- every patient\nSELECT Num, Nom, Prenom, Patients.naiss, Flag_H, num_diagno,\n"
            "  strftime('%d/%m/%Y', naiss) AS LeJour FROM Patients ORDER BY Num;\n"
            "[body]\n{{#head}}{{Total}}{{/head}}{{#p}}<p>[{{Nom}}] {{Prenom}} {{LeJour}} "
            "{{num_diagno}}</p>\n{{/p}}");

        QList<FormulaCondition> conditions;
        QString message;
        // The formula and sort texts are parsed here for the direct Query path. RenderReport below
        // parses them again from the request.
        QVERIFY(ParseSelectionFormula(formula, &conditions, &message));
        QList<SortField> sortFields;
        for (const QString& text : sort) {
            SortField field;
            QVERIFY(ParseSortField(text, &field, &message));
            sortFields.append(field);
        }
        ReportError error;
        QList<Dataset> fromFile, fromServer;
        {
            // Only the file side registers the French collation. The server must give the same
            // order without it.
            auto file = ReportDatabase::Open(file_, RegisterFrenchCollation, &error);
            QVERIFY2(file, qPrintable(error.Text()));
            QVERIFY2(Datasets(*file, path, conditions, sortFields, &fromFile, &error),
                     qPrintable(error.Text()));
            auto server = ReportDatabase::OpenServer(Server(), &error);
            QVERIFY2(server, qPrintable(error.Text()));
            QVERIFY2(Datasets(*server, path, conditions, sortFields, &fromServer, &error),
                     qPrintable(error.Text()));
        }
        // There are two datasets, head and p, kept in template order, so index 1 is the main one
        // that the formula filters.
        QCOMPARE(fromFile.size(), 2);
        QCOMPARE(fromFile.at(1).rows.size(), rows);
        // Describe is compared rather than row counts, so the server must also give the same value
        // kinds and nulls as the file.
        QCOMPARE(Describe(fromServer), Describe(fromFile));

        auto fileReport = RenderReport(Request(path, false, formula, sort), RegisterFrenchCollation, &error);
        QVERIFY2(fileReport, qPrintable(error.Text()));
        auto serverReport = RenderReport(Request(path, true, formula, sort), {}, &error);
        QVERIFY2(serverReport, qPrintable(error.Text()));
        QCOMPARE(serverReport->Html(), fileReport->Html());
        // The page starts with the head count. It is 5 even when the formula keeps fewer rows,
        // because conditions reach only the main dataset.
        QVERIFY(serverReport->Html().startsWith(QStringLiteral("5")));
    }

    // Each row gives SQL that the engine must refuse, the line it must report and a piece of its
    // message.
    void refusalsLeaveTheServerUntouched_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("message");
        // The [data] section starts on line 5, its SQL on line 6.
        QTest::newRow("insert") << QByteArray("INSERT INTO Patients (Nom) VALUES ('x')\n") << 6
                                << "seule une lecture";
        QTest::newRow("update") << QByteArray("UPDATE Patients SET Nom = 'x'\n") << 6 << "seule une lecture";
        QTest::newRow("delete") << QByteArray("DELETE FROM Patients\n") << 6 << "seule une lecture";
        QTest::newRow("create") << QByteArray("CREATE TABLE Autre (nom text)\n") << 6 << "seule une lecture";
        QTest::newRow("write inside a select")
            << QByteArray(
                   "WITH gone AS (DELETE FROM Patients RETURNING Num)\nSELECT count(*) AS nom FROM gone\n")
            << 6 << "seule une lecture";
        QTest::newRow("locking select")
            << QByteArray("SELECT Nom FROM Patients FOR UPDATE\n") << 6 << "seule une lecture";
        QTest::newRow("two statements") << QByteArray("SELECT Nom FROM Patients; DELETE FROM Patients\n") << 6
                                        << "une seule instruction SELECT";
        QTest::newRow("commit, then write")
            << QByteArray("SELECT Nom FROM Patients;\nCOMMIT;\nCREATE TABLE Autre (nom text)\n") << 6
            << "une seule instruction SELECT";
        QTest::newRow("statement after a comment")
            << QByteArray("SELECT Nom FROM Patients /* ; */ -- ;\n; DROP TABLE Secret\n") << 6
            << "une seule instruction SELECT";
        QTest::newRow("sql error on its line")
            << QByteArray("SELECT Nom,\n   bogus\nFROM Patients\n") << 7 << "bogus";
    }

    // The refused report must name the template and the line. The server must still hold five
    // patients, no row named x, no new table and the one row in Secret.
    void refusalsLeaveTheServerUntouched() {
        QFETCH(QByteArray, data);
        QFETCH(int, line);
        QFETCH(QString, message);
        const QString path =
            WriteTemplate(QByteArray(kPage) + "[data p main]\n" + data + "[body]\n{{#p}}{{nom}}{{/p}}\n");
        ReportError error;
        QVERIFY(!RenderReport(Request(path, true), {}, &error));
        QVERIFY2(error.message.contains(message), qPrintable(error.Text()));
        QCOMPARE(error.line, line);
        QCOMPARE(error.file, path);
        QCOMPARE(AdminScalar(QStringLiteral("SELECT count(*) FROM cabinet.Patients")).toInt(), 5);
        QCOMPARE(AdminScalar(QStringLiteral("SELECT count(*) FROM cabinet.Patients WHERE Nom = 'x'")).toInt(),
                 0);
        // The unquoted CREATE TABLE Autre would fold to lowercase, so the check looks up
        // cabinet.autre.
        QCOMPARE(AdminScalar(QStringLiteral("SELECT to_regclass('cabinet.autre') IS NULL")).toBool(), true);
        QCOMPARE(AdminScalar(QStringLiteral("SELECT count(*) FROM cabinet.Secret")).toInt(), 1);
    }

    // Semicolons inside texts, quoted names, dollar-quoted bodies and comments end nothing.
    void semicolonsInsideTextsAreRead() {
        const QString path = WriteTemplate(QByteArray(kPage) +
                                           "[data p main]\nSELECT 'a;b' AS un, E'c\\';d' AS deux, $x$e;f$x$ "
                                           "AS trois, \"nom\" IS NOT NULL AS \"q;r\""
                                           " /* ; /* ; */ ; */\nFROM Patients WHERE Num = 1 -- ;\n;\n"
                                           "[body]\n{{#p}}{{un}}|{{deux}}|{{trois}}{{/p}}\n");
        ReportError error;
        auto report = RenderReport(Request(path, true), {}, &error);
        QVERIFY2(report, qPrintable(error.Text()));
        // The apostrophe from E'c\';d' comes out HTML-escaped as &apos;. Each semicolon stays
        // inside its value, and the trailing lone semicolon is accepted.
        QCOMPARE(report->Html().trimmed(), QStringLiteral("a;b|c&apos;;d|e;f"));
    }

    // Two datasets read within one open connection must see the same data even when another
    // connection writes between them. A new connection sees the write.
    void datasetsOfOnePrintReadOneSnapshot() {
        const QString path =
            WriteTemplate(QByteArray(kPage) +
                          "[data a main]\nSELECT count(*) AS n FROM Patients\n"
                          "[data b]\nSELECT count(*) AS n FROM Patients\n[body]\n{{#a}}{{n}}{{/a}}");
        ReportTemplate tmpl;
        ReportError error;
        QVERIFY2(LoadReportTemplate(path, &tmpl, &error), qPrintable(error.Text()));
        auto db = ReportDatabase::OpenServer(Server(), &error);
        QVERIFY2(db, qPrintable(error.Text()));
        Dataset first, second;
        QVERIFY2(db->Query(tmpl, tmpl.datasets.at(0), {}, {}, &first, &error), qPrintable(error.Text()));
        // Another desk writes between the two datasets.
        QVERIFY(AdminExec(QStringLiteral("INSERT INTO cabinet.Patients (Nom) VALUES ('Tardif')")));
        QVERIFY2(db->Query(tmpl, tmpl.datasets.at(1), {}, {}, &second, &error), qPrintable(error.Text()));
        // count(*) comes back as a qint64 on the server. Both reads give 5 although the insert
        // came in between.
        QCOMPARE(first.rows.value(0).value(0), QVariant(qint64(5)));
        QCOMPARE(second.rows.value(0).value(0), QVariant(qint64(5)));
        // The first connection is closed before the next one opens, so the next read is a new
        // print.
        db.reset();
        // The next print sees the new row.
        auto next = ReportDatabase::OpenServer(Server(), &error);
        QVERIFY2(next, qPrintable(error.Text()));
        QVERIFY2(next->Query(tmpl, tmpl.datasets.at(1), {}, {}, &second, &error), qPrintable(error.Text()));
        QCOMPARE(second.rows.value(0).value(0), QVariant(qint64(6)));
        next.reset();
        // The added row is removed so that the other tests again find exactly five patients.
        QVERIFY(AdminExec(QStringLiteral("DELETE FROM cabinet.Patients WHERE Nom = 'Tardif'")));
    }

    // The reader role must be refused Secret, which was created after the rights were given, while
    // it still reads Patients.
    void readerRoleReadsOnlyWhatItIsGiven() {
        const QString secret = WriteTemplate(
            QByteArray(kPage) + "[data p main]\nSELECT nom FROM Secret\n[body]\n{{#p}}{{nom}}{{/p}}\n");
        const QString patients = WriteTemplate(
            QByteArray(kPage) +
            "[data p main]\nSELECT Nom FROM Patients WHERE Num = 1\n[body]\n{{#p}}{{Nom}}{{/p}}\n");
        ReportRequest request = Request(secret, true);
        ReportError error;
        // Without the role the superuser reads the table: the role is what refuses it.
        auto report = RenderReport(request, {}, &error);
        QVERIFY2(report, qPrintable(error.Text()));
        QCOMPARE(report->Html().trimmed(), QStringLiteral("caché"));

        request.server.readerRole = QString::fromLatin1(kReaderRole);
        QVERIFY(!RenderReport(request, {}, &error));
        QVERIFY2(error.message.contains(QStringLiteral("permission denied")), qPrintable(error.Text()));
        QCOMPARE(error.line, 6);

        request.templatePath = patients;
        report = RenderReport(request, {}, &error);
        QVERIFY2(report, qPrintable(error.Text()));
        QCOMPARE(report->Html().trimmed(), QStringLiteral("Dupont"));
    }

    // The desk value from the settings must be readable on the connection as the setting
    // orvane.poste.
    void deskIsGivenToTheConnection() {
        const QString path = WriteTemplate(QByteArray(kPage) +
                                           "[data p main]\nSELECT current_setting('orvane.poste') AS poste\n"
                                           "[body]\n{{#p}}{{poste}}{{/p}}\n");
        ReportError error;
        auto report = RenderReport(Request(path, true), {}, &error);
        QVERIFY2(report, qPrintable(error.Text()));
        QCOMPARE(report->Html().trimmed(), QStringLiteral("poste-1"));
    }

    // Each row gives a connection setting and a value that is not a plain name. OpenServer must
    // refuse the value and quote it in its message.
    void namesOutsidePlainOnesAreRefused_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::newRow("desk with a quote") << "desk"
                                           << "p1'; DROP TABLE cabinet.Secret; --";
        QTest::newRow("desk with a space") << "desk"
                                           << "poste 1";
        // A desk name of 64 characters is refused for its length alone.
        QTest::newRow("desk too long") << "desk" << QString(64, u'a');
        QTest::newRow("schema") << "schema"
                                << "cabinet, banque";
        QTest::newRow("role") << "role"
                              << "orvane_ecriture\"; RESET ROLE; --";
    }

    void namesOutsidePlainOnesAreRefused() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        ReportServer server = Server();
        (field == u"desk" ? server.desk : field == u"schema" ? server.schema : server.readerRole) = value;
        ReportError error;
        // The refusal happens at OpenServer, before any query. The Secret row, the target of the
        // quoted DROP, is then checked to still be there.
        QVERIFY(!ReportDatabase::OpenServer(server, &error));
        QVERIFY2(error.message.contains(QStringLiteral("refusé")) && error.message.contains(value),
                 qPrintable(error.Text()));
        QCOMPARE(AdminScalar(QStringLiteral("SELECT count(*) FROM cabinet.Secret")).toInt(), 1);
    }
};

ORVANE_TEST(ReportServerTest)
#include "report_server_test.moc"
