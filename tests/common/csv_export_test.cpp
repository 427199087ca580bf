/*
 * Tests the CSV export at four levels: single fields from each CsvCell kind, whole tables as
 * bytes, files written through WriteCsvFile, and the name chosen in the file dialog. Field rows
 * show the rules. Fields holding the separator, a quote, a line break or an edge blank are quoted,
 * with inner quotes doubled. Text starting with =, +, -, @, tab or CR gets an apostrophe. Numbers
 * use a decimal comma, dates are dd/MM/yyyy and amounts come from cents. The byte test parses the
 * output again with ParseCsv from csv_read_back.h. The file tests read the errors that
 * ScriptedMessages records.
 */
#include "common/csv_export.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include "common/scripted_messages.h"
#include "common/ui/csv_file_chooser.h"
#include "csv_read_back.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

// CsvCell must be a registered metatype to serve as a QTest data column.
Q_DECLARE_METATYPE(orvane::CsvCell)

namespace {

// A folder the test cannot write into; false where permissions are not enforced (root).
bool MakeReadOnly(const QString& folder) {
    // Read and execute for the owner only: the folder can still be listed, but no file can be
    // created in it.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QFile probe(QDir(folder).filePath(QStringLiteral("probe")));
    // A refused open means the permissions are enforced for this user.
    if (!probe.open(QIODevice::WriteOnly)) return true;
    probe.close();
    // The probe is removed so that the folder holds only the files the test puts there.
    probe.remove();
    return false;
}

}  // namespace

class CsvExportTest : public QObject {
    Q_OBJECT

private slots:
    void fields_data() {
        QTest::addColumn<CsvCell>("cell");
        QTest::addColumn<QString>("field");
        QTest::newRow("plain text") << CsvCell::Text("MARTIN") << "MARTIN";
        QTest::newRow("empty") << CsvCell::Text("") << "";
        QTest::newRow("Arabic") << CsvCell::Text("مريم") << "مريم";
        // ';' is the field separator, so the field has to be quoted.
        QTest::newRow("separator") << CsvCell::Text("BEN;ALI") << "\"BEN;ALI\"";
        QTest::newRow("quotes doubled") << CsvCell::Text("dit \"Lulu\"") << "\"dit \"\"Lulu\"\"\"";
        QTest::newRow("line break") << CsvCell::Text("rue 1\nOran") << "\"rue 1\nOran\"";
        QTest::newRow("leading blank") << CsvCell::Text(" Oran") << "\" Oran\"";
        QTest::newRow("trailing blank") << CsvCell::Text("Oran ") << "\"Oran \"";
        // These leading characters could start a spreadsheet formula, so the field gets an
        // apostrophe in front. An '=' elsewhere in the text is left alone.
        QTest::newRow("formula =") << CsvCell::Text("=1+1") << "'=1+1";
        QTest::newRow("formula +") << CsvCell::Text("+213 555") << "'+213 555";
        QTest::newRow("formula -") << CsvCell::Text("-2") << "'-2";
        QTest::newRow("formula @") << CsvCell::Text("@SUM(A1)") << "'@SUM(A1)";
        QTest::newRow("formula tab") << CsvCell::Text("\tx") << "'\tx";
        // A carriage return needs both guards: the apostrophe goes inside the quotes.
        QTest::newRow("formula carriage return") << CsvCell::Text("\rx") << "\"'\rx\"";
        QTest::newRow("formula and separator")
            << CsvCell::Text("=HYPERLINK(\"x\";\"y\")") << "\"'=HYPERLINK(\"\"x\"\";\"\"y\"\")\"";
        QTest::newRow("equals inside is harmless") << CsvCell::Text("a=b") << "a=b";
        QTest::newRow("integer") << CsvCell::Integer(-42) << "-42";
        QTest::newRow("number with point") << CsvCell::Number("2.5") << "2,5";
        // A Number cell gets no apostrophe for its minus sign; only text cells are guarded.
        QTest::newRow("negative number unguarded") << CsvCell::Number("-3") << "-3";
        // The leading zero of a number written as text is kept.
        QTest::newRow("hour kept") << CsvCell::Number("09") << "09";
        QTest::newRow("not a number stays a guarded text") << CsvCell::Number("=1") << "'=1";
        QTest::newRow("date") << CsvCell::Date(QDate(2026, 3, 7)) << "07/03/2026";
        QTest::newRow("no date") << CsvCell::Date(QDate()) << "";
        QTest::newRow("date text") << CsvCell::DateText("29/02/2024") << "29/02/2024";
        // DateText is written as given, without checking that the date exists.
        QTest::newRow("impossible date stays text") << CsvCell::DateText("31/02/2024") << "31/02/2024";
        // Amount takes whole cents: 123405 gives 1234,05.
        QTest::newRow("cents") << CsvCell::Amount(123405) << "1234,05";
        QTest::newRow("negative cents unguarded") << CsvCell::Amount(-150000) << "-1500,00";
        QTest::newRow("cents under one") << CsvCell::Amount(-5) << "-0,05";
        QTest::newRow("zero") << CsvCell::Amount(0) << "0,00";
        // 999 999 999 999 999 cents gives 13 integer digits and 2 decimals, with no grouping and
        // no exponent.
        QTest::newRow("largest cents") << CsvCell::Amount(999'999'999'999'999) << "9999999999999,99";
        // A second argument of 0 writes whole units with no decimal part.
        QTest::newRow("whole units") << CsvCell::Amount(1500, 0) << "1500";
        QTest::newRow("stored fee") << CsvCell::StoredAmount(1500.5) << "1500,50";
        // StoredAmount takes a double and rounds to cents away from zero: -0.125 gives -0,13.
        QTest::newRow("stored, rounded away from zero") << CsvCell::StoredAmount(-0.125) << "-0,13";
    }
    void fields() {
        QFETCH(CsvCell, cell);
        QFETCH(QString, field);
        QCOMPARE(CsvField(cell), field);
    }

