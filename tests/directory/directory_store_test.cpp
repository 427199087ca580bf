/*
 * Tests CompactPhoneNumber and DirectoryStore against the practice database that PracticeFixture
 * provides. Data-driven rows pin down how a typed number is compacted. The other slots add entries
 * with Add, read them back by category with List, and check the stored Annu_Per columns directly
 * with SQL. They then exercise Update, Remove and Find on both an existing key and an absent one.
 * Each slot builds its own fixture, so keys and categories start empty every time.
 */
#include "directory/directory_store.h"

#include <QSqlQuery>
#include <QTest>

#include "shell_fixture.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

namespace {

// Keeps List's order, so comparing the result also checks the sort.
QStringList Names(const QList<DirectoryEntry>& entries) {
    QStringList names;
    for (const DirectoryEntry& e : entries) names << e.denom;
    return names;
}

// Only type, denom and tel1 are set and every other field keeps its default; tel1 defaults to an
// empty string.
DirectoryFields Fields(int type, const QString& denom, const QString& tel1 = {}) {
    DirectoryFields fields;
    fields.type = type;
    fields.denom = denom;
    fields.tel1 = tel1;
    return fields;
}

}  // namespace

class DirectoryStoreTest : public QObject {
    Q_OBJECT

private slots:
    // The rows expect trimming first; then, from four characters on, blanks and points between the
    // first and last character are dropped. For example ".12 3." keeps both end points and gives
    // ".123.", while "  1 2 " trims to three characters and stays "1 2".
    void compactPhoneNumber_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("compact");
        QTest::newRow("points and blanks") << "01.23 45"
                                           << "012345";
        QTest::newRow("trimmed first") << "  021 23 45 67 "
                                       << "021234567";
        QTest::newRow("several in a row") << "0 . 5"
                                          << "05";
        QTest::newRow("other signs kept") << "+33 (1) 23-45"
                                          << "+33(1)23-45";
        QTest::newRow("first and last kept") << ".12 3."
                                             << ".123.";
        QTest::newRow("four characters") << "12 3"
                                         << "123";
        QTest::newRow("three characters unchanged") << "1.2"
                                                    << "1.2";
        QTest::newRow("three after trimming unchanged") << "  1 2 "
                                                        << "1 2";
        QTest::newRow("empty") << "   "
                               << "";
    }
    // Each row of compactPhoneNumber_data runs this once, with its own typed and compact values.
    void compactPhoneNumber() {
        QFETCH(QString, typed);
        QFETCH(QString, compact);
        QCOMPARE(CompactPhoneNumber(typed), compact);
    }

    // A category lists its entries by name whatever their case and accents, and only its own.
    void listsACategoryByName() {
        PracticeFixture f;
        DirectoryStore store(f.Db());
        // The names differ only in case and accents. The expected order abel, élise, Émile, ERIC,
        // Zoé sorts é and É with e, and ignores capitals.
        for (const char* name : {"Zoé", "élise", "ERIC", "abel", "Émile"}) store.Add(Fields(0, name));
        store.Add(Fields(1, "Aaron"));
        QCOMPARE(Names(store.List(0)), (QStringList{"abel", "élise", "Émile", "ERIC", "Zoé"}));
        QCOMPARE(Names(store.List(1)), QStringList{"Aaron"});
        // A category with no entries yields an empty list rather than a failure.
        QVERIFY(store.List(3).isEmpty());
    }

    // Texts are written trimmed, numbers also in their compact form; a correction rewrites
    // them all and a new type moves the entry to its category.
    void writesAndCorrectsAnEntry() {
        PracticeFixture f;
        DirectoryStore store(f.Db());
        // Blanks around the texts and numbers let the stored row show the trimming.
        DirectoryFields fields = Fields(2, "  Pharmacie du Centre ", " 01.23 45 ");
        fields.tel2 = " 021 55";
        fields.tel3 = "112";
        fields.qual = " garde ";
        fields.ville = " Alger ";
        // Add returns the new entry's Num, which must be positive.
        const int num = store.Add(fields);
        QVERIFY(num > 0);
        QSqlQuery q = f.Db().Exec(
            "SELECT Type, denom, tel1, tel2, tel3, tel1_bis, tel2_bis, tel3_bis, Qual, ville FROM Annu_Per "
            "WHERE Num = ?",
            {num});
        QVERIFY(q.next());
        QStringList stored;
        // The ten columns are read as strings in SELECT order, so Type 2 reads as "2".
        for (int i = 0; i < 10; ++i) stored << q.value(i).toString();
        // The tel*_bis columns hold the compact forms: " 01.23 45 " is stored as "01.23 45" and
        // compacted to "012345", while the three-character "112" is kept as it is.
        QCOMPARE(stored, (QStringList{"2", "Pharmacie du Centre", "01.23 45", "021 55", "112", "012345",
                                      "02155", "112", "garde", "Alger"}));

        // Changing only type and tel1 is enough to show that Update rewrites the category and
        // recomputes the compact number.
        fields.type = 3;
        fields.tel1 = "05 06";
        QVERIFY(store.Update(num, fields));
        QVERIFY(store.List(2).isEmpty());
        QCOMPARE(Names(store.List(3)), QStringList{"Pharmacie du Centre"});
        // tel1_bis follows the corrected number: "05 06" becomes "0506".
        QCOMPARE(f.Db().Scalar("SELECT tel1_bis FROM Annu_Per WHERE Num = ?", {num}).toString(),
                 QStringLiteral("0506"));

        // The table holds one entry, so num + 1 names none; Update and Remove report false and
        // change nothing.
        QVERIFY(!store.Update(num + 1, fields));
        QVERIFY(!store.Remove(num + 1));
        QVERIFY(store.Remove(num));
        // After a successful Remove, Find no longer yields the entry.
        QVERIFY(!store.Find(num));
    }
};

// The class declares Q_OBJECT inside a .cpp file, so the moc include that follows supplies its
// meta-object code.
ORVANE_TEST(DirectoryStoreTest)
#include "directory_store_test.moc"
