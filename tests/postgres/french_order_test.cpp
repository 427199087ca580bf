#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include "postgres_cluster.h"
#include "store/database.h"
#include "store/french_compare.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

// The FRENCH order of names on PostgreSQL: an ICU collation that ignores case and accents,
// compared with the program's own collation (SQLite) on a table of names. Where the two
// engines order a pair differently, the pair must be one of the known differences listed in
// README (and each listed difference must still be one, so that README stays true). The prefix
// search finds the same names on both.
class FrenchOrderTest : public QObject {
    Q_OBJECT

    // Names as a practice types them: accents, capitals, ligatures, particles, apostrophes,
    // hyphens, blanks, digits, Arabic.
    const QStringList names_{
        "Lefèvre",  "LEFEVRE",   "lefevre",  "Lefebvre", "Le Gall",   "Legall",   "L'Hôpital", "L-Hopital",
        "Lhopital", "O'Brien",   "O-Brien",  "Obrien",   "Œuvre",     "Oeuvre",   "Ozanne",    "Ébert",
        "Ebert",    "Eberhardt", "Zoé",      "Zoe",      "zorro",     "Çelik",    "Celik",     "Cédric",
        "Aaron",    "Ben Ali",   "Benali",   "Ben-Ali",  "Bénard",    "Benard",   "Hadj",      "Hadjadj",
        "Straße",   "Strasse",   "Ångström", "Angstrom", "2e étage",  "10 rue",   "Müller",    "Muller",
        "محمد",     "أحمد",      "احمد",     "علي",      "Ben Salah", "Bensalah", "D'Almeida", "Dalmeida"};

    // Pairs the two engines order differently, each with the reason given in README.
    struct Difference {
        const char* a;
        const char* b;
        const char* reason;
    };
    static inline const Difference kKnown[] = {
        {"L'Hôpital", "L-Hopital", "an apostrophe sorts before a hyphen in the program, after it in ICU"},
        {"O'Brien", "O-Brien", "an apostrophe sorts before a hyphen in the program, after it in ICU"},
    };

private slots:
    void namesSortTheSameOnBothEngines() {
        PostgresCluster cluster(QStringLiteral(ORVANE_BUILD_DIR));
        // The server comes with the test dependencies (scripts/deps.sh); a machine without it
        // has nothing to compare with.
        if (cluster.Reason().startsWith(QStringLiteral("no PostgreSQL server")))
            QSKIP(qPrintable(cluster.Reason()));
        QVERIFY2(cluster.Ok(), qPrintable(cluster.Reason()));
        QSqlDatabase db = cluster.Connect(QStringLiteral("french"));
        QVERIFY2(db.isOpen(), qPrintable(db.lastError().text()));
        QSqlQuery q(db);
        QVERIFY2(q.exec(QStringLiteral("CREATE COLLATION french (provider = icu, locale = 'fr-u-ks-level1', "
                                       "deterministic = false)")),
                 qPrintable(q.lastError().text()));
        QVERIFY(
            q.exec(QStringLiteral("CREATE TABLE names (id integer PRIMARY KEY, name text COLLATE french)")));
        for (int i = 0; i < names_.size(); ++i) {
            QVERIFY(q.prepare(QStringLiteral("INSERT INTO names VALUES (?, ?)")));
            q.addBindValue(i);
            q.addBindValue(names_[i]);
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
        QVERIFY(
            q.exec(QStringLiteral("SELECT a.id, b.id, CASE WHEN a.name < b.name THEN -1 WHEN a.name = b.name "
                                  "THEN 0 ELSE 1 END FROM names a, names b WHERE a.id < b.id")));
        QStringList unexplained;
        QSet<QString> seen;
        int pairs = 0;
        while (q.next()) {
            ++pairs;
            const QString a = names_[q.value(0).toInt()];
            const QString b = names_[q.value(1).toInt()];
            const QByteArray ua = a.toUtf8(), ub = b.toUtf8();
            const int program =
                CompareFrenchUtf8(int(ua.size()), ua.constData(), int(ub.size()), ub.constData());
            const int postgres = q.value(2).toInt();
            if (program == postgres) continue;
            const QString pair = a + QStringLiteral(" | ") + b;
            bool known = false;
            for (const Difference& d : kKnown)
                if ((a == QString::fromUtf8(d.a) && b == QString::fromUtf8(d.b)) ||
                    (b == QString::fromUtf8(d.a) && a == QString::fromUtf8(d.b)))
                    known = true;
            if (known)
                seen << pair;
            else
                unexplained
                    << QStringLiteral("%1: program %2, PostgreSQL %3").arg(pair).arg(program).arg(postgres);
        }
        QCOMPARE(pairs, names_.size() * (names_.size() - 1) / 2);

        // The prefix search as the screens run it, "(name >= ? AND name < ?)" bound with the
        // typed text's two bounds: the same names on both engines.
        for (const QString typed : {"le", "LÉ", "o'", "ben ", "ç", "zo", "oe", "محمد", "stras"}) {
            const QVariantList bounds = FrenchPrefixBounds(typed);
            QVERIFY(
                q.prepare(QStringLiteral("SELECT id FROM names WHERE name >= ? AND name < ? ORDER BY id")));
            q.addBindValue(bounds.value(0));
            q.addBindValue(bounds.value(1));
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            QStringList onPostgres, inProgram;
            while (q.next()) onPostgres << names_[q.value(0).toInt()];
            const QByteArray low = bounds.value(0).toString().toUtf8(),
                             high = bounds.value(1).toString().toUtf8();
            for (const QString& name : names_) {
                const QByteArray n = name.toUtf8();
                if (CompareFrenchUtf8(int(n.size()), n.constData(), int(low.size()), low.constData()) >= 0 &&
                    CompareFrenchUtf8(int(n.size()), n.constData(), int(high.size()), high.constData()) < 0)
                    inProgram << name;
            }
            QVERIFY(!inProgram.isEmpty());
            QCOMPARE(onPostgres, inProgram);
        }
        QVERIFY2(unexplained.isEmpty(), qPrintable(unexplained.join(QStringLiteral("\n"))));
        for (const Difference& d : kKnown) {
            const QString a = QString::fromUtf8(d.a), b = QString::fromUtf8(d.b);
            const QString pair = names_.indexOf(a) < names_.indexOf(b) ? a + QStringLiteral(" | ") + b
                                                                       : b + QStringLiteral(" | ") + a;
            QVERIFY2(seen.contains(pair), qPrintable(QStringLiteral("no longer a difference: ") + pair));
        }
    }
};

ORVANE_TEST(FrenchOrderTest)

#include "french_order_test.moc"
