/*
 * Runs two desk_driver processes at once on one practice database, which PutPracticeOnTestServer
 * sets up for each test in a temporary folder, and checks the printed lines and the rows left in
 * the database. Desk wraps a process and buffers its output lines. NextLine lets a test step a
 * desk through its turns, writing to its standard input between lines, while AllLines waits for
 * the process to end and takes everything left. Open reads the server settings written into the
 * folder so the test can check the database afterwards.
 */
#include <QDir>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "pdf_text.h"
#include "store/database.h"
#include "store/server_settings.h"
#include "test_registry.h"
#include "test_server.h"

using namespace orvane;
using namespace orvane::test;

// Two desks on one practice's server, each a process of its own (desk_driver), at the same
// time: the numbers they give stay unique, a medical file saved from both is refused on the
// second, and their prints never mix the working tables.
class TwoDesksTest : public QObject {
    Q_OBJECT

    struct Desk {
        std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
        QStringList lines;
        // The next line the desk prints, waiting up to a minute.
        QString NextLine() {
            while (lines.isEmpty()) {
                // With no line within sixty seconds an empty string comes back, so the caller's
                // comparison fails instead of hanging.
                if (!process->canReadLine() && !process->waitForReadyRead(60000)) return {};
                while (process->canReadLine()) lines << QString::fromUtf8(process->readLine()).trimmed();
            }
            return lines.takeFirst();
        }
        QStringList AllLines() {
            // The buffer is cleared after being taken, so a later call returns only lines printed
            // since.
            process->waitForFinished(120000);
            while (process->canReadLine()) lines << QString::fromUtf8(process->readLine()).trimmed();
            QStringList all = lines;
            lines.clear();
            return all;
        }
    };

    static std::unique_ptr<Desk> Start(const QStringList& arguments) {
        auto desk = std::make_unique<Desk>();
        // Error output goes to the test's own, leaving the standard output for the protocol lines
        // read here.
        desk->process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        desk->process->start(QStringLiteral(ORVANE_DESK_DRIVER), arguments);
        return desk;
    }

    static std::unique_ptr<Database> Open(const QString& folder) {
        QString error;
        const auto settings =
            ReadServerSettings(QDir(folder).filePath(QString::fromLatin1(kServerSettingsFile)), &error);
        // A null result when the settings cannot be read; callers check it with QVERIFY.
        if (!settings) return nullptr;
        return Database::OpenServer(*settings, DatabaseKind::Practice, &error);
    }

private slots:
    void numbersStayUnique() {
        QTemporaryDir folder;
        PutPracticeOnTestServer(folder.path());
        constexpr int kEach = 150;
        auto a = Start({"patients", folder.path(), QString::number(kEach), "A"});
        auto b = Start({"patients", folder.path(), QString::number(kEach), "B"});
        QSet<QString> nums;
        QSet<QString> cards;
        // Both desks are already running, so waiting for the first to end lets the second go on at
        // the same time.
        for (Desk* desk : {a.get(), b.get()}) {
            const QStringList lines = desk->AllLines();
            QCOMPARE(desk->process->exitCode(), 0);
            QCOMPARE(lines.size(), kEach);
            for (const QString& line : lines) {
                const QStringList parts = line.split(u' ');
                QCOMPARE(parts.value(0), QStringLiteral("added"));
                nums << parts.value(1);
                cards << parts.value(2);
            }
        }
        // 300 distinct numbers and cards from 300 "added" lines mean neither desk was given a
        // number or card the other had; the database counts confirm it.
        QCOMPARE(nums.size(), 2 * kEach);
        QCOMPARE(cards.size(), 2 * kEach);
        auto db = Open(folder.path());
        QVERIFY(db);
        QCOMPARE(db->Scalar("SELECT count(DISTINCT Num) FROM Patients").toInt(), 2 * kEach);
        QCOMPARE(db->Scalar("SELECT count(DISTINCT N_Carte) FROM Patients").toInt(), 2 * kEach);
    }

    void fileSavedFromBothIsRefusedOnTheSecond() {
        QTemporaryDir folder;
        PutPracticeOnTestServer(folder.path());
        {
            auto db = Open(folder.path());
            QVERIFY(db);
            db->Exec(
                "INSERT INTO Patients (Num, Nom, Prenom, Sexe, tel, Flag_H) VALUES (1, 'BENALI', 'Amine', 0, "
                "'000', 0)");
        }
        auto first = Start({"medfile", folder.path(), "1", "021 11 11 11"});
        auto second = Start({"medfile", folder.path(), "1", "021 22 22 22"});
        // Both desks load the file before either saves, so each holds the same stamp.
        QCOMPARE(first->NextLine(), QStringLiteral("loaded"));
        QCOMPARE(second->NextLine(), QStringLiteral("loaded"));
        first->process->write("go\n");
        QCOMPARE(first->NextLine(), QStringLiteral("saved"));
        second->process->write("go\n");
        // The second save finds the record changed by the first and reports "changed", and the
        // first telephone is what remains.
        QCOMPARE(second->NextLine(), QStringLiteral("changed"));
        auto db = Open(folder.path());
        QCOMPARE(db->Scalar("SELECT tel FROM Patients WHERE Num = 1").toString(),
                 QStringLiteral("021 11 11 11"));
        QCOMPARE(first->AllLines(), QStringList());
        // The driver ends with code 0 after "changed", since the refusal is the expected outcome.
        QCOMPARE(second->process->exitCode(), 0);
    }

    void printsNeverMixTheirWorkingRows() {
        QTemporaryDir folder;
        PutPracticeOnTestServer(folder.path());
        QFile report(QDir(folder.path()).filePath("Desks.RPT"));
        QVERIFY(report.open(QIODevice::WriteOnly));
        // The template selects the Patient column of Prov in rowid order and prints one paragraph
        // per row.
        report.write(
            "[page]\nsize = A4\nmargins = 15\n[data rows main]\nSELECT Patient FROM Prov ORDER BY rowid\n"
            "[body]\n{{#rows}}<p>{{Patient}}</p>\n{{/rows}}\n");
        report.close();
        constexpr int kEach = 12;
        auto a = Start({"print", folder.path(), QString::number(kEach), "AAA"});
        auto b = Start({"print", folder.path(), QString::number(kEach), "BBB"});
        for (auto [desk, own, other] :
             {std::tuple{a.get(), "AAA", "BBB"}, std::tuple{b.get(), "BBB", "AAA"}}) {
            const QStringList lines = desk->AllLines();
            QCOMPARE(desk->process->exitCode(), 0);
            QCOMPARE(lines.size(), kEach);
            for (int i = 0; i < kEach; ++i) {
                // The part after "printed " is the path of the PDF.
                const QString pdf = lines[i].section(u' ', 1);
                const QString text = PdfText(pdf);
                // Each print shows its own ten rows of this round, and nothing of the other desk.
                for (int row = 1; row <= 10; ++row)
                    QVERIFY2(
                        text.contains(QStringLiteral("%1-%2-%3").arg(QLatin1String(own)).arg(i + 1).arg(row)),
                        qPrintable(text));
                QVERIFY2(!text.contains(QLatin1String(other)), qPrintable(text));
                // Exactly ten occurrences, one for each of this round's rows, such as "AAA-3-1" to
                // "AAA-3-10" for desk AAA's third print, so no other round's rows slipped in.
                QCOMPARE(text.count(QLatin1String(own)), 10);
            }
        }
    }
};

ORVANE_TEST(TwoDesksTest)
#include "two_desks_test.moc"
