/*
 * Tests the fixed-size record configuration file: reading and writing records by number, the
 * times-7 text encoding, both password layouts, and the setup tool that writes the file. The
 * helpers in the anonymous namespace build records and raw bytes on their own, so expected values
 * never come from the functions under test. Most tests write a file under a fresh name from
 * NewPath, call one library function, and compare the result either byte for byte or as a decoded
 * record. The setup tool is run as a child process; the test checks its exit codes and that a
 * refused run leaves the file byte for byte.
 */
#include "shell/config_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "legacy_password.h"
#include "temp_app_folder.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

namespace {

// Records are built here slot by slot and written as raw little-endian bytes, so that the
// tests do not lean on the code they check.
QByteArray RawRecord(const ConfigRecord& record) {
    QByteArray bytes;
    // Each slot is written low byte first, so the value 0x0201 becomes the bytes 01 02.
    for (quint16 v : record) {
        bytes.append(static_cast<char>(v & 0xFF));
        bytes.append(static_cast<char>(v >> 8));
    }
    return bytes;
}

// Starts from an all-zero record and sets only the listed slots; if a slot is listed twice, the
// later value wins.
ConfigRecord SlotsOf(std::initializer_list<std::pair<int, quint16>> values) {
    ConfigRecord record{};
    for (auto [slot, value] : values) record[static_cast<size_t>(slot)] = value;
    return record;
}

// An identity record the way the installed files hold it.
ConfigRecord IdentityRecord(const QString& text, int lengthSlot = -1) {
    // Characters past 41 are dropped, and slot 41 holds seven times the length unless lengthSlot
    // gives a raw value. For "OK", slots 0 and 1 hold 7 x 79 = 553 and 7 x 75 = 525, and slot 41
    // holds 14.
    ConfigRecord record{};
    for (int i = 0; i < text.size() && i < 41; ++i)
        record[static_cast<size_t>(i)] = static_cast<quint16>(text.at(i).unicode() * 7);
    record[41] = static_cast<quint16>(lengthSlot >= 0 ? lengthSlot : text.size() * 7);
    return record;
}

// A record whose every byte tells its record number and position, to see what moved.
QByteArray PatternRecord(int number) {
    QByteArray bytes(kConfigRecordSize, '\0');
    // Each value is cut to one byte, so record 1 starts at 18 and record 2 at 35; neighbouring
    // records differ by 17 at every position, which is never 0 modulo 256.
    for (int i = 0; i < kConfigRecordSize; ++i) bytes[i] = static_cast<char>(number * 17 + i + 1);
    return bytes;
}

QString Repeat(const QString& unit, int n) { return unit.repeated(n); }

}  // namespace

class ConfigFileTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Numbers the files c0.CFG, c1.CFG and so on in the shared temporary folder, so data rows
    // never see each other's files.
    int counter_ = 0;
    QString NewPath() { return dir_.filePath(QStringLiteral("c%1.CFG").arg(counter_++)); }

