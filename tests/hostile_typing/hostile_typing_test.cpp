// Every screen the program registers, typed into as a careless or hostile user would: the
// longest text a box takes, quotes, wildcards, backslashes, Arabic, emoji, pasted control
// characters, impossible dates and malformed amounts. A screen added to the program's table
// is walked here without a new test.

#include <QClipboard>
#include <QDate>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTextEdit>
#include <cmath>
#include <memory>

#include "bank/account_store.h"
#include "bank/movement_store.h"
#include "common/ui/date_box.h"
#include "common/ui/filtered_box.h"
#include "common/ui/navigator.h"
#include "patient_rows.h"
#include "patients/diagnosis_store.h"
#include "screen_driving.h"
#include "screen_registry.h"
#include "shell_fixture.h"
#include "store/schema.h"
#include "test_registry.h"

namespace orvane::test {
namespace {

// A practice with a bank, a patient with a consultation, a diagnosis, an account with a
// movement: enough for every screen to show rows and to open on a patient.
struct HostilePractice : PracticeFixture {
    HostilePractice() : PracticeFixture({QStringLiteral("BNK_00.MDB")}) {
        if (!session.BankDB) qFatal("bank database not open");
        const int diagnosis = DiagnosisStore(Db()).Add(QStringLiteral("Asthme"), 1);
        patient = AddPatientRow(Db(), {{"N_Carte", "101"},
                                       {"Nom", "HADJ"},
                                       {"Prenom", "Nora"},
                                       {"Sexe", 1},
                                       {"naiss", "1980-03-09"},
                                       {"diagno", "Asthme"},
                                       {"num_diagno", diagnosis}});
        AddConsultationRow(Db(), 1, patient, QDate::currentDate().toString(Qt::ISODate), "Contrôle");
        const int account = AccountStore(*session.BankDB)
                                .Add({QStringLiteral("123"),
                                      QStringLiteral("BNA"),
                                      QStringLiteral("Centre"),
                                      QDate(2020, 1, 2),
                                      {},
                                      {},
                                      Currency::Dinar});
        MovementStore(*session.BankDB)
            .Add(account, {QDate::currentDate(), QStringLiteral("Loyer"), {}, 1500, false});

        // The values a calling screen sets before it opens another one.
        session.CurrentNum = patient;
        session.PassedText = QStringLiteral("101");
        session.SharedTexts = {QStringLiteral("HADJ"), QStringLiteral("Nora"), QStringLiteral("44"), 1, 0};
        session.ZoomKind = ZoomEntry::Consultation;
        session.ZoomRecordNum = 1;
        session.ZoomName = QStringLiteral("HADJ");
        session.ZoomFirstName = QStringLiteral("Nora");
        session.ZoomBirthDate = QStringLiteral("09/03/1980");
        session.JournalBounds = {QDate::currentDate().addMonths(-1), QDate::currentDate()};
        // Questions are answered "Non" (nothing is deleted or replaced on a whim).
    }
    int patient = 0;
};

// How a sample reaches the box: typed key by key, or pasted (what keys cannot type).
enum class Way { Typed, Pasted };
struct Sample {
    QString text;
    Way way;
};

QList<Sample> TextSamples() {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    return {
        {QStringLiteral("<longest>"), Way::Pasted},
        // The longest text with an emoji across the last place.
        {QStringLiteral("<longest+emoji>"), Way::Pasted},
        {QStringLiteral("O'Brien \"dit\" ''; DROP TABLE Patients; --"), Way::Typed},
        {QStringLiteral("100% _x_ * ? [a]"), Way::Typed},
        {QStringLiteral("C:\\dossier\\n\\\\"), Way::Typed},
        {QString::fromUtf8("محمد بن علي"), Way::Typed},
        {emoji + QString::fromUtf8(" \xF0\x9F\x91\xA8\xE2\x80\x8D\xE2\x9A\x95\xEF\xB8\x8F"), Way::Typed},
        {QStringLiteral("a\x01"
                        "b\x07"
                        "c\x1b"
                        "d\x7f"
                        "e") +
             QChar(0) + QStringLiteral("f\tg\nh\ri"),
         Way::Pasted},
    };
}
const QStringList kImpossibleDates{QStringLiteral("31/02/2023"), QStringLiteral("29/02/2023"),
                                   QStringLiteral("00/00/0000"), QStringLiteral("99/99/9999"),
                                   QStringLiteral("31/04/2024")};
const QStringList kBadAmounts{QStringLiteral("-12.5"), QStringLiteral("+3"),
                              QStringLiteral("--4"),   QStringLiteral("1.2.3"),
                              QStringLiteral("1,5,6"), QStringLiteral("123456789012345"),
                              QStringLiteral(".-"),    QStringLiteral("999999999999999.99")};

bool Usable(const QWidget* w) { return w->isVisible() && w->isEnabled(); }

// Types a text key by key as a keyboard sends it: an emoji (two UTF-16 units) in one key.
void TypeKeys(QWidget* box, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 0x80) {
            QTest::keyClick(box, c.toLatin1());
        } else {
            const qsizetype units = c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, text.mid(i, units), Qt::NoModifier);
            i += units - 1;
        }
    }
}