    // The bytes a spreadsheet opens: BOM, heading row, ";" and CRLF, and the values read back.
    void fileBytesReadBack() {
        CsvTable table;
        // The trailing blank of "Date " makes that heading quoted, as the expected bytes show.
        table.headings = {"N°", "Nom", "Date ", "Montant"};
        // One text cell holds a separator, quotes, a CRLF and Arabic, and ParseCsv must give it
        // back whole.
        table.rows << CsvRow{CsvCell::Integer(1), CsvCell::Text("BEN;\"Ali\"\r\nمريم"),
                             CsvCell::Date(QDate(2026, 12, 13)), CsvCell::Amount(-1234505)}
                   << CsvRow{CsvCell::Integer(2), CsvCell::Text("=cmd"), CsvCell(), CsvCell::Amount(7)};
        const QByteArray bytes = CsvBytes(table);
        // The UTF-8 byte-order mark EF BB BF comes before the heading row.
        QVERIFY(bytes.startsWith(QByteArray("\xEF\xBB\xBFN°;Nom;\"Date \";Montant\r\n")));
        // The last record also ends with CRLF. Amount(7) gives 0,07.
        QVERIFY(bytes.endsWith(QByteArray("2;'=cmd;;0,07\r\n")));
        bool ok = false;
        // ParseCsv sets ok to false when the BOM is missing, a quote is out of place, a bare LF
        // appears or a record has no CRLF at its end.
        const QList<QStringList> back = ParseCsv(bytes, &ok);
        QVERIFY(ok);
        QCOMPARE(back, (QList<QStringList>{{"N°", "Nom", "Date ", "Montant"},
                                           {"1", "BEN;\"Ali\"\r\nمريم", "13/12/2026", "-12345,05"},
                                           {"2", "'=cmd", "", "0,07"}}));
    }

    void writesAndReplaces() {
        QTemporaryDir dir;
        const QString path = dir.filePath("Patients.csv");
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // If the old file were only overwritten and not replaced, its longer content would leave a
        // tail that ReadCsvFile would reject or return as extra fields.
        old.write("an older, longer file that must not leave a tail behind");
        old.close();
        ScriptedMessages messages;
        CsvTable table{{"Nom"}, {{CsvCell::Text("ÉLIE")}}};
        // A successful write shows no message.
        QVERIFY(WriteCsvFile(path, table, messages));
        QVERIFY(messages.entries.isEmpty());
        bool ok = false;
        QCOMPARE(ReadCsvFile(path, &ok), (QList<QStringList>{{"Nom"}, {"ÉLIE"}}));
        QVERIFY(ok);
        // Nothing left beside it: the temporary file was renamed over the target.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"Patients.csv"});
    }