private slots:
    void decodeIdentity_data() {
        QTest::addColumn<ConfigRecord>("record");
        QTest::addColumn<QString>("expected");
        const QString full41 = Repeat(QStringLiteral("ABCDEFG"), 6).left(41);
        // A length slot of 0 gives an empty text, even though the character slots are filled.
        QTest::newRow("length slot 0") << IdentityRecord(QStringLiteral("Dr ALI"), 0) << QString();
        // 287 is 41 x 7, so all 41 characters come back.
        QTest::newRow("length slot 287") << IdentityRecord(full41, 287) << full41;
        // A length slot of 420 stands for 60 characters, but decoding still stops at 41.
        QTest::newRow("length above 41 stops at 41") << IdentityRecord(full41, 7 * 60) << full41;
        // 20 / 7 rounds down to 2, so only "AB" of "ABCD" is decoded.
        QTest::newRow("length slot not a multiple of 7")
            << IdentityRecord(QStringLiteral("ABCD"), 20) << QStringLiteral("AB");
        QTest::newRow("accents and Arabic")
            << IdentityRecord(QString::fromUtf8("Médecine عيادة")) << QString::fromUtf8("Médecine عيادة");
        // Codes are 7 x the character, rounded down when a slot is not a multiple of 7.
        QTest::newRow("slot divided by 7")
            << SlotsOf({{0, 7 * 'O' + 6}, {1, 7 * 'K'}, {41, 14}}) << QStringLiteral("OK");
    }
    void decodeIdentity() {
        QFETCH(ConfigRecord, record);
        QFETCH(QString, expected);
        QCOMPARE(DecodeConfigText(record), expected);
    }

    void encodeIdentity() {
        const QString text = QString::fromUtf8("Cabinet Médical عيادة");
        const ConfigRecord record = EncodeConfigText(text);
        QCOMPARE(record, IdentityRecord(text));
        // Encoding keeps only the first 41 characters, so 50 x's decode as 41.
        QCOMPARE(DecodeConfigText(EncodeConfigText(Repeat(QStringLiteral("x"), 50))),
                 Repeat(QStringLiteral("x"), 41));
        QVERIFY(ConfigTextFits(text));
        QVERIFY(!ConfigTextFits(Repeat(QStringLiteral("x"), 42)));
        // 0xFFFF / 7 rounds down to 9362, and 9362 x 7 = 65534 still fits in 16 bits; one more
        // code gives 65541.
        QVERIFY(ConfigTextFits(QString(QChar(char16_t(0xFFFF / 7)))));
        QVERIFY(!ConfigTextFits(QString(QChar(char16_t(0xFFFF / 7 + 1)))));  // 7 x code would overflow a slot
    }

    void readRecord_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("number");
        QTest::addColumn<ConfigRecord>("expected");
        // Record 1 is a pattern and record 2 carries distinct low and high bytes, so reading
        // record 2 checks both the offset and the byte order.
        const QByteArray two = PatternRecord(1) + RawRecord(SlotsOf({{0, 0x0201}, {41, 0xFFEE}}));
        QTest::newRow("little-endian slots") << two << 2 << SlotsOf({{0, 0x0201}, {41, 0xFFEE}});
        // Record numbers start at 1. A record past the end, a record that is only partly there,
        // number 0 and an empty file all read as an all-zero record.
        QTest::newRow("past the end") << two << 3 << ConfigRecord{};
        // The file is one byte short of two records, so record 2 is incomplete.
        QTest::newRow("cut short") << two.left(2 * kConfigRecordSize - 1) << 2 << ConfigRecord{};
        QTest::newRow("number 0") << two << 0 << ConfigRecord{};
        QTest::newRow("empty file") << QByteArray() << 1 << ConfigRecord{};
    }
    void readRecord() {
        QFETCH(QByteArray, file);
        QFETCH(int, number);
        QFETCH(ConfigRecord, expected);
        const QString path = NewPath();
        QVERIFY(WriteAll(path, file));
        QCOMPARE(ReadConfigRecord(path, number), expected);
        // A file that does not exist also reads as an all-zero record rather than failing.
        QCOMPARE(ReadConfigRecord(dir_.filePath(QStringLiteral("missing.CFG")), 1), ConfigRecord{});
    }

    void loadPracticeIdentity() {
        // 60 records: the identity of set 3 in records 37 to 52, another set (1) in 5 to 20.
        QByteArray file;
        for (int n = 1; n <= 60; ++n) {
            QString text;
            // "T1 " plus 36 x's is 39 characters, and "T10 " plus 36 is 40, so every text is
            // longer than the narrower widths.
            if (n >= 37 && n <= 52)
                text = QStringLiteral("T%1 ").arg(n - 36) + Repeat(QStringLiteral("x"), 36);
            if (n >= 5 && n <= 20) text = QStringLiteral("S%1").arg(n - 4);
            file += RawRecord(IdentityRecord(text));
        }
        const QString path = NewPath();
        QVERIFY(WriteAll(path, file));

        // Each of the 16 texts is cut to its width and padded with spaces up to it. Text 3, for
        // example, is 39 characters and comes back as its first 20.
        const int widths[16] = {40, 40, 20, 20, 30, 38, 38, 38, 40, 40, 20, 20, 30, 38, 38, 38};
        // The call without a set number returns the texts from records 37 to 52.
        const auto texts = LoadPracticeIdentity(path);
        for (int k = 1; k <= 16; ++k) {
            const QString text = texts[static_cast<size_t>(k - 1)];
            QCOMPARE(text.size(), widths[k - 1]);
            const QString full = QStringLiteral("T%1 ").arg(k) + Repeat(QStringLiteral("x"), 36);
            QCOMPARE(text, full.left(widths[k - 1]).leftJustified(widths[k - 1], QLatin1Char(' ')));
        }
        const auto set1 = LoadPracticeIdentity(path, 1);
        QCOMPARE(set1[0], QStringLiteral("S1").leftJustified(40, QLatin1Char(' ')));
        QCOMPARE(set1[15].trimmed(), QStringLiteral("S16"));

        // A file that stops inside record 40: texts 4 to 16 are blank, texts 1 to 3 still read.
        QVERIFY(WriteAll(path, file.left(39 * kConfigRecordSize + 10)));
        const auto cut = LoadPracticeIdentity(path);
        // Text 3 comes from record 39, which is whole in the cut file; its 39 characters fill the
        // 20-character width, so no padding is added.
        QCOMPARE(cut[2], (QStringLiteral("T3 ") + Repeat(QStringLiteral("x"), 36)).left(20));
        for (int k = 4; k <= 16; ++k)
            QCOMPARE(cut[static_cast<size_t>(k - 1)], QString(widths[k - 1], QLatin1Char(' ')));
        const auto missing = LoadPracticeIdentity(dir_.filePath(QStringLiteral("missing.CFG")));
        // A missing file gives blank texts padded to full width, not empty strings.
        QCOMPARE(missing[0], QString(40, QLatin1Char(' ')));
    }

    // The old records keep opening the program; the comparison ignores case and outer spaces.
    void passwordMatches_data() {
        QTest::addColumn<ConfigRecord>("record");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("matches");
        // Old layout: slot 0 holds the plain length, 4, and the following slots hold seven times
        // each character.
        const ConfigRecord legacy = SlotsOf({{0, 4}, {1, 7 * 'A'}, {2, 7 * 'B'}, {3, 7 * 'C'}, {4, 7 * '1'}});
        QTest::newRow("old record, same") << legacy << "ABC1" << true;
        QTest::newRow("old record, small letters and spaces") << legacy << "  abc1 " << true;
        QTest::newRow("old record, shorter") << legacy << "ABC" << false;
        QTest::newRow("old record, longer") << legacy << "ABC12" << false;
        QTest::newRow("old record, empty") << legacy << "" << false;
        // The stored text " Z " matches "z" because outer spaces on the stored side are ignored as
        // well.
        QTest::newRow("old record with outer spaces")
            << SlotsOf({{0, 3}, {1, 7 * ' '}, {2, 7 * 'Z'}, {3, 7 * ' '}}) << "z" << true;
        // Hashed from " Mé2x "; a match on "MÉ2X" shows that case folding reaches accented
        // letters, not only ASCII.
        const ConfigRecord hashed = EncodePassword(QStringLiteral(" Mé2x "));
        QTest::newRow("hashed, same") << hashed << QString::fromUtf8("MÉ2X") << true;
        QTest::newRow("hashed, small letters and spaces") << hashed << QString::fromUtf8("  mé2x  ") << true;
        QTest::newRow("hashed, other") << hashed << QString::fromUtf8("MÉ2Y") << false;
        QTest::newRow("hashed, prefix") << hashed << QString::fromUtf8("MÉ2") << false;
        QTest::newRow("hashed, empty") << hashed << "" << false;
        // An all-zero record means no password is set, so only blank input matches it.
        QTest::newRow("not set, empty") << ConfigRecord{} << "  " << true;
        QTest::newRow("not set, something") << ConfigRecord{} << "A" << false;
    }
    void passwordMatches() {
        QFETCH(ConfigRecord, record);
        QFETCH(QString, typed);
        QFETCH(bool, matches);
        QCOMPARE(PasswordMatches(record, typed), matches);
    }

    void passwordRecordForm() {
        // An empty or all-blank password encodes to the all-zero record, which reads as not set.
        QCOMPARE(EncodePassword(QString()), ConfigRecord{});
        QCOMPARE(EncodePassword(QStringLiteral("   ")), ConfigRecord{});
        QVERIFY(!PasswordIsSet(ConfigRecord{}));
        QVERIFY(PasswordIsSet(SlotsOf({{0, 1}, {1, 7 * 'A'}})));

        const ConfigRecord a = EncodePassword(QStringLiteral("SECRET"));
        const ConfigRecord b = EncodePassword(QStringLiteral("SECRET"));
        QVERIFY(PasswordIsSet(a));
        QVERIFY2(a[0] > 41, "slot 0 must not read as an old password length");
        QVERIFY2(a != b, "each record carries its own salt");
        QVERIFY(PasswordMatches(b, QStringLiteral("secret")));
        // The old-layout record is built from the trimmed, upper-cased text: " abc " gives length
        // 3 and the codes of 'A', 'B' and 'C'.
        QCOMPARE(LegacyPasswordRecord(QStringLiteral(" abc ")),
                 SlotsOf({{0, 3}, {1, 7 * 'A'}, {2, 7 * 'B'}, {3, 7 * 'C'}}));
    }

    // The stored record gives the password away in no form a reader of the file would try.
    void hashedRecordHidesPassword() {
        const QString password = QStringLiteral("ZORGLUB");
        // The hash is made from the lower-case form, but both cases are searched for below.
        const QByteArray bytes = RawRecord(EncodePassword(password.toLower()));
        QList<QByteArray> forms;
        for (const QString& p : {password, password.toLower()}) {
            forms << p.toLatin1();
            forms << QByteArray(reinterpret_cast<const char*>(p.utf16()), p.size() * 2);  // UTF-16LE
            QByteArray big, sevenTimes;
            for (QChar c : p) {
                // Big-endian UTF-16: a zero byte, then the character.
                big.append(char(0)).append(static_cast<char>(c.unicode()));
                const quint16 v = static_cast<quint16>(c.unicode() * 7);
                sevenTimes.append(static_cast<char>(v & 0xFF)).append(static_cast<char>(v >> 8));
            }
            forms << big << sevenTimes;
        }
        // Four characters in a row, in any of these forms, would already say too much (and
        // random salt and hash bytes are too few to hold four by chance).
        for (const QByteArray& form : forms) {
            // Bytes per character: 1 for Latin-1 and 2 for the other three forms. With 7
            // characters, each form has four windows of 4 characters.
            const int width = static_cast<int>(form.size() / password.size());
            for (int i = 0; i + 4 <= password.size(); ++i)
                QVERIFY2(!bytes.contains(form.mid(i * width, 4 * width)), form.toHex().constData());
        }
    }

    // A damaged hashed record is refused, never hashed with the passes or memory it claims.
    void damagedHashedRecordRefuses_data() {
        QTest::addColumn<int>("slot");
        QTest::addColumn<quint16>("value");
        QTest::newRow("unknown layout") << 1 << quint16(9);
        QTest::newRow("huge passes") << 3 << quint16(0x4000);
        QTest::newRow("huge memory") << 5 << quint16(0x4000);
        QTest::newRow("no memory") << 5 << quint16(0);
        QTest::newRow("hash byte") << 20 << quint16(0x5A5A);
    }
    void damagedHashedRecordRefuses() {
        QFETCH(int, slot);
        QFETCH(quint16, value);
        // The untouched record is checked first, so a refusal after the change can only come from
        // the changed slot.
        ConfigRecord record = EncodePassword(QStringLiteral("ABC"));
        QVERIFY(PasswordMatches(record, QStringLiteral("ABC")));
        record[static_cast<size_t>(slot)] = value;
        QVERIFY(!PasswordMatches(record, QStringLiteral("ABC")));
    }

    void writeRecord_data() {
        QTest::addColumn<int>("existing");  // pattern records already in the file; -1 no file
        QTest::addColumn<int>("number");
        QTest::newRow("in place") << 5 << 3;
        QTest::newRow("first") << 5 << 1;
        QTest::newRow("last") << 5 << 5;
        // Writing record 8 into a 5-record file pads records 6 and 7 with zeros.
        QTest::newRow("past the end") << 5 << 8;
        QTest::newRow("missing file") << -1 << 2;
    }
    void writeRecord() {
        QFETCH(int, existing);
        QFETCH(int, number);
        const QString path = NewPath();
        QByteArray before;
        for (int n = 1; n <= existing; ++n) before += PatternRecord(n);
        if (existing >= 0) QVERIFY(WriteAll(path, before));

        const ConfigRecord record = SlotsOf({{0, 0xBEEF}, {41, 0x0102}});
        QString error;
        QVERIFY2(WriteConfigRecord(path, number, record, &error), qPrintable(error));

        const QByteArray after = ReadAll(path);
        // For the missing-file row, existing is -1, so the file holds 2 records and record 1 is
        // expected to be zero-filled.
        const int records = std::max(existing, number);
        QCOMPARE(after.size(), records * kConfigRecordSize);
        for (int n = 1; n <= records; ++n) {
            const QByteArray got = after.mid((n - 1) * kConfigRecordSize, kConfigRecordSize);
            if (n == number)
                QCOMPARE(got, RawRecord(record));
            else if (n <= existing)
                QCOMPARE(got, PatternRecord(n));
            else
                QCOMPARE(got, QByteArray(kConfigRecordSize, '\0'));
        }
        QCOMPARE(ReadConfigRecord(path, number), record);
        // Record number 0 is refused, and the file is not touched.
        QVERIFY(!WriteConfigRecord(path, 0, record));
        QCOMPARE(ReadAll(path), after);
    }

    void writeSeveralRecordsAtOnce() {
        const QString path = NewPath();
        QVERIFY(WriteAll(path, PatternRecord(1) + PatternRecord(2)));
        const ConfigRecord a = SlotsOf({{0, 1}}), b = SlotsOf({{0, 2}});
        // Record 3 is not written, so it is zero-filled between the two new records.
        QVERIFY(WriteConfigRecords(path, {{2, a}, {4, b}}));
        QCOMPARE(ReadAll(path),
                 PatternRecord(1) + RawRecord(a) + QByteArray(kConfigRecordSize, '\0') + RawRecord(b));
    }

    // A file made read-only (restored from a CD, say) still takes the change.
    void writeReadOnlyFile() {
        const QString path = NewPath();
        QVERIFY(WriteAll(path, PatternRecord(1) + PatternRecord(2)));
        // Only read permissions remain. The write still succeeds, leaves the file owner-writable
        // and keeps record 2 as it was.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
        QString error;
        QVERIFY2(WriteConfigRecord(path, 1, SlotsOf({{0, 7}}), &error), qPrintable(error));
        QCOMPARE(ReadConfigRecord(path, 1), SlotsOf({{0, 7}}));
        QVERIFY(QFile::permissions(path) & QFile::WriteOwner);
        QCOMPARE(ReadAll(path).mid(kConfigRecordSize), PatternRecord(2));
    }

    // When the new file cannot be made, the call fails with a reason and the original file
    // is left byte for byte, with nothing else left in its folder.
    void writeFailsCleanly_data() {
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::addColumn<QString>("name");
        QTest::newRow("read-only folder") << true << "VXM.CFG";
        // No room left in the name for a temporary file beside it: refused even for root.
        QTest::newRow("no temporary name") << false << QString(250, QLatin1Char('v'));
    }
    void writeFailsCleanly() {
        QFETCH(bool, readOnlyFolder);
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        const QByteArray before = PatternRecord(1) + PatternRecord(2);
        QVERIFY(WriteAll(path, before));
        const QFile::Permissions folderPermissions = QFile::permissions(dir.path());
        // Some users, root in particular, can still create files in a folder without write
        // permission; the probe finds this and skips the row.
        if (readOnlyFolder) {
            QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
            QFile probe(dir.filePath(QStringLiteral("probe")));
            if (probe.open(QIODevice::WriteOnly)) {
                probe.remove();
                QFile::setPermissions(dir.path(), folderPermissions);
                QSKIP("this user writes into read-only folders (root); the other row covers the failure");
            }
        }
        QString error;
        const bool written = WriteConfigRecord(path, 1, SlotsOf({{0, 3}}), &error);
        // Permissions are restored before any check, so QTemporaryDir can still remove the folder
        // when a check fails and returns early.
        QFile::setPermissions(dir.path(), folderPermissions);
        QVERIFY(!written);
        QVERIFY(!error.isEmpty());
        QCOMPARE(ReadAll(path), before);
        // Hidden files are listed too, so a leftover temporary file with a leading dot would also
        // be caught.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
    }

    // The setup tool: identity texts, the level-2 password from standard input, records the
    // program does not use kept, and refusals that write nothing.
    void setupTool() {
        const QString tool =
            QDir(test::TempAppFolder::StageDir()).filePath(QStringLiteral("../tools/orvane-setup"));
        QVERIFY2(QFile::exists(tool), qPrintable(tool));
        QTemporaryDir dir;
        const QString config = dir.filePath(QStringLiteral("VXM.CFG"));
        const QString identity = dir.filePath(QStringLiteral("identity.txt"));
        auto run = [&](const QStringList& arguments, const QByteArray& input = {}) {
            QProcess process;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            // Turns off AddressSanitizer leak reports, which could otherwise change the tool's
            // exit code in sanitizer builds.
            environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
            process.setProcessEnvironment(environment);
            process.start(tool, arguments);
            process.write(input);
            process.closeWriteChannel();
            process.waitForFinished(60000);
            // A crash gives -1, so it can never pass as a successful run.
            return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        };

        // The identity file starts with a UTF-8 byte order mark and mixes CRLF with LF; six blank
        // lines after "Ligne 2" place the Arabic line ninth, as texts[8].
        QVERIFY(WriteAll(identity, QString::fromUtf8("\xEF\xBB\xBF"
                                                     "Cabinet Médical\r\nLigne 2\n\n\n\n\n\n\nعيادة\n")
                                       .toUtf8()));
        QCOMPARE(run({QStringLiteral("--config"), config, QStringLiteral("--identity-file"), identity}), 0);
        // The new file holds 52 records, ending with the last identity record.
        QCOMPARE(QFileInfo(config).size(), 52 * kConfigRecordSize);
        auto texts = LoadPracticeIdentity(config);
        QCOMPARE(texts[0].trimmed(), QString::fromUtf8("Cabinet Médical"));
        QCOMPARE(texts[1].trimmed(), QStringLiteral("Ligne 2"));
        QCOMPARE(texts[8].trimmed(), QString::fromUtf8("عيادة"));
        QCOMPARE(texts[15].trimmed(), QString());
        // Writing identity texts leaves the level-2 password record unset.
        QVERIFY(!PasswordIsSet(ReadConfigRecord(config, 2)));

        // An installed level-1 password and the unused records survive the tool.
        QVERIFY(WriteConfigRecord(config, 1, LegacyPasswordRecord(QStringLiteral("UN"))));
        QVERIFY(WriteConfigRecord(config, 10, SlotsOf({{5, 55}})));
        QCOMPARE(
            run({QStringLiteral("--config"), config, QStringLiteral("--level2-password-stdin")}, "  deux \n"),
            0);
        const ConfigRecord level2 = ReadConfigRecord(config, 2);
        QVERIFY(PasswordMatches(level2, QStringLiteral("DEUX")));
        // The stored level-2 record is hashed, so the plain text does not appear in its bytes.
        QVERIFY(!RawRecord(level2).contains("DEUX"));
        QVERIFY(PasswordMatches(ReadConfigRecord(config, 1), QStringLiteral("un")));
        QCOMPARE(ReadConfigRecord(config, 10), SlotsOf({{5, 55}}));
        QVERIFY(LoadPracticeIdentity(config) == texts);

        const QByteArray before = ReadAll(config);
        const QString tooLong = dir.filePath(QStringLiteral("long.txt"));
        // Text 3 holds 20 characters at the most.
        QVERIFY(
            WriteAll(tooLong, QStringLiteral("x\nx\n%1\n").arg(Repeat(QStringLiteral("y"), 21)).toUtf8()));
        const QString badUtf8 = dir.filePath(QStringLiteral("bad.txt"));
        // The byte E9 alone is not valid UTF-8.
        QVERIFY(WriteAll(badUtf8, QByteArray("Caf\xE9\n")));
        const QString seventeen = dir.filePath(QStringLiteral("seventeen.txt"));
        // Seventeen lines, one more than the 16 identity texts.
        QVERIFY(WriteAll(seventeen, QByteArray("a\n").repeated(17)));
        const QStringList c{QStringLiteral("--config"), config};
        QVERIFY(run(c + QStringList{QStringLiteral("--identity-file"), tooLong}) != 0);
        QVERIFY(run(c + QStringList{QStringLiteral("--identity-file"), badUtf8}) != 0);
        QVERIFY(run(c + QStringList{QStringLiteral("--identity-file"), seventeen}) != 0);
        // A nine-character password is refused, as is empty input.
        QVERIFY(run(c + QStringList{QStringLiteral("--level2-password-stdin")}, "NEUFCHARS\n") != 0);
        QVERIFY(run(c + QStringList{QStringLiteral("--level2-password-stdin")}, "") != 0);
        QVERIFY(run({QStringLiteral("--identity-file"), identity}) != 0);  // no --config
        // None of the refused runs changed a single byte of the file.
        QCOMPARE(ReadAll(config), before);

        // Clearing zeroes record 2 and leaves record 1 as it was.
        QCOMPARE(run(c + QStringList{QStringLiteral("--clear-level2")}), 0);
        QCOMPARE(ReadConfigRecord(config, 2), ConfigRecord{});
        QCOMPARE(ReadAll(config).left(kConfigRecordSize), before.left(kConfigRecordSize));

        const QString practice = dir.filePath(QStringLiteral("VXM_00.MDB"));
        // The practice database path holds a file that is not a database; the run leaves an SQLite
        // file there, and it also creates the bank database, which did not exist.
        QVERIFY(WriteAll(practice, "not a database"));
        QCOMPARE(run({QStringLiteral("--practice-db"), practice, QStringLiteral("--bank-db"),
                      dir.filePath(QStringLiteral("BNK_00.MDB"))}),
                 0);
        QVERIFY(ReadAll(practice).startsWith("SQLite format 3"));
        QVERIFY(ReadAll(dir.filePath(QStringLiteral("BNK_00.MDB"))).startsWith("SQLite format 3"));
        // A path in a folder that does not exist makes the run fail.
        QVERIFY(run({QStringLiteral("--practice-db"), dir.filePath(QStringLiteral("no/such/VXM_00.MDB"))}) !=
                0);
    }

    // The staged installation carries the sample identity written by the build.
    void stagedConfigHasIdentity() {
        const QString config = QDir(test::TempAppFolder::StageDir()).filePath(QStringLiteral("VXM.CFG"));
        // The staged file covers at least the 52 records, has a non-empty first identity text and
        // has no level-1 password.
        QVERIFY(QFileInfo(config).size() >= 52 * kConfigRecordSize);
        QVERIFY(!LoadPracticeIdentity(config)[0].trimmed().isEmpty());
        QVERIFY(!PasswordIsSet(ReadConfigRecord(config, 1)));
    }
};

ORVANE_TEST(ConfigFileTest)
#include "config_file_test.moc"