// Pastes through the clipboard with Ctrl+V over the whole text, as the user does.
void Paste(QLineEdit* box, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

bool StartsWithAny(const QString& text, const QStringList& starts) {
    for (const QString& start : starts)
        if (text.startsWith(start)) return true;
    return false;
}
// A button that opens an edit panel (new row, change of the selected row).
bool IsOpener(const PictureButton* button) {
    return StartsWithAny(button->accessibleName(), {QStringLiteral("Nouveau"), QStringLiteral("Modifier"),
                                                    QStringLiteral("Corriger"), QStringLiteral("Ajouter")});
}
// The confirm picture of the panel that holds the boxes, when it shows one.
void Confirm(QWidget& screen) {
    for (auto* button : screen.findChildren<PictureButton*>()) {
        if (!Usable(button)) continue;
        if (button->objectName() == QStringLiteral("Image3_0") ||
            StartsWithAny(button->accessibleName(), {QStringLiteral("Valider"), QStringLiteral("Enregistrer"),
                                                     QStringLiteral("Sauvegarde")})) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
}

void Cancel(QWidget& screen) {
    for (auto* button : screen.findChildren<PictureButton*>()) {
        if (Usable(button) && (button->objectName() == QStringLiteral("Image3_1") ||
                               button->accessibleName().startsWith(QStringLiteral("Annuler")))) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
}

// One fill of every box a screen shows: the hostile sample goes into the boxes of its kind,
// the other boxes get a plain valid value so that the entry can be saved.
struct Fill {
    enum class Target { Text, Date, Amount } target;
    Sample sample;  // for text boxes; the length stands for "the longest the box takes"
    QString dateOrAmount;
};
const QString kLongest = QStringLiteral("<longest>");
const QString kLongestEmoji = QStringLiteral("<longest+emoji>");
QList<Fill> Fills() {
    QList<Fill> fills;
    for (const Sample& sample : TextSamples()) fills.append({Fill::Target::Text, sample, {}});
    for (const QString& date : kImpossibleDates) fills.append({Fill::Target::Date, {}, date});
    for (const QString& amount : kBadAmounts) fills.append({Fill::Target::Amount, {}, amount});
    return fills;
}

QString SampleFor(const QString& text, int maxLength) {
    const int longest = std::min(maxLength, 1000);
    if (text == kLongest) return QString(longest, u'W');
    if (text == kLongestEmoji) return QString(longest - 1, u'x') + QString::fromUtf8("\xF0\x9F\x98\x80");
    return text;
}

// Fills the boxes of the screen once; returns the number of boxes filled. A failed check
// is reported through QVERIFY2 (QTest::currentTestFailed()).
int FillScreen(QDialog& screen, const Fill& fill, const QString& name) {
    QPointer<QDialog> dialog(&screen);
    int filled = 0;
    QList<QPointer<QLineEdit>> boxes;
    for (QLineEdit* box : screen.findChildren<QLineEdit*>())
        if (Usable(box) && !box->isReadOnly()) boxes << box;
    for (const QPointer<QLineEdit>& box : boxes) {
        if (!dialog || !dialog->isVisible()) break;
        if (!box || !Usable(box)) continue;
        box->setFocus();
        if (auto* date = qobject_cast<DateBox*>(box.data())) {
            date->clear();
            TypeKeys(date,
                     fill.target == Fill::Target::Date ? fill.dateOrAmount : QStringLiteral("15/03/2024"));
            if (fill.target == Fill::Target::Date) {
                QTest::keyClick(date, Qt::Key_Tab);
                if (box) {
                    const QString left = box->text();
                    [&] {
                        QVERIFY2(
                            left.isEmpty() || QDate::fromString(left, QStringLiteral("dd/MM/yyyy")).isValid(),
                            qPrintable(
                                QStringLiteral("%1 %2 kept \"%3\"").arg(name, box->objectName(), left)));
                    }();
                }
            }
        } else if (auto* filtered = qobject_cast<FilteredBox*>(box.data());
                   filtered && filtered->FilterKind() == FilteredBox::Kind::Decimal) {
            box->clear();
            TypeKeys(box, fill.target == Fill::Target::Amount ? fill.dateOrAmount : QStringLiteral("12.5"));
            const QString typed = box->text();
            [&] {
                QVERIFY2(typed.count(u'.') <= 1 && !typed.contains(u',') && !typed.contains(u'+'),
                         qPrintable(QStringLiteral("%1 %2 took \"%3\"").arg(name, box->objectName(), typed)));
            }();
        } else {
            const QString text = fill.target == Fill::Target::Text
                                     ? SampleFor(fill.sample.text, box->maxLength())
                                     : QStringLiteral("Texte");
            if (fill.target == Fill::Target::Text && fill.sample.way == Way::Pasted) {
                Paste(box, text);
            } else {
                box->clear();
                TypeKeys(box, text);
            }
            if (auto* digits = qobject_cast<FilteredBox*>(box.data());
                digits && digits->FilterKind() == FilteredBox::Kind::Digits) {
                const QString kept = box->text();
                [&] {
                    QVERIFY2(
                        QRegularExpression(QStringLiteral("^[0-9]*$")).match(kept).hasMatch(),
                        qPrintable(QStringLiteral("%1 %2 took \"%3\"").arg(name, box->objectName(), kept)));
                }();
                // A number the entry can be saved with, once the filter has been tried.
                if (kept.isEmpty()) TypeKeys(box, QStringLiteral("123"));
            }
        }
        if (QTest::currentTestFailed()) return filled;
        ++filled;
    }
    if (fill.target == Fill::Target::Text) {
        for (QPlainTextEdit* edit : screen.findChildren<QPlainTextEdit*>()) {
            if (!Usable(edit) || edit->isReadOnly()) continue;
            edit->setFocus();
            edit->selectAll();
            edit->insertPlainText(SampleFor(fill.sample.text, 4000));
            ++filled;
        }
        for (QTextEdit* edit : screen.findChildren<QTextEdit*>()) {
            if (!Usable(edit) || edit->isReadOnly()) continue;
            edit->setFocus();
            edit->selectAll();
            edit->insertPlainText(SampleFor(fill.sample.text, 4000));
            ++filled;
        }
    }
    // Enter in the last box, as the user ends an entry.
    if (dialog && dialog->isVisible() && !boxes.isEmpty() && boxes.last() && Usable(boxes.last())) {
        boxes.last()->setFocus();
        QTest::keyClick(boxes.last(), Qt::Key_Return);
    }
    return filled;
}

// A text is shown back the same when it holds no unpaired surrogate and no control
// character other than tab and line breaks.
QString Flaw(const QString& text) {
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && (i + 1 == text.size() || !text.at(i + 1).isLowSurrogate()))
            return QStringLiteral("unpaired surrogate at %1").arg(i);
        if (c.isLowSurrogate() && (i == 0 || !text.at(i - 1).isHighSurrogate()))
            return QStringLiteral("unpaired surrogate at %1").arg(i);
        if ((c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c.unicode() == 0x7f)
            return QStringLiteral("control character %1 at %2").arg(c.unicode()).arg(i);
        if (c == QChar::ReplacementCharacter) return QStringLiteral("replacement character at %1").arg(i);
    }
    return {};
}

// The stored texts that hold one of the typed samples (the walk reached a save).
int StoredSamples(Database& db, DatabaseKind kind) {
    const QStringList markers{QStringLiteral("O'Brien"), QStringLiteral("100%"), QString::fromUtf8("محمد"),
                              QStringLiteral("WWWWW"), QStringLiteral("C:\\dossier")};
    int found = 0;
    for (const QString& table : TableNames(kind)) {
        QSqlQuery q = db.Exec(QStringLiteral("SELECT * FROM %1").arg(table));
        while (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                for (const QString& marker : markers)
                    if (q.value(i).toString().contains(marker, Qt::CaseInsensitive)) ++found;
    }
    return found;
}

// Every fault of one database after the walk: integrity, tables dropped, texts not shown back
// the same, amounts that are not numbers.
QStringList DatabaseFaults(Database& db, DatabaseKind kind) {
    QStringList faults;
    const QString integrity = db.Scalar(QStringLiteral("PRAGMA integrity_check")).toString();
    if (integrity != QStringLiteral("ok")) faults << QStringLiteral("integrity_check: %1").arg(integrity);
    for (const QString& table : TableNames(kind)) {
        // Table names come from the schema, never from input.
        QSqlQuery q = db.Exec(QStringLiteral("SELECT * FROM %1").arg(table));
        if (!q.isActive()) {
            faults << QStringLiteral("table %1 unreadable").arg(table);
            continue;
        }
        while (q.next()) {
            const QSqlRecord record = q.record();
            for (int i = 0; i < record.count(); ++i) {
                const QVariant value = record.value(i);
                if (value.typeId() == QMetaType::QString) {
                    const QString flaw = Flaw(value.toString());
                    if (!flaw.isEmpty())
                        faults << QStringLiteral("%1.%2: %3").arg(table, record.fieldName(i), flaw);
                } else if (value.typeId() == QMetaType::Double && !std::isfinite(value.toDouble())) {
                    faults << QStringLiteral("%1.%2: not a number").arg(table, record.fieldName(i));
                }
            }
        }
    }
    return faults;
}

class HostileTypingTest : public QObject {
    Q_OBJECT

private slots:
    void everyScreen_data() {
        QTest::addColumn<QString>("screen");
        ModalNavigator program(dummy_);
        RegisterScreens(program);
        QVERIFY(program.Screens().size() > 20);
        for (const QString& name : program.Screens()) QTest::newRow(qPrintable(name)) << name;
    }

    // Each screen opened on a practice with data, every box it shows typed into with every
    // sample, Enter and the panel's confirm after each; then the databases are read back.
    void everyScreen() {
        QFETCH(QString, screen);
        HostilePractice f;
        ModalNavigator program(f.session);
        RegisterScreens(program);
        QPointer<QDialog> dialog = program.FactoryOf(screen)(f.session, nullptr);
        QVERIFY(dialog);
        std::unique_ptr<QDialog> owner(dialog.data());
        dialog->show();
        dialog->activateWindow();
        (void)QTest::qWaitForWindowActive(dialog);

        const auto open = [&] { return dialog && dialog->isVisible(); };
        // The buttons that open an edit panel, as the screen first shows them; "" stands for
        // the screen as it opens.
        QStringList openers{QString()};
        for (auto* button : dialog->findChildren<PictureButton*>())
            if (Usable(button) && IsOpener(button)) openers << button->objectName();

        int exercised = 0;
        for (const QString& opener : openers) {
            for (const Fill& fill : Fills()) {
                if (!open()) break;
                if (!opener.isEmpty()) {
                    auto* button = dialog->findChild<PictureButton*>(opener);
                    if (!button || !Usable(button)) continue;
                    QTest::mouseClick(button, Qt::LeftButton);
                    if (!open()) break;
                }
                exercised += FillScreen(*dialog, fill, screen);
                if (QTest::currentTestFailed()) return;
                if (open()) Confirm(*dialog);
                // A panel left open (entry refused) is cancelled before the next fill.
                if (open() && !opener.isEmpty()) Cancel(*dialog);
            }
        }
        if (open()) dialog->reject();
        owner.reset();
        const int stored = StoredSamples(f.Db(), DatabaseKind::Practice) +
                           (f.session.BankDB ? StoredSamples(*f.session.BankDB, DatabaseKind::Bank) : 0);
        qInfo("%s: %d boxes filled, %d sample texts stored", qPrintable(screen), exercised, stored);

        QStringList faults = DatabaseFaults(f.Db(), DatabaseKind::Practice);
        if (f.session.BankDB) faults += DatabaseFaults(*f.session.BankDB, DatabaseKind::Bank);
        QVERIFY2(faults.isEmpty(),
                 qPrintable(screen + QStringLiteral(": ") + faults.join(QStringLiteral("; "))));
    }

private:
    Session dummy_{QString()};
};

}  // namespace
}  // namespace orvane::test

using orvane::test::HostileTypingTest;
ORVANE_TEST(HostileTypingTest)

#include "hostile_typing_test.moc"
