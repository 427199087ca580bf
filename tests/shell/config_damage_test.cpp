/*
 * Runs the start-up on VXM.CFG files built in memory and checks, for each, whether it opens,
 * whether the password prompt runs, the single message shown and which identity texts stay blank.
 * Files are built from 84-byte records of 16-bit values, low byte first: record 1 holds the
 * level-1 password, record 2 the level-2 one, and records 37 to 52 the sixteen identity texts. For
 * a refused file, a folder snapshot taken before and after must match, so the start-up may create
 * nothing, and the config file itself must never be rewritten.
 */
#include <QRandomGenerator>
#include <QTest>

#include "folder_snapshot.h"
#include "legacy_password.h"
#include "shell/config_file.h"
#include "shell_fixture.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

namespace {

// Size of one record in bytes. Record n starts at (n - 1) * 84, as WithRecord uses.
constexpr int kRecord = 84;
// 52 * 84 = 4368, the minimum size quoted in the zero-byte message.
constexpr int kSoundSize = 52 * kRecord;  // records 1 to 52

QByteArray RawRecord(const ConfigRecord& record) {
    QByteArray bytes;
    for (quint16 v : record) {
        // Low byte first, then high byte.
        bytes.append(static_cast<char>(v & 0xFF));
        bytes.append(static_cast<char>(v >> 8));
    }
    return bytes;
}

QByteArray IdentityBytes(const QString& text) {
    ConfigRecord record{};
    for (int i = 0; i < text.size(); ++i)
        record[static_cast<size_t>(i)] = static_cast<quint16>(text.at(i).unicode() * 7);
    record[41] = static_cast<quint16>(text.size() * 7);
    return RawRecord(record);
}

// A sound file: the level-1 password given (old encoding, none when empty), no level-2
// password, identity text k = "Texte k".
QByteArray SoundFile(const QString& level1 = {}) {
    QByteArray file = RawRecord(level1.isEmpty() ? ConfigRecord{} : LegacyPasswordRecord(level1));
    // 35 zero records fill records 2 to 36, so the identity texts begin at record 37.
    file += QByteArray(35 * kRecord, '\0');  // records 2 to 36
    for (int k = 1; k <= 16; ++k) file += IdentityBytes(QStringLiteral("Texte %1").arg(k));
    return file;
}

QByteArray WithRecord(QByteArray file, int number, const ConfigRecord& record) {
    // Overwrites exactly one record in place, so the file size is unchanged.
    file.replace((number - 1) * kRecord, kRecord, RawRecord(record));
    return file;
}

QByteArray RandomBytes(int size, quint32 seed) {
    // A fixed seed gives the same bytes on every run.
    QRandomGenerator random(seed);
    QByteArray bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random.bounded(256));
    return bytes;
}

}  // namespace

// A "VXM.CFG" that cannot be trusted where the passwords live stops the start-up before it
// creates or changes anything; one damaged only in the identity opens with the lock kept, and
// says so. A sound file opens as before, without a message.
class ConfigDamageTest : public QObject {
    Q_OBJECT

private slots:
    void startup_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("prompted");
        QTest::addColumn<QStringList>("said");  // parts of the one message; none for a sound file
        QTest::addColumn<QList<int>>("blankTexts");

        const QString refused = QStringLiteral("ne peut pas être vérifié : le programme ne s'ouvre pas");
        const QString restore = QStringLiteral("Remettez en place le fichier VXM.CFG");
        QTest::newRow("sound, no password") << SoundFile() << true << false << QStringList() << QList<int>();
        QTest::newRow("sound, locked") << SoundFile("clef") << true << true << QStringList() << QList<int>();
        // Whole extra records beyond 52 are accepted without a message.
        QTest::newRow("sound with extra records") << SoundFile("clef") + QByteArray(3 * kRecord, '\0') << true
                                                  << true << QStringList() << QList<int>();
        QTest::newRow("zero bytes") << QByteArray() << false << false
                                    << QStringList{"il ne fait que 0 octets au lieu d'au moins 4368", refused,
                                                   restore}
                                    << QList<int>();
        QTest::newRow("cut inside record 2")
            << SoundFile("clef").left(100) << false << false << QStringList{refused, restore} << QList<int>();
        QTest::newRow("random bytes") << RandomBytes(kSoundSize, 7) << false << false
                                      << QStringList{"illisible", refused} << QList<int>();
        QTest::newRow("invalid UTF-8") << QByteArray("\xC3\x28\xFF\xFE\xE2\x82", 6).repeated(kSoundSize / 6)
                                       << false << false << QStringList{"illisible", refused} << QList<int>();
        ConfigRecord junkAfterZero{};
        // A record that otherwise says "no password" but has a nonzero value in it is refused, not
        // taken as empty.
        junkAfterZero[3] = 1234;
        QTest::newRow("no password but junk in the record")
            << WithRecord(SoundFile(), 1, junkAfterZero) << false << false
            << QStringList{"l'enregistrement 1 est illisible", refused} << QList<int>();
        ConfigRecord badCosts{};
        badCosts[0] = kHashedPasswordMarker;
        badCosts[1] = 1;
        badCosts[4] = 0xFFFF;  // memory cost far beyond any real one
        badCosts[5] = 0xFFFF;
        QTest::newRow("hashed level-2 password with unreadable costs")
            << WithRecord(SoundFile(), 2, badCosts) << false << false
            << QStringList{"l'enregistrement 2 est illisible", refused} << QList<int>();
        ConfigRecord control = LegacyPasswordRecord("AB");
        control[2] = 7 * 0x01;
        QTest::newRow("old password with a control character")
            << WithRecord(SoundFile(), 1, control) << false << false << QStringList{refused} << QList<int>();

