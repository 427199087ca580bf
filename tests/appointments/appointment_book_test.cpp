#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTest>

#include "appointments/appointment_store.h"
#include "appointments/ui/appointment_book_screen.h"
#include "common/ui/overlay_panel.h"
#include "common/ui/record_grid.h"
#include "pdf_text.h"
#include "screen_driving.h"
#include "shell/screen_names.h"
#include "shell_fixture.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

namespace {

const QString kTemplate = QStringLiteral("L_RDV.RPT");

// A practice with appointments written straight into the book: Sunday 11/03/2007, Monday
// 12/03/2007 (three, written out of time order, one at 14 h 00), Tuesday 13/03/2007. Their
// numbers never follow the time order.
struct Book : PracticeFixture {
    explicit Book(const QStringList& extraFiles = {kTemplate}) : PracticeFixture(extraFiles) {}
    void Add(int num, const char* date, int jj, int hh, int mn, const char* patient, const char* obs) {
        Db().Exec("INSERT INTO RDV (Num, Date, JJ, HH, MN, Patient, Obs) VALUES (?, ?, ?, ?, ?, ?, ?)",
                  {num, date, jj, hh, mn, patient, obs});
    }
    void AddWeek() {
        Add(1, "2007-03-12", 2, 14, 0, "HADDAD Karim", "Contrôle");
        Add(2, "2007-03-13", 3, 8, 30, "MANSOURI Lina", "Vaccin");
        Add(3, "2007-03-12", 2, 9, 15, "BENALI Omar", "Résultats");
        Add(4, "2007-03-11", 1, 10, 0, "ZERROUKI Ali", "Urgence");
        Add(5, "2007-03-12", 2, 9, 5, "AMRANI Samia", "Certif");
    }
    // The appointments of the book, "Num Date JJ HH MN Patient Obs", by number.
    QStringList Stored() {
        QStringList out;
        QSqlQuery q = Db().Exec("SELECT Num, Date, JJ, HH, MN, Patient, Obs FROM RDV ORDER BY Num");
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < 7; ++i) cells << q.value(i).toString();
            out << cells.join('|');
        }
        return out;
    }
};

OverlayPanel* ChoicePanel(QWidget& w) { return Child<OverlayPanel>(w, "Frame_Choix"); }
OverlayPanel* NewPanel(QWidget& w) { return Child<OverlayPanel>(w, "Frame_Nouveau"); }
QString Caption(QWidget& w) { return Child<QLabel>(w, "Label_Selection")->text(); }

// Types a date digit by digit, as the user does ("12032007" shows 12/03/2007).
void TypeDate(QWidget& w, const char* box, const QString& digits) { Retype(w, box, digits); }

// Opens the choice panel and asks for one day, by the OK picture.
void ChooseDay(QWidget& w, const QString& digits) {
    QVERIFY(ClickPicture(w, "Image1_1"));
    TypeDate(w, "Text_Jour", digits);
    QVERIFY(ClickPicture(w, "Image_OK_Jour"));
}

void ChoosePeriod(QWidget& w, const QString& from, const QString& to) {
    QVERIFY(ClickPicture(w, "Image1_1"));
    Child<QTabWidget>(w, "Onglets_Dates")->setCurrentIndex(1);
    TypeDate(w, "Text_Du", from);
    TypeDate(w, "Text_Au", to);
    QVERIFY(ClickPicture(w, "Image_OK_Periode"));
}

// The patients listed, top to bottom.
QStringList Listed(QWidget& w) {
    QStringList out;
    for (const QString& patient : Column(Grid(w), 5)) out << patient;
    return out;
}

}  // namespace

class AppointmentBookTest : public QObject {
    Q_OBJECT

private slots:
    // The screen opens on an empty list, the three choice boxes on today's date.
    void opensEmpty() {
        Book f;
        f.AddWeek();
        AppointmentBookScreen screen(f.session);
        QCOMPARE(screen.objectName(), screens::kAppointments);
        QVERIFY(ShowScreen(screen));
        QCOMPARE(Child<QLabel>(screen, "Titre")->text(), QStringLiteral("Liste des rendez vous"));
        QCOMPARE(Caption(screen), QStringLiteral("/"));
        QCOMPARE(Grid(screen)->RowCount(), 0);
        QVERIFY(!Grid(screen)->isEnabled());
        const QString today = QDate::currentDate().toString("dd/MM/yyyy");
        for (const char* box : {"Text_Jour", "Text_Du", "Text_Au"}) QCOMPARE(Box(screen, box)->text(), today);
        // Delete and print do nothing on an empty list.
        QVERIFY(ClickPicture(screen, "Image1_2"));
        QVERIFY(ClickPicture(screen, "Image1_3"));
        QVERIFY(f.messages.entries.isEmpty());
        QVERIFY(f.reports.Files().isEmpty());
    }

