#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "store/database.h"
#include "store/server_settings.h"
#include "store/store_error.h"
#include "test_registry.h"
#include "test_server.h"

using namespace orvane;
using namespace orvane::test;

// One desk's link to the server: writes take turns and say "réessayez" when the other desk
// holds the turn too long, a link cut while idle is opened again once, a server that stays
// away is said, a read loop that runs statements inside it reads all its rows, and a
// transaction where a statement failed never commits as if it had not.
class ServerLinkTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    ServerSettings settings_;

    std::unique_ptr<Database> Open() {
        QString error;
        auto db = Database::OpenServer(settings_, DatabaseKind::Practice, &error);
        if (!db) qWarning("%s", qPrintable(error));
        return db;
    }

private slots:
    void initTestCase() { settings_ = PutPracticeOnTestServer(folder_.path()); }

    void aWriteWaitsItsTurnThenSaysRetry() {
        auto first = Open();
        auto second = Open();
        QVERIFY(first && second);
        second->Control("SET lock_timeout = '300ms'");
        Transaction holding(*first);
        first->Exec("INSERT INTO Diagno (Num, denom, Ordre) VALUES (50, 'Grippe', 50)");
        try {
            Transaction waiting(*second);
            QFAIL("the second desk got the turn while the first held it");
        } catch (const StoreError& e) {
            QCOMPARE(e.Why(), StoreError::Reason::Busy);
            QVERIFY2(e.Description().contains("réessayez"), qPrintable(e.Description()));
        }
        holding.Commit();
        // Once the turn is free the second desk writes, and sees the first one's row.
        Transaction now(*second);
        QCOMPARE(second->Scalar("SELECT denom FROM Diagno WHERE Num = 50").toString(),
                 QStringLiteral("Grippe"));
        now.Commit();
        first->Exec("DELETE FROM Diagno WHERE Num = 50");
    }

    void aLinkCutWhileIdleIsOpenedAgainOnce() {
        auto desk = Open();
        auto admin = Open();
        QVERIFY(desk && admin);
        const int before = desk->Scalar("SELECT pg_backend_pid()").toInt();
        admin->Exec("SELECT pg_terminate_backend(?)", {before});
        QCOMPARE(desk->Scalar("SELECT count(*) FROM Diagno").toInt(), 1);
        QVERIFY(desk->Scalar("SELECT pg_backend_pid()").toInt() != before);
        // The search path of the schema is set again on the new link.
        QCOMPARE(desk->Scalar("SELECT current_schema()").toString(), QStringLiteral("cabinet"));
    }

    void aServerThatStaysAwayIsSaid() {
        auto desk = Open();
        QVERIFY(desk);
        // The server's own database, from which the practice's can be closed to new links.
        QSqlDatabase admin = QSqlDatabase::addDatabase("QPSQL", "server-link-admin");
        admin.setHostName(settings_.host);
        admin.setPort(settings_.port);
        admin.setUserName(settings_.user);
        admin.setDatabaseName("postgres");
        QVERIFY(admin.open());
        QSqlQuery q(admin);
        QVERIFY(q.exec(QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS false").arg(settings_.database)));
        QVERIFY(q.exec(QStringLiteral("SELECT pg_terminate_backend(%1)")
                           .arg(desk->Scalar("SELECT pg_backend_pid()").toInt())));
        try {
            desk->Scalar("SELECT count(*) FROM Diagno");
            QFAIL("a lost link passed as a result");
        } catch (const StoreError& e) {
            QCOMPARE(e.Why(), StoreError::Reason::ConnectionLost);
        }
        QVERIFY(q.exec(QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS true").arg(settings_.database)));
        q = QSqlQuery();
        admin = QSqlDatabase();
        QSqlDatabase::removeDatabase("server-link-admin");
    }

    void aReadLoopThatRunsStatementsReadsAllItsRows() {
        auto db = Open();
        QVERIFY(db);
        {
            Transaction t(*db);
            db->Exec(
                "INSERT INTO Memos (Num, Num_patient, Mesure1) SELECT g, 1, 'x' FROM generate_series(1, 700) "
                "g");
            t.Commit();
        }
        int rows = 0;
        QSqlQuery loop = db->Exec("SELECT Num FROM Memos ORDER BY Num");
        while (loop.next()) {
            ++rows;
            QCOMPARE(db->Scalar("SELECT Mesure1 FROM Memos WHERE Num = ?", {loop.value(0)}).toString(),
                     QStringLiteral("x"));
        }
        QCOMPARE(rows, 700);
        db->Exec("DELETE FROM Memos");
    }

    void aFailedStatementNeverCommitsAsIfItHadNot() {
        auto db = Open();
        QVERIFY(db);
        {
            Transaction t(*db);
            db->Exec("INSERT INTO Diagno (Num, denom, Ordre) VALUES (60, 'Angine', 60)");
            try {
                db->Exec("INSERT INTO Diagno (Num, denom, Ordre) VALUES (60, 'Angine', 60)");
            } catch (const StoreError&) {
                // A store that goes on after a failed statement...
            }
            // ...is told at the commit, and the transaction is rolled back when it goes.
            QVERIFY_THROWS_EXCEPTION(StoreError, t.Commit());
        }
        QCOMPARE(db->Scalar("SELECT count(*) FROM Diagno WHERE Num = 60").toInt(), 0);
    }

    void insertedRowsGetTheirNumbers() {
        auto db = Open();
        QVERIFY(db);
        const int a = db->InsertNumbered("INSERT INTO Patients (Nom) VALUES ('A')", {});
        const int b = db->InsertNumbered("INSERT INTO Patients (Nom) VALUES ('B')", {});
        QCOMPARE(b, a + 1);
        // A number given explicitly moves the counter past it; a deleted last number is never
        // given again, as on SQLite.
        db->Exec("INSERT INTO Patients (Num, Nom) VALUES (40, 'C')");
        db->Exec("DELETE FROM Patients WHERE Num = 40");
        QCOMPARE(db->InsertNumbered("INSERT INTO Patients (Nom) VALUES ('D')", {}), 41);
        // A key without a counter takes the highest + 1.
        db->Exec("INSERT INTO Categories (denom) VALUES ('Sirops')");
        QCOMPARE(db->Scalar("SELECT Num FROM Categories WHERE denom = 'Sirops'").toInt(), 2);
    }
};

ORVANE_TEST(ServerLinkTest)
#include "server_link_test.moc"