        // The passwords are whole: the lock is kept and the identity damage is said.
        QList<int> all;
        for (int k = 1; k <= 16; ++k) all << k;
        // 2 * 84 = 168 bytes keep both password records but none of the identity records, so the
        // lock stays and all 16 texts are blank.
        QTest::newRow("short: passwords only, locked")
            << SoundFile("clef").left(2 * kRecord) << true << true
            << QStringList{"il ne fait que 168 octets",
                           "les textes 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, "
                           "16 restent vides",
                           "Le mot de passe de verrouillage a pu être lu : il reste demandé", restore}
            << all;
        QTest::newRow("short: passwords only, no lock")
            << SoundFile().left(2 * kRecord) << true << false
            << QStringList{"aucun mot de passe de verrouillage n'est enregistré"} << all;
        ConfigRecord oddLength{};
        oddLength[41] = 5;
        // Record 38 is identity text 2. A length slot of 5 is not a multiple of 7, the way
        // IdentityBytes writes lengths, so only that text is lost.
        QTest::newRow("one identity record damaged")
            << WithRecord(SoundFile("clef"), 38, oddLength) << true << true
            << QStringList{"l'enregistrement 38 est illisible", "les textes 2 restent vides",
                           "il reste demandé"}
            << QList<int>{2};
        QTest::newRow("long: trailing bytes")
            << SoundFile() + QByteArray("xyz") << true << false
            << QStringList{"sa taille (4371 octets) n'est pas un multiple de 84",
                           "L'identité du cabinet a pu être lue"}
            << QList<int>();
    }
    void startup() {
        QFETCH(QByteArray, file);
        QFETCH(bool, opens);
        QFETCH(bool, prompted);
        QFETCH(QStringList, said);
        QFETCH(QList<int>, blankTexts);

        ShellFixture f;
        QVERIFY(WriteAll(f.folder.File("VXM.CFG"), file));
        const auto before = FolderSnapshot(f.folder.Path());
        bool asked = false;
        StartupHooks hooks;
        hooks.passwordPrompt = [&] { asked = true; };  // leaves access granted

        const StartupOutcome outcome = RunStartup(f.session, hooks);
        QCOMPARE(outcome, opens ? StartupOutcome::Ready : StartupOutcome::ConfigDamaged);
        QCOMPARE(asked, prompted);
        // The start-up never rewrites the config file, whatever its state.
        QCOMPARE(ReadAll(f.folder.File("VXM.CFG")), file);
        if (!opens) {
            QVERIFY(!f.session.PracticeDB);
            // A refused start-up leaves every file in the folder as it was.
            const QStringList changed = SnapshotDifferences(before, FolderSnapshot(f.folder.Path()));
            QVERIFY2(changed.isEmpty(), qPrintable(changed.join(", ")));
        }
        const QStringList informed = f.messages.Informed();
        if (said.isEmpty()) {
            QVERIFY2(informed.isEmpty(), qPrintable(informed.join(" | ")));
        } else {
            QCOMPARE(informed.size(), 1);
            QVERIFY2(informed.first().startsWith("Le fichier VXM.CFG est endommagé ("),
                     qPrintable(informed.first()));
            for (const QString& part : said)
                QVERIFY2(informed.first().contains(part), qPrintable(informed.first()));
            // Warning when the program opens despite the damage, Error when it refuses to open.
            QCOMPARE(f.messages.Last()->icon, opens ? Messages::Icon::Warning : Messages::Icon::Error);
        }
        if (opens) {
            for (int k = 1; k <= 16; ++k) {
                const QString text = f.session.PracticeIdentityTexts[static_cast<size_t>(k - 1)].trimmed();
                QCOMPARE(text, blankTexts.contains(k) ? QString() : QStringLiteral("Texte %1").arg(k));
            }
        }
    }
};

ORVANE_TEST(ConfigDamageTest)

#include "config_damage_test.moc"
