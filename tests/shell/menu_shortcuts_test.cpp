// The keys of the main window's menu entries: each opens its screen from the keyboard, none is
// shared by two entries, and none is a key the screens or the text boxes already use.

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QSet>
#include <QTest>

#include "shell/ui/main_window.h"
#include "shell_fixture.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

namespace {

// A practice in which every entry's check passes: a patient, a drug, a template of each kind,
// a bank account.
struct ReadyPractice : ShellFixture {
    ReadyPractice()
        : ShellFixture({QStringLiteral("system.mdw"), QStringLiteral("VXM_00.MDB"), QStringLiteral("VXM.CFG"),
                        QStringLiteral("BNK_00.MDB")}) {}
    void Fill() {
        Database& db = *session.PracticeDB;
        db.Exec(QStringLiteral("INSERT INTO Patients (Nom, Flag_H) VALUES ('A', 0)"));
        db.Exec(QStringLiteral("INSERT INTO Medicaments (Num, denom) VALUES (1, 'X')"));
        db.Exec(QStringLiteral("INSERT INTO Modeles (Num, denom) VALUES (1, 'X')"));
        db.Exec(QStringLiteral("INSERT INTO Modele_C (Ordre, Titre) VALUES (1, 'X')"));
        db.Exec(QStringLiteral("INSERT INTO Modele_D (Num, denom, Ordre) VALUES (1, 'X', 1)"));
        if (!db.HasRows(QStringLiteral("SELECT 1 FROM Categories")))
            db.Exec(QStringLiteral("INSERT INTO Categories (denom) VALUES ('X')"));
        if (!db.HasRows(QStringLiteral("SELECT 1 FROM Presentation")))
            db.Exec(QStringLiteral("INSERT INTO Presentation (denom) VALUES ('X')"));
        session.BankDB->Exec(QStringLiteral("INSERT INTO Comptes (ordre) VALUES (1)"));
    }
};

// Keys a user already knows from the text boxes and the screens, which a menu entry must not
// take over.
const QList<QKeySequence> kTaken{
    QKeySequence(Qt::CTRL | Qt::Key_A), QKeySequence(Qt::CTRL | Qt::Key_C),
    QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::CTRL | Qt::Key_X),
    QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y),
    QKeySequence(Qt::CTRL | Qt::Key_P), QKeySequence(Qt::CTRL | Qt::Key_S),
    QKeySequence(Qt::CTRL | Qt::Key_E), QKeySequence(Qt::CTRL | Qt::Key_L),
    QKeySequence(Qt::Key_F2),           QKeySequence(Qt::Key_Insert),
    QKeySequence(Qt::Key_Delete),       QKeySequence(Qt::Key_Return),
    QKeySequence(Qt::Key_Enter),        QKeySequence(Qt::Key_Escape),
};

}  // namespace

class MenuShortcutsTest : public QObject {
    Q_OBJECT

private slots:
    // Every entry that opens a screen, with its caption and the screen it opens first.
    void keyOpensItsScreen_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("screen");
        const struct {
            const char* entry;
            const char* caption;
            const char* screen;
        } rows[] = {
            {"mnu_inentif", "Identification", "Identif"},
            {"mnu_Diag", "Diagnostic", "Diag1"},
            {"mnu_Cambres", "Médicaments", "F_Medic"},
            {"mnu_Cat", "Catégories", "F_Categ"},
            {"mnu_Present", "Présentation", "F_Present"},
            {"Mnu_Annu", "Annuaire téléphonique", "Annu_P"},
            {"New_C", "Nouveau Compte", "Cptes"},
            {"mvm_CB", "Mouvements", "Details"},
            {"Rappoch", "Etat de Rapprochement", "Et_Rappr"},
            {"mnu_verr", "&Verrouillage", "New_MPS"},
            {"Arch_1", "Archiver la base", "F_Arch2"},
            {"Arch_2", "Importer la base", "F_ecrase"},
            {"mnu_mecano", "Réparer la base", "Mecano"},
            {"NP", "Nouveaux", "Nouv_P"},
            {"NListe", "Liste", "j_Client"},
            {"NConsult", "Consultations", "M_Patient"},
            {"mnu_rdv", "Rendez-vous", "F_RDV"},
            {"mnu_agents", "Ordonnances", "F_Ordonn"},
            {"mnu_Cert", "Certificats médicaux", "F_Certif"},
            {"mnu_D", "Analyses et examens", "F_Exam"},
            {"Mod_Ord", "Ordonnances", "F_ModOrd"},
            {"Mod_Cert", "Certificats médicaux", "F_ModCert"},
            {"mnu_analyse", "Analyses et examens", "F_ModExam"},
            {"mnu_recap", "Récap. des consultations", "FRecap"},
            {"mnu_stat", "Statistiques", "F_Stat"},
        };
        for (const auto& row : rows)
            QTest::newRow(row.entry) << QString::fromLatin1(row.entry) << QString::fromUtf8(row.caption)
                                     << QString::fromLatin1(row.screen);
    }
    void keyOpensItsScreen() {
        QFETCH(QString, entry);
        QFETCH(QString, caption);
        QFETCH(QString, screen);
        ReadyPractice f;
        MainWindow w(f.session);
        QVERIFY(w.Start());
        f.Fill();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* action = w.findChild<QAction*>(entry);
        QVERIFY(action);
        const QKeySequence key = action->shortcut();
        QVERIFY2(!key.isEmpty(), qPrintable(entry + " has no key"));
        // The menu shows the key beside the caption, which keeps its text.
        QCOMPARE(action->text(), caption);
        QTest::keySequence(&w, key);
        QVERIFY(!f.navigator.openings.isEmpty());
        QCOMPARE(f.navigator.openings.first().screen, screen);
        QVERIFY(f.messages.Informed().isEmpty());
    }

    // No two entries share a key, and none takes a key the screens use.
    void keysAreDistinct() {
        ShellFixture f;
        MainWindow w(f.session);
        QVERIFY(w.Start());
        QHash<QKeySequence, QString> seen;
        int keyed = 0;
        for (QAction* action : w.findChildren<QAction*>()) {
            for (const QKeySequence& key : action->shortcuts()) {
                ++keyed;
                QVERIFY2(!seen.contains(key),
                         qPrintable(QStringLiteral("%1 and %2 share %3")
                                        .arg(seen.value(key), action->objectName(), key.toString())));
                seen.insert(key, action->objectName());
                QVERIFY2(!kTaken.contains(key),
                         qPrintable(action->objectName() + " takes " + key.toString()));
            }
        }
        QVERIFY(keyed >= 25);
        // The guide's entry answers F1.
        QCOMPARE(w.findChild<QAction*>("mnu_guide")->shortcut(), QKeySequence(Qt::Key_F1));
    }

    // Without a bank database the bank menu is hidden and its keys open nothing.
    void bankKeysWithoutBankOpenNothing() {
        ShellFixture f;
        MainWindow w(f.session);
        QVERIFY(w.Start());
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        for (const char* entry : {"New_C", "mvm_CB", "Rappoch"})
            QTest::keySequence(&w, w.findChild<QAction*>(entry)->shortcut());
        QVERIFY(f.navigator.openings.isEmpty());
        QVERIFY(f.messages.entries.isEmpty());
    }
};

ORVANE_TEST(MenuShortcutsTest)
#include "menu_shortcuts_test.moc"
