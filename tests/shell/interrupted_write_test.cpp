#include <QFile>
#include <QTest>

#include "shell/practice_files.h"
#include "shell/startup.h"
#include "shell_fixture.h"
#include "store/database.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

// A practice file as a crash leaves it in the middle of a write: the file and its rollback
// journal, copied while a transaction is open.
class InterruptedWriteTest : public QObject {
    Q_OBJECT

private slots:
    // The next start rolls the write back and opens the practice as it was before it; the
    // checks call the file unfinished, never damaged.
    void aWriteCutShortIsRolledBackAtStart() {
        ShellFixture f;
        const QString blank = f.folder.File(QStringLiteral("VXM_00.MDB"));
        const QString live = f.session.PracticeDBPath;
        QString error;
        {
            QVERIFY(QFile::copy(blank, QStringLiteral("%1.work").arg(live)));
            auto db = Database::Open(QStringLiteral("%1.work").arg(live), &error);
            QVERIFY2(db, qPrintable(error));
            db->Exec(QStringLiteral("INSERT INTO Diagno (Num, denom, Ordre) VALUES (500, 'Avant', 500)"));
            // A tiny page cache makes the write reach the file before its end, as a long write
            // does: the journal then holds what the file held before.
            db->Exec(QStringLiteral("PRAGMA cache_size = 1"));
            Transaction transaction(*db);
            for (int i = 0; i < 200; ++i)
                db->Exec(QStringLiteral("INSERT INTO Diagno (Num, denom, Ordre) VALUES (?, 'Pendant' || "
                                        "hex(randomblob(500)), ?)"),
                         {1000 + i, 1000 + i});
            db->Exec(QStringLiteral("UPDATE Diagno SET denom = 'Change' WHERE Num = 500"));
            // The crash image: the file and its journal as they are now.
            QVERIFY(QFile::copy(QStringLiteral("%1.work").arg(live), live));
            QVERIFY(
                QFile::copy(QStringLiteral("%1.work-journal").arg(live), live + QStringLiteral("-journal")));
        }
        QVERIFY(HotJournal(live));
        const FileCheck check = CheckPracticeFile(live, true);
        QVERIFY(!check.ok);
        QVERIFY2(check.problem.contains(QStringLiteral("écriture interrompue")), qPrintable(check.problem));
        QVERIFY2(!check.problem.contains(QStringLiteral("illisible")), qPrintable(check.problem));

        const StartupOutcome outcome = RunStartup(f.session, {});
        QVERIFY2(outcome == StartupOutcome::Ready, qPrintable(f.messages.Informed().join(u'|')));
        QVERIFY(!HotJournal(live));
        Database& db = *f.session.PracticeDB;
        QCOMPARE(db.Scalar(QStringLiteral("SELECT denom FROM Diagno WHERE Num = 500")).toString(),
                 QStringLiteral("Avant"));
        QCOMPARE(db.Scalar(QStringLiteral("SELECT count(*) FROM Diagno WHERE denom LIKE 'Pendant%'")).toInt(),
                 0);
        QCOMPARE(db.Scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }
};

ORVANE_TEST(InterruptedWriteTest)
#include "interrupted_write_test.moc"