    // A write that cannot be made is told in French, and leaves no file (or the old one).
    void failedWriteLeavesNoFile() {
        QTemporaryDir dir;
        ScriptedMessages messages;
        const CsvTable table{{"Nom"}, {{CsvCell::Text("X")}}};
        const QString missing = dir.filePath("absent/Liste.csv");
        // The parent folder does not exist, so the write returns false and nothing is created.
        QVERIFY(!WriteCsvFile(missing, table, messages));
        QVERIFY(!QFile::exists(missing));
        QCOMPARE(messages.entries.size(), 1);
        QCOMPARE(messages.Last()->title, QStringLiteral("Orvane"));
        QCOMPARE(messages.Last()->icon, Messages::Icon::Error);
        QVERIFY(messages.Last()->text.startsWith("Le fichier n'a pas pu être enregistré :\n"));
        // The message gives the path with the platform's own separators.
        QVERIFY(messages.Last()->text.contains(QDir::toNativeSeparators(missing)));
        QVERIFY(messages.Last()->text.endsWith("Le dossier n'existe pas."));

        const QString locked = dir.filePath("locked");
        QVERIFY(QDir(dir.path()).mkdir("locked"));
        const QString kept = QDir(locked).filePath("Ancienne.csv");
        QFile old(kept);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        // enforced is true only when the probe write was really refused.
        const bool enforced = MakeReadOnly(locked);
        // On leaving, write permission is given back so the temporary folder and its file can be
        // removed.
        const auto restore = qScopeGuard([&] {
            QFile::setPermissions(locked,
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        });
        // Root writes into a read-only folder all the same: /proc then stands for a folder
        // nobody can write into.
        const QString readOnly = enforced ? locked : QStringLiteral("/proc");
        // A system where the user's permissions are not enforced and that has no /proc offers
        // no folder where a write is refused: the failure cannot be caused there.
        if (!QFileInfo(readOnly).isDir()) QSKIP("no folder closed to writing for this user");
        // Clearing the first case's message leaves only this case's message to count.
        messages.Clear();
        QVERIFY(!WriteCsvFile(QDir(readOnly).filePath("Liste.csv"), table, messages));
        QVERIFY(!QFile::exists(QDir(readOnly).filePath("Liste.csv")));
        // Exactly one message is shown for the refused write.
        QCOMPARE(messages.Informed().size(), 1);
        QVERIFY(messages.Informed().at(0).endsWith("Le dossier ou le fichier est protégé en écriture."));
        if (enforced) {
            // The file already there is kept whole, and no temporary file stays beside it.
            QVERIFY(!WriteCsvFile(kept, table, messages));
            QCOMPARE(QDir(locked).entryList(QDir::Files), QStringList{"Ancienne.csv"});
            // old was closed after writing, so it can be opened again here to read its content.
            QVERIFY(old.open(QIODevice::ReadOnly));
            QCOMPARE(old.readAll(), QByteArray("old"));
        }
    }

    // The name typed in the dialog gets its ".csv" when it lacks it; a cancel stays empty.
    void chosenNameEndsInCsv_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("path");
        QTest::newRow("typed without") << "/docs/Patients"
                                       << "/docs/Patients.csv";
        QTest::newRow("typed with") << "/docs/liste.csv"
                                    << "/docs/liste.csv";
        // The existing suffix is checked without regard to case.
        QTest::newRow("in capitals") << "/docs/LISTE.CSV"
                                     << "/docs/LISTE.CSV";
        // A different extension is kept, and .csv is added after it.
        QTest::newRow("another extension") << "/docs/liste.txt"
                                           << "/docs/liste.txt.csv";
        // An empty name from a cancelled dialog stays empty and does not become ".csv".
        QTest::newRow("cancelled") << ""
                                   << "";
    }
    void chosenNameEndsInCsv() {
        QFETCH(QString, chosen);
        // QTEST compares the result with the "path" column of the current row.
        QTEST(WithCsvSuffix(chosen), "path");
    }
};

ORVANE_TEST(CsvExportTest)
#include "csv_export_test.moc"