    // A day lists its appointments by hour and minutes; a period by date, then time.
    void listsADayOrAPeriodInTimeOrder_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");  // empty: one day
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("patients");
        QTest::newRow("day") << "12032007" << QString() << QStringLiteral("Journée du Lundi  12/03/2007")
                             << QStringList{"AMRANI Samia", "BENALI Omar", "HADDAD Karim"};
        QTest::newRow("period") << "11032007"
                                << "13032007" << QStringLiteral("Du  11/03/2007 au 13/03/2007")
                                << QStringList{"ZERROUKI Ali", "AMRANI Samia", "BENALI Omar", "HADDAD Karim",
                                               "MANSOURI Lina"};
        QTest::newRow("period of one day")
            << "13032007"
            << "13032007" << QStringLiteral("Du  13/03/2007 au 13/03/2007") << QStringList{"MANSOURI Lina"};
    }
    void listsADayOrAPeriodInTimeOrder() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, caption);
        QFETCH(QStringList, patients);
        Book f;
        f.AddWeek();
        f.Add(6, "2007-03-14", 4, 9, 0, "HORS PERIODE", "x");
        AppointmentBookScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        if (to.isEmpty())
            ChooseDay(screen, from);
        else
            ChoosePeriod(screen, from, to);
        QVERIFY2(f.messages.entries.isEmpty(), qPrintable(f.messages.Informed().join('\n')));
        QVERIFY(!ChoicePanel(screen)->isVisible());
        QCOMPARE(Caption(screen), caption);
        QCOMPARE(Listed(screen), patients);
        QVERIFY(Grid(screen)->isEnabled());
        QCOMPARE(Grid(screen)->CurrentRow(), 0);
    }

    // The cells of a row: the day name and date, the hour and minutes only when above 0, the
    // texts after a blank.
    void showsTheCellsOfAnAppointment() {
        Book f;
        f.AddWeek();
        AppointmentBookScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        ChooseDay(screen, "12032007");
        QCOMPARE(ShownRow(Grid(screen), 0),
                 (QStringList{"1", "Lundi", "12/03/2007", "9", "5", " AMRANI Samia", " Certif"}));
        QCOMPARE(ShownRow(Grid(screen), 2),
                 (QStringList{"3", "Lundi", "12/03/2007", "14", "", " HADDAD Karim", " Contrôle"}));
        QCOMPARE(Grid(screen)->RecordNums(), (QList<int>{5, 3, 1}));
    }

    // Nothing on the chosen day or period: the message, the panel stays, the list as it was.
    void nothingFoundKeepsTheList_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("message");
        QTest::newRow("day") << "15032007" << QString() << "Aucun rendez vous durant cette journée";
        QTest::newRow("period") << "01042007"
                                << "30042007"
                                << "Aucun rendez vous durant cette période";
        // A period ending the day before it starts passes the order check and finds nothing.
        QTest::newRow("end the day before") << "13032007"
                                            << "12032007"
                                            << "Aucun rendez vous durant cette période";
    }
    void nothingFoundKeepsTheList() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, message);
        Book f;
        f.AddWeek();
        AppointmentBookScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        ChooseDay(screen, "13032007");
        f.messages.Clear();
        if (to.isEmpty())
            ChooseDay(screen, from);
        else
            ChoosePeriod(screen, from, to);
        QCOMPARE(f.messages.Informed(), QStringList{message});
        QCOMPARE(f.messages.Last()->title, kTitleOrvane);
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::Error);
        QVERIFY(ChoicePanel(screen)->isVisible());
        QCOMPARE(Listed(screen), QStringList{"MANSOURI Lina"});
        QCOMPARE(Caption(screen), QStringLiteral("Journée du Mardi  13/03/2007"));
        // Cancel closes the panel without change.
        QVERIFY(ClickPicture(screen, "Image_Annuler_Periode"));
        QVERIFY(!ChoicePanel(screen)->isVisible());
        QCOMPARE(Listed(screen), QStringList{"MANSOURI Lina"});
    }

    // A date that is half typed or does not exist, and a period in reverse order, are refused
    // whether OK is clicked or Enter pressed in the box; nothing is listed.
    void choiceChecksItsDates_data() {
        QTest::addColumn<bool>("period");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("byEnter");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        const QString wrong = QStringLiteral("Date incorrecte");
        const QString attention = QStringLiteral("Attention");
        QTest::newRow("day 31/02 by click") << false << "31022007"
                                            << "" << false << wrong << attention;
        QTest::newRow("day 31/02 by Enter") << false << "31022007"
                                            << "" << true << wrong << attention;
        QTest::newRow("day 29/02 of 2007 by Enter") << false << "29022007"
                                                    << "" << true << wrong << attention;
        QTest::newRow("day half typed by click") << false << "1203"
                                                 << "" << false << wrong << attention;
        QTest::newRow("day emptied by Enter") << false << ""
                                              << "" << true << wrong << attention;
        QTest::newRow("period end 31/04 by Enter") << true << "01042007"
                                                   << "31042007" << true << wrong << attention;
        QTest::newRow("period start 30/02 by click") << true << "30022007"
                                                     << "13032007" << false << wrong << attention;
        QTest::newRow("period end half typed by click") << true << "11032007"
                                                        << "13" << false << wrong << attention;
        QTest::newRow("period reversed by click")
            << true << "13032007"
            << "11032007" << false << QStringLiteral("Dates inversées") << kTitleOrvane;
        QTest::newRow("period reversed by Enter")
            << true << "13032007"
            << "11032007" << true << QStringLiteral("Dates inversées") << kTitleOrvane;
    }
    void choiceChecksItsDates() {
        QFETCH(bool, period);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, byEnter);
        QFETCH(QString, message);
        QFETCH(QString, title);
        Book f;
        f.AddWeek();
        AppointmentBookScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        QVERIFY(ClickPicture(screen, "Image1_1"));
        Child<QTabWidget>(screen, "Onglets_Dates")->setCurrentIndex(period ? 1 : 0);
        QLineEdit* last = Box(screen, period ? "Text_Au" : "Text_Jour");
        if (period) {
            Retype(screen, "Text_Du", from);
            Retype(last, to);
        } else {
            Retype(last, from);
        }
        if (byEnter) {
            last->setFocus();
            QTest::keyClick(last, Qt::Key_Return);
        } else {
            QVERIFY(ClickPicture(screen, period ? "Image_OK_Periode" : "Image_OK_Jour"));
        }
        QCOMPARE(f.messages.Informed(), QStringList{message});
        QCOMPARE(f.messages.Last()->title, title);
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::Error);
        QVERIFY(ChoicePanel(screen)->isVisible());
        QCOMPARE(Grid(screen)->RowCount(), 0);
        QCOMPARE(Caption(screen), QStringLiteral("/"));
    }

    // Enter while a date is half typed is refused by the box itself: a beep, nothing chosen.
    void enterOnAHalfTypedDateBeeps() {
        Book f;
        f.AddWeek();
        AppointmentBookScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        QVERIFY(ClickPicture(screen, "Image1_1"));
        QLineEdit* day = Box(screen, "Text_Jour");
        QTRY_VERIFY(day->hasFocus());
        Retype(day, "1203");
        QCOMPARE(day->text(), QStringLiteral("12/03/"));
        f.messages.Clear();
        QTest::keyClick(day, Qt::Key_Return);
        QCOMPARE(f.messages.Beeps(), 1);
        QVERIFY(f.messages.Informed().isEmpty());
        // Completed, the same Enter lists the day.
        TypeText(day, "2007");
        QTest::keyClick(day, Qt::Key_Return);
        QVERIFY(!ChoicePanel(screen)->isVisible());
        QCOMPARE(Listed(screen).size(), 3);
    }

    // A new appointment is numbered last + 1, with the day of its date (Sunday = 1), the hour
    // and minutes as typed (0 when empty), the texts trimmed. The list keeps the previous
    // choice until the day is chosen again. The boxes keep their values for the next one.
    void savesNewAppointments() {
        Book f;
        AppointmentBookScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        QVERIFY(ClickPicture(screen, "Image1_0"));
        QVERIFY(NewPanel(screen)->isVisible());
        QTRY_VERIFY(Box(screen, "Text1_0")->hasFocus());
        TypeText(Box(screen, "Text1_0"), "12032007");
        QCOMPARE(Box(screen, "Text1_0")->text(), QStringLiteral("12/03/2007"));
        // Enter moves from box to box; letters are refused in the hour.
        for (const auto& [box, text] : {std::pair{"Text1_0", ""},
                                        {"Text1_1", "1a4"},
                                        {"Text1_2", ""},
                                        {"Text1_3", "  HADDAD Karim "}}) {
            TypeText(Box(screen, box), text);
            QTest::keyClick(Box(screen, box), Qt::Key_Return);
        }
        QCOMPARE(FocusName(), QStringLiteral("Text1_4"));
        TypeText(Box(screen, "Text1_4"), " Contrôle ");
        QTest::keyClick(Box(screen, "Text1_4"), Qt::Key_Return);  // Enter in the observation saves
        QCOMPARE(f.messages.Informed(), QStringList{"RDV sauvegardé avec succès"});
        QCOMPARE(f.messages.Last()->title, kTitleOrvane);
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::Information);
        QVERIFY(!NewPanel(screen)->isVisible());
        QCOMPARE(f.Stored(), QStringList{"1|2007-03-12|2|14|0|HADDAD Karim|Contrôle"});
        QCOMPARE(Grid(screen)->RowCount(), 0);

        // The second one: the boxes still hold the first; only the date and hour change.
        QVERIFY(ClickPicture(screen, "Image1_0"));
        QCOMPARE(Box(screen, "Text1_3")->text(), QStringLiteral("  HADDAD Karim "));
        Retype(screen, "Text1_0", "11032007");
        Retype(screen, "Text1_1", "9");
        Retype(screen, "Text1_2", "99");  // minutes are not checked against 59
        QVERIFY(ClickPicture(screen, "Image3_0"));
        QCOMPARE(f.Stored().last(), QStringLiteral("2|2007-03-11|1|9|99|HADDAD Karim|Contrôle"));

        ChoosePeriod(screen, "11032007", "12032007");
        QCOMPARE(Column(Grid(screen), 2), (QStringList{"11/03/2007", "12/03/2007"}));
        // Saved while a list is shown, a new appointment waits for the next choice.
        QVERIFY(ClickPicture(screen, "Image1_0"));
        Retype(screen, "Text1_1", "8");
        QVERIFY(ClickPicture(screen, "Image3_0"));
        QCOMPARE(Grid(screen)->RowCount(), 2);
        QVERIFY(ClickPicture(screen, "Image1_1"));
        QVERIFY(ClickPicture(screen, "Image_OK_Periode"));
        QCOMPARE(Column(Grid(screen), 3), (QStringList{"8", "9", "14"}));
    }

    // A refused appointment leaves the panel open and writes nothing: a date half typed or
    // that does not exist (checked at the confirmation too, since neither the confirm picture
    // nor Enter in the observation passes through the date box's own check), no patient, no
    // observation.
    void refusesAnIncompleteAppointment_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("patient");
        QTest::addColumn<QString>("obs");
        QTest::addColumn<bool>("byEnter");
        QTest::addColumn<QStringList>("messages");
        const QStringList wrong{"Date incorrecte"};
        // By Enter the caret has left the date box for the observation: the box refused the
        // date on leaving, and the confirmation refuses the emptied box.
        const QStringList wrongTwice{"Date incorrecte", "Date incorrecte"};
        QTest::newRow("31/02 by click") << "31022007"
                                        << "HADDAD"
                                        << "Vaccin" << false << wrong;
        QTest::newRow("31/02 by Enter") << "31022007"
                                        << "HADDAD"
                                        << "Vaccin" << true << wrongTwice;
        QTest::newRow("31/04 by Enter") << "31042007"
                                        << "HADDAD"
                                        << "Vaccin" << true << wrongTwice;
        QTest::newRow("half typed by click") << "120320"
                                             << "HADDAD"
                                             << "Vaccin" << false << wrong;
        QTest::newRow("half typed by Enter") << "1203"
                                             << "HADDAD"
                                             << "Vaccin" << true << wrongTwice;
        QTest::newRow("no date") << ""
                                 << "HADDAD"
                                 << "Vaccin" << false << wrong;
        QTest::newRow("no patient") << "12032007"
                                    << "   "
                                    << "Vaccin" << false << QStringList{"Nom du patient omis"};
        QTest::newRow("no observation") << "12032007"
                                        << "HADDAD"
                                        << "" << true << QStringList{"Observation omise"};
    }
    void refusesAnIncompleteAppointment() {
        QFETCH(QString, date);
        QFETCH(QString, patient);
        QFETCH(QString, obs);
        QFETCH(bool, byEnter);
        QFETCH(QStringList, messages);
        Book f;
        AppointmentBookScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        QVERIFY(ClickPicture(screen, "Image1_0"));
        Retype(screen, "Text1_0", date);
        Retype(screen, "Text1_3", patient);
        Retype(screen, "Text1_4", obs);
        if (byEnter) {
            Box(screen, "Text1_4")->setFocus();
            QTest::keyClick(Box(screen, "Text1_4"), Qt::Key_Return);
        } else {
            QVERIFY(ClickPicture(screen, "Image3_0"));
        }
        QCOMPARE(f.messages.Informed(), messages);
        QCOMPARE(f.messages.Last()->title, kTitleAttention);
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::Error);
        QVERIFY(NewPanel(screen)->isVisible());
        QCOMPARE(f.Count("RDV"), 0);
        // The other boxes keep what was typed.
        QCOMPARE(Box(screen, "Text1_3")->text(), patient);
        // Cancel closes the panel without writing.
        QVERIFY(ClickPicture(screen, "Image3_1"));
        QVERIFY(!NewPanel(screen)->isVisible());
        QCOMPARE(f.Count("RDV"), 0);
    }

    // Leaving the date box with a date that does not exist tells the user and empties it.
    void leavingTheNewDateChecksIt() {
        Book f;
        AppointmentBookScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        QVERIFY(ClickPicture(screen, "Image1_0"));
        QTRY_VERIFY(Box(screen, "Text1_0")->hasFocus());
        TypeText(Box(screen, "Text1_0"), "30022008");
        QTest::keyClick(Box(screen, "Text1_0"), Qt::Key_Down);
        QCOMPARE(f.messages.Informed(), QStringList{"Date incorrecte"});
        QCOMPARE(Box(screen, "Text1_0")->text(), QString());
    }

    // Deleting asks with the row's number as shown, deletes the appointment, keeps the other
    // numbers and makes the first row current; the last one leaves the list unavailable.
    void deletesAppointments() {
        Book f;
        f.AddWeek();
        AppointmentBookScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        ChooseDay(screen, "12032007");
        ClickRow(Grid(screen), 1);
        f.messages.answers = {false};
        QVERIFY(ClickPicture(screen, "Image1_2"));
        QCOMPARE(f.messages.Asked(), QStringList{"Confirmer supression de la ligne N°  2"});
        QCOMPARE(f.messages.Last()->title, QStringLiteral("Confirmation"));
        QCOMPARE(f.Count("RDV"), 5);

        f.messages.Clear();
        f.messages.answers = {true};
        QVERIFY(ClickPicture(screen, "Image1_2"));
        QCOMPARE(f.messages.Informed(), QStringList{"Ligne supprimée avec succès"});
        QCOMPARE(f.messages.Last()->title, QStringLiteral("Information"));
        QVERIFY(f.Record("RDV", 3).isEmpty());
        QCOMPARE(f.Count("RDV"), 4);
        QCOMPARE(Column(Grid(screen), 0), (QStringList{"1", "3"}));
        QCOMPARE(Listed(screen), (QStringList{"AMRANI Samia", "HADDAD Karim"}));
        QCOMPARE(Grid(screen)->CurrentRow(), 0);

        // The row "3" asks with its own number.
        ClickRow(Grid(screen), 1);
        f.messages.Clear();
        f.messages.answers = {true, true};
        QVERIFY(ClickPicture(screen, "Image1_2"));
        QCOMPARE(f.messages.Asked(), QStringList{"Confirmer supression de la ligne N°  3"});
        QVERIFY(ClickPicture(screen, "Image1_2"));
        QCOMPARE(Grid(screen)->RowCount(), 0);
        QVERIFY(!Grid(screen)->isEnabled());
        QCOMPARE(f.Count("RDV"), 2);

        // A later choice fills the list again.
        ChooseDay(screen, "11032007");
        QVERIFY(Grid(screen)->isEnabled());
        QCOMPARE(Listed(screen), QStringList{"ZERROUKI Ali"});
    }

    void deletingAVanishedAppointment() {
        Book f;
        f.AddWeek();
        AppointmentBookScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        ChooseDay(screen, "13032007");
        f.Db().Exec("DELETE FROM RDV WHERE Num = 2");
        f.messages.Clear();
        f.messages.answers = {true};
        QVERIFY(ClickPicture(screen, "Image1_2"));
        QCOMPARE(f.messages.Informed(), QStringList{"Enregistrement introuvable"});
        QCOMPARE(f.messages.Last()->title, kTitleAttention);
        QCOMPARE(Grid(screen)->RowCount(), 1);
    }

    // The print writes the list shown into Prov and the header with the title and caption,
    // and the template prints them.
    void printsTheListShown() {
        Book f;
        f.AddWeek();
        f.Db().Exec("INSERT INTO Prov (Num, Patient) VALUES (999, 'ancien')");
        AppointmentBookScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        ChooseDay(screen, "12032007");
        QVERIFY(ClickPicture(screen, "Image1_3"));
        QVERIFY2(f.messages.entries.isEmpty(), qPrintable(f.messages.Informed().join('\n')));
        QCOMPARE(f.reports.Files().size(), 1);

        QStringList prov;
        QSqlQuery q = f.Db().Exec("SELECT Jour, Date, C1, C2, Patient, Obs FROM Prov ORDER BY rowid");
        while (q.next())
            prov << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                q.value(3).toString(), q.value(4).toString(), q.value(5).toString()}
                        .join('|');
        QCOMPARE(prov, (QStringList{"Lundi|12/03/2007|9|5|AMRANI Samia|Certif",
                                    "Lundi|12/03/2007|9|15|BENALI Omar|Résultats",
                                    "Lundi|12/03/2007|14|0|HADDAD Karim|Contrôle"}));
        QCOMPARE(f.Db().Scalar("SELECT ch4 FROM Textes").toString(), QStringLiteral("Liste des rendez vous"));
        QCOMPARE(f.Db().Scalar("SELECT ch5 FROM Textes").toString(),
                 QStringLiteral("Journée du Lundi  12/03/2007"));

        const QString text = PdfText(f.reports.Files().last());
        const QStringList inOrder{f.session.PracticeIdentity(1).trimmed(),
                                  "Liste des rendez vous",
                                  "Journée du Lundi",
                                  "Patient",
                                  "9 h 05",
                                  "AMRANI Samia",
                                  "9 h 15",
                                  "BENALI Omar",
                                  "14 h 00",
                                  "HADDAD Karim",
                                  "3 rendez-vous"};
        qsizetype at = 0;
        for (const QString& piece : inOrder) {
            const qsizetype found = text.indexOf(piece, at);
            QVERIFY2(found >= 0, qPrintable(piece + "\n" + text));
            at = found + piece.size();
        }
        QVERIFY(!text.contains("ancien"));
        QVERIFY(!text.contains("ZERROUKI"));
    }

    void printRefusedWithoutTemplate() {
        Book f(QStringList{});
        f.AddWeek();
        AppointmentBookScreen screen(f.session);
        QVERIFY(ShowScreen(screen));
        ChooseDay(screen, "12032007");
        const int changes = f.Changes();
        QVERIFY(ClickPicture(screen, "Image1_3"));
        QCOMPARE(f.messages.Informed(), QStringList{"Fichier 'L_RDV.RPT' absent"});
        QCOMPARE(f.messages.Last()->title, kTitleOrvane);
        QCOMPARE(f.messages.Last()->icon, Messages::Icon::Error);
        QCOMPARE(f.Changes(), changes);
        QVERIFY(f.reports.Files().isEmpty());
    }
};

ORVANE_TEST(AppointmentBookTest)
#include "appointment_book_test.moc"
