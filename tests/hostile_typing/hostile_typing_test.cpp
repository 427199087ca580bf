// Every screen the program registers, typed into as a careless or hostile user would: the
// longest text a box takes, quotes, wildcards, backslashes, Arabic, emoji, pasted control
// characters, impossible dates and malformed amounts. A screen added to the program's table
// is walked here without a new test.

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <cmath>
#include <functional>
#include <memory>

#include "bank/account_store.h"
#include "bank/movement_store.h"
#include "common/ui/date_box.h"
#include "common/ui/filtered_box.h"
#include "common/ui/navigator.h"
#include "directory/directory_store.h"
#include "every_screen_practice.h"
#include "patient_rows.h"
#include "patients/diagnosis_store.h"
#include "screen_driving.h"
#include "screen_registry.h"
#include "screen_walk.h"
#include "shell_fixture.h"
#include "store/schema.h"
#include "test_registry.h"

namespace orvane::test {
namespace {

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
// A button that opens an edit panel by its caption (new row, change of the selected row).
bool IsOpener(const PictureButton* button) {
    return StartsWithAny(button->accessibleName(), {QStringLiteral("Nouveau"), QStringLiteral("Modifier"),
                                                    QStringLiteral("Corriger"), QStringLiteral("Ajouter")});
}
// Clicks the confirm picture of the panel that holds the boxes, when it shows one.
bool Confirm(QWidget& screen) {
    for (auto* button : screen.findChildren<PictureButton*>()) {
        if (!Usable(button)) continue;
        if (button->objectName() == QStringLiteral("Image3_0") ||
            StartsWithAny(button->accessibleName(), {QStringLiteral("Valider"), QStringLiteral("Enregistrer"),
                                                     QStringLiteral("Sauvegarde")})) {
            QTest::mouseClick(button, Qt::LeftButton);
            return true;
        }
    }
    return false;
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

// The boxes the user can type into as the screen shows them now.
QList<QWidget*> EditableBoxes(QWidget& screen) {
    QList<QWidget*> boxes;
    for (QLineEdit* box : screen.findChildren<QLineEdit*>())
        if (Usable(box) && !box->isReadOnly()) boxes << box;
    for (QPlainTextEdit* edit : screen.findChildren<QPlainTextEdit*>())
        if (Usable(edit) && !edit->isReadOnly()) boxes << edit;
    for (QTextEdit* edit : screen.findChildren<QTextEdit*>())
        if (Usable(edit) && !edit->isReadOnly()) boxes << edit;
    return boxes;
}

// The lists and grids whose cells take typing. The walk types into boxes only: such a view
// is reported so that the walk learns to type into its cells.
QStringList EditableViews(QWidget& screen) {
    QStringList views;
    for (QAbstractItemView* view : screen.findChildren<QAbstractItemView*>()) {
        if (!Usable(view) || view->editTriggers() == QAbstractItemView::NoEditTriggers || !view->model())
            continue;
        const QAbstractItemModel* model = view->model();
        bool editable = false;
        for (int row = 0; row < std::min(model->rowCount(), 5) && !editable; ++row)
            for (int column = 0; column < model->columnCount() && !editable; ++column)
                editable = model->flags(model->index(row, column)).testFlag(Qt::ItemIsEditable);
        if (editable) views << view->objectName();
    }
    return views;
}

// A list with no choice yet gets one, as the user picks an entry before saving (the sex of
// a new patient); the last entry, which may show further boxes (the spouse's name).
void ChooseInEmptyLists(QWidget& screen) {
    for (QComboBox* list : screen.findChildren<QComboBox*>())
        if (Usable(list) && !list->isEditable() && list->currentIndex() < 0 && list->count() > 0)
            list->setCurrentIndex(list->count() - 1);
}

// One step from the screen as it opens to the boxes it hides: a tab brought to the front or
// a picture button clicked. Buttons are known by their object name, tabs by their place.
struct Action {
    enum class Kind { Tab, Click } kind;
    QString button;
    int tabs = 0;
    int index = 0;
};
using Step = QList<Action>;

QString ButtonKey(const PictureButton* button) {
    return button->objectName().isEmpty() ? u'#' + button->accessibleName() : button->objectName();
}
PictureButton* FindButton(QWidget& screen, const QString& key) {
    for (auto* button : screen.findChildren<PictureButton*>())
        if (ButtonKey(button) == key) return button;
    return nullptr;
}
QString Describe(const Step& step) {
    QStringList parts;
    for (const Action& action : step)
        parts << (action.kind == Action::Kind::Click
                      ? action.button
                      : QStringLiteral("tab %1:%2").arg(action.tabs).arg(action.index));
    return parts.isEmpty() ? QStringLiteral("as opened") : parts.join(QStringLiteral(" > "));
}

// Plays a step as the user would (a click on the tab, a click on the button); false when the
// screen no longer offers it or closed on the way.
bool Apply(QDialog& screen, const Step& step) {
    for (const Action& action : step) {
        if (action.kind == Action::Kind::Tab) {
            const QList<QTabWidget*> all = screen.findChildren<QTabWidget*>();
            if (action.tabs >= all.size() || !Usable(all[action.tabs])) return false;
            QTabBar* bar = all[action.tabs]->tabBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(action.index).center());
            if (all[action.tabs]->currentIndex() != action.index) return false;
        } else {
            PictureButton* button = FindButton(screen, action.button);
            if (!button || !Usable(button)) return false;
            QTest::mouseClick(button, Qt::LeftButton);
        }
        if (!screen.isVisible()) return false;
    }
    return true;
}

// A box known across fresh copies of a screen: its name and its parent's.
QString BoxKey(const QWidget* box) {
    return box->objectName() + u'@' + (box->parentWidget() ? box->parentWidget()->objectName() : QString());
}

// What a screen offers to type into: the steps that lead to boxes, every box reached on the
// way, and the views whose cells take typing.
struct Reach {
    QList<Step> steps;
    QSet<QString> boxes;
    QStringList views;
};

// Every tab of the screen as it opens, and every picture button of the screen as it opens or
// of one of those tabs, each tried on a fresh screen: a step is kept when it shows boxes that
// were not there before it (a panel, a tab page, read-only boxes that a button opens), or when
// its caption names an edit panel. Plain push buttons are not tried: they run a screen's one
// action on files (archive, import, repair) or open the desktop's folder chooser.
Reach Explore(ScreenWalk& walk) {
    Reach reach;
    const auto note = [&reach](QWidget& screen) {
        for (QWidget* box : EditableBoxes(screen)) reach.boxes << BoxKey(box);
        for (const QString& view : EditableViews(screen))
            if (!reach.views.contains(view)) reach.views << view;
    };
    // The boxes some kept step already reaches: a step that shows only those adds nothing
    // (the search that opens the patient's boxes works from every tab).
    QSet<QString> covered;
    const auto adds = [&covered](const QList<QWidget*>& before, const QList<QWidget*>& after) {
        bool more = false;
        for (QWidget* box : after)
            if (!before.contains(box) && !covered.contains(BoxKey(box))) more = true;
        return more;
    };
    const auto cover = [&covered](const QList<QWidget*>& boxes) {
        for (QWidget* box : boxes) covered << BoxKey(box);
    };
    QList<Step> states{Step{}};
    if (QDialog* screen = walk.Open()) {
        cover(EditableBoxes(*screen));
        const QList<QTabWidget*> all = screen->findChildren<QTabWidget*>();
        for (int t = 0; t < all.size(); ++t)
            if (Usable(all[t]))
                for (int i = 0; i < all[t]->count(); ++i)
                    if (i != all[t]->currentIndex() && all[t]->isTabEnabled(i))
                        states << Step{{Action::Kind::Tab, {}, t, i}};
    }
    for (const Step& state : states) {
        QDialog* screen = walk.Open();
        if (!screen) break;
        const QList<QWidget*> opening = EditableBoxes(*screen);
        if (!Apply(*screen, state)) continue;
        note(*screen);
        if (adds(opening, EditableBoxes(*screen))) {
            reach.steps << state;
            cover(EditableBoxes(*screen));
        }
        QStringList keys;
        for (auto* button : screen->findChildren<PictureButton*>())
            if (Usable(button)) keys << ButtonKey(button);
        for (const QString& key : keys) {
            QDialog* probe = walk.Open();
            if (!probe || !Apply(*probe, state)) continue;
            PictureButton* button = FindButton(*probe, key);
            if (!button || !Usable(button)) continue;
            // A caption that names an edit panel is kept even when another step shows the
            // same boxes: a new row and a change of a row are saved apart.
            const bool named = IsOpener(button);
            const QList<QWidget*> before = EditableBoxes(*probe);
            QTest::mouseClick(button, Qt::LeftButton);
            if (!walk.IsOpen()) continue;
            note(*probe);
            const QList<QWidget*> after = EditableBoxes(*probe);
            if (adds(before, after) || named) {
                reach.steps << state + Step{{Action::Kind::Click, key, 0, 0}};
                cover(after);
            }
        }
    }
    walk.Close();
    if (reach.steps.isEmpty() || !reach.steps.first().isEmpty()) reach.steps.prepend(Step{});
    return reach;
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

// What the boxes showed just before each confirm: every stored sample must be one of them.
// Boxes that change the case of letters are compared without regard to case.
struct Shown {
    QSet<QString> exact;
    QSet<QString> anyCase;
    void Note(QWidget* box) {
        QString text;
        if (auto* line = qobject_cast<QLineEdit*>(box))
            text = line->text();
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
            text = plain->toPlainText();
        else if (auto* rich = qobject_cast<QTextEdit*>(box))
            text = rich->toPlainText();
        text = text.trimmed();
        if (text.isEmpty()) return;
        exact << text;
        auto* filtered = qobject_cast<FilteredBox*>(box);
        if (filtered && (filtered->FilterKind() == FilteredBox::Kind::Capitals ||
                         filtered->FilterKind() == FilteredBox::Kind::FirstCapital))
            anyCase << text.toCaseFolded();
    }
    bool Has(const QString& stored) const {
        const QString text = stored.trimmed();
        return exact.contains(text) || anyCase.contains(text.toCaseFolded());
    }
    // A field that keeps a text in another form than the one shown: one of the shown texts
    // put into that form.
    bool HasDerived(const QString& stored, const std::function<QString(const QString&)>& form) const {
        if (!form) return false;
        for (const QString& text : exact)
            if (form(text) == stored.trimmed()) return true;
        return false;
    }
};

// The values of boxes that are not the target of a fill: valid, and different at each fill,
// so that a screen refusing a second entry of the same name or number still saves.
struct Fillers {
    int count = 0;
    QString Text() {
        ++count;
        return QStringLiteral("Texte") + QChar(u'a' + count % 26) + QChar(u'a' + count / 26 % 26);
    }
    QString Number() { return QString::number(700 + ++count); }
};

// Whether the screen has a box of the fill's target among all its boxes, shown or not: an
// impossible date goes to screens with a date box, a malformed amount to those with an amount.
bool HasTarget(QWidget& screen, const Fill& fill) {
    if (fill.target == Fill::Target::Text) return true;
    if (fill.target == Fill::Target::Date) return !screen.findChildren<DateBox*>().isEmpty();
    for (auto* box : screen.findChildren<FilteredBox*>())
        if (box->FilterKind() == FilteredBox::Kind::Decimal) return true;
    return false;
}

// Types one box; returns false when a check failed (reported through QVERIFY2).
bool FillBox(QLineEdit* box, const Fill& fill, const QString& name, Fillers& fillers) {
    QPointer<QLineEdit> guard(box);
    if (auto* date = qobject_cast<DateBox*>(box)) {
        date->clear();
        TypeKeys(date, fill.target == Fill::Target::Date ? fill.dateOrAmount : QStringLiteral("15/03/2024"));
        if (fill.target == Fill::Target::Date) {
            QTest::keyClick(date, Qt::Key_Tab);
            if (guard) {
                const QString left = guard->text();
                [&] {
                    QVERIFY2(
                        left.isEmpty() || QDate::fromString(left, QStringLiteral("dd/MM/yyyy")).isValid(),
                        qPrintable(QStringLiteral("%1 %2 kept \"%3\"").arg(name, box->objectName(), left)));
                }();
            }
        }
    } else if (auto* filtered = qobject_cast<FilteredBox*>(box);
               filtered && filtered->FilterKind() == FilteredBox::Kind::Decimal) {
        box->clear();
        TypeKeys(box, fill.target == Fill::Target::Amount ? fill.dateOrAmount : QStringLiteral("12.5"));
        const QString typed = box->text();
        [&] {
            QVERIFY2(typed.count(u'.') <= 1 && !typed.contains(u',') && !typed.contains(u'+'),
                     qPrintable(QStringLiteral("%1 %2 took \"%3\"").arg(name, box->objectName(), typed)));
        }();
    } else {
        const QString before = box->text();
        const QString text = fill.target == Fill::Target::Text ? SampleFor(fill.sample.text, box->maxLength())
                                                               : fillers.Text();
        // The plain values of the boxes that are not the target are pasted: only the samples
        // need every key.
        if (fill.target != Fill::Target::Text || fill.sample.way == Way::Pasted) {
            Paste(box, text);
        } else {
            box->clear();
            TypeKeys(box, text);
        }
        if (auto* digits = qobject_cast<FilteredBox*>(box);
            guard && digits && digits->FilterKind() == FilteredBox::Kind::Digits) {
            const QString kept = box->text();
            [&] {
                QVERIFY2(QRegularExpression(QStringLiteral("^[0-9]*$")).match(kept).hasMatch(),
                         qPrintable(QStringLiteral("%1 %2 took \"%3\"").arg(name, box->objectName(), kept)));
            }();
            // A number the entry can be saved with, once the filter has been tried: the one
            // the screen proposed (a card number, the patient searched), else a new one.
            if (kept.isEmpty())
                TypeKeys(box, before.trimmed().isEmpty() ? fillers.Number() : before.trimmed());
        }
    }
    return !QTest::currentTestFailed();
}

// Fills the boxes of the screen once, then again the boxes that the entry opened (a search
// that finds the patient opens the file's boxes); returns the number of boxes filled. A
// failed check is reported through QVERIFY2 (QTest::currentTestFailed()).
int FillScreen(QDialog& screen, const Fill& fill, const QString& name, Fillers& fillers, Shown& shown) {
    QPointer<QDialog> dialog(&screen);
    const auto open = [&] { return dialog && dialog->isVisible(); };
    int filled = 0;
    QList<QPointer<QWidget>> done;
    for (int pass = 0; pass < 3 && open(); ++pass) {
        ChooseInEmptyLists(screen);
        QList<QPointer<QWidget>> boxes;
        for (QWidget* box : EditableBoxes(screen))
            if (!done.contains(box)) boxes << box;
        if (boxes.isEmpty()) break;
        for (const QPointer<QWidget>& box : boxes) {
            if (!open()) break;
            if (!box || !Usable(box)) continue;
            box->setFocus();
            if (auto* line = qobject_cast<QLineEdit*>(box.data())) {
                if (!FillBox(line, fill, name, fillers)) return filled;
            } else if (fill.target == Fill::Target::Text) {
                const QString text = SampleFor(fill.sample.text, 4000);
                if (auto* plain = qobject_cast<QPlainTextEdit*>(box.data())) {
                    plain->selectAll();
                    plain->insertPlainText(text);
                } else if (auto* rich = qobject_cast<QTextEdit*>(box.data())) {
                    rich->selectAll();
                    rich->insertPlainText(text);
                }
            } else {
                continue;
            }
            if (box) shown.Note(box);
            done << box;
            ++filled;
        }
        // What the boxes show before the entry ends.
        for (const QPointer<QWidget>& box : done)
            if (box) shown.Note(box);
        // Enter in the last box, as the user ends an entry.
        auto* last = qobject_cast<QLineEdit*>(boxes.last().data());
        if (open() && last && Usable(last)) {
            last->setFocus();
            QTest::keyClick(last, Qt::Key_Return);
        }
    }
    for (const QPointer<QWidget>& box : done)
        if (box && open()) shown.Note(box);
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

// The stored texts that hold one of the typed samples (the walk reached a save), each as
// "Table.field" and its value.
QList<std::pair<QString, QString>> StoredSamples(Database& db, DatabaseKind kind) {
    const QStringList markers{QStringLiteral("O'Brien"), QStringLiteral("100%"), QString::fromUtf8("محمد"),
                              QStringLiteral("WWWWW"), QStringLiteral("C:\\dossier")};
    QList<std::pair<QString, QString>> found;
    for (const QString& table : TableNames(kind)) {
        QSqlQuery q = db.Exec(QStringLiteral("SELECT * FROM %1").arg(table));
        while (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                for (const QString& marker : markers)
                    if (q.value(i).toString().contains(marker, Qt::CaseInsensitive))
                        found.append({table + u'.' + q.record().fieldName(i), q.value(i).toString()});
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

// The directory keeps each number a second time in compact form (no dots, no blanks), for
// lookups; that form is never shown, so it is compared with the shown numbers compacted.
const QHash<QString, std::function<QString(const QString&)>> kDerived{
    {QStringLiteral("Annu_Per.tel1_bis"), CompactPhoneNumber},
    {QStringLiteral("Annu_Per.tel2_bis"), CompactPhoneNumber},
    {QStringLiteral("Annu_Per.tel3_bis"), CompactPhoneNumber},
};

// Screens that show no box the user types into, and why. The walk checks the claim: a box
// or an editable cell reached on any of these screens fails the test.
const QHash<QString, QString> kNoBox{
    {QStringLiteral("Et_Rappr"),
     QStringLiteral("statement of an account: figures and movements are read-only")},
    {QStringLiteral("F_Arch2"),
     QStringLiteral(
         "archive folder and date are shown read-only; the folder comes from the desktop's chooser")},
    {QStringLiteral("F_ecrase"), QStringLiteral("a warning answered by Continuer or Annuler")},
    {QStringLiteral("Mecano"), QStringLiteral("one command that repairs the database")},
    {QStringLiteral("Q_Patient"), QStringLiteral("a list of the patients found, to choose from")},
};

// Screens that store nothing the user types into the databases, and why. Every other screen
// must store some of the samples.
const QHash<QString, QString> kStoresNothing{
    {QStringLiteral("FRecap"), QStringLiteral("the boxes choose a day or a period to list")},
    {QStringLiteral("F_Stat"), QStringLiteral("the boxes choose a period to count")},
    {QStringLiteral("f_jrnl2"), QStringLiteral("the boxes choose the period of a journal")},
    {QStringLiteral("Form_v2"), QStringLiteral("a password is checked, never stored")},
    {QStringLiteral("New_MPS"),
     QStringLiteral("only a hash of the new password goes to VXM.CFG, after the current one matches")},
    {QStringLiteral("F_ZOOM"), QStringLiteral("the age box only goes to the reprint of a prescription")},
};

class HostileTypingTest : public QObject {
    Q_OBJECT

private slots:
    void everyScreen_data() {
        QTest::addColumn<QString>("screen");
        const QStringList screens = RegisteredScreens();
        QVERIFY(screens.size() > 20);
        for (const QString& name : screens) QTest::newRow(qPrintable(name)) << name;
        // The tables name screens that exist.
        for (const QString& name : kNoBox.keys() + kStoresNothing.keys())
            QVERIFY2(screens.contains(name), qPrintable(name));
    }

    // Each screen opened on a practice with data; every step that leads to boxes is found by
    // trying the tabs and picture buttons; every box reached is typed into with every sample,
    // then Enter and the panel's confirm, or leaving the screen where it has none. The
    // databases are read back: no fault, and every stored sample as its box showed it.
    void everyScreen() {
        QFETCH(QString, screen);
        // Questions are answered "Non" (nothing is deleted or replaced on a whim).
        EveryScreenPractice f;
        ModalNavigator program(f.session);
        RegisterScreens(program);
        ScreenWalk walk(f.session, program, screen);
        const Reach reach = Explore(walk);
        QVERIFY2(
            reach.views.isEmpty(),
            qPrintable(screen + QStringLiteral(": cells take typing, the walk does not type into them: ") +
                       reach.views.join(u',')));
        if (kNoBox.contains(screen)) {
            QStringList boxes(reach.boxes.cbegin(), reach.boxes.cend());
            QVERIFY2(boxes.isEmpty(),
                     qPrintable(QStringLiteral("%1 is listed as showing no box (%2) but shows %3")
                                    .arg(screen, kNoBox.value(screen), boxes.join(u','))));
        }

        int exercised = 0;
        Fillers fillers;
        Shown shown;
        const auto open = [&] { return walk.IsOpen(); };
        // The samples are read back after every fill: a later fill may write over the same row
        // (the patient's file, a template, the practice identity).
        QMap<QString, std::pair<QString, QString>> stored;
        int changes = -1;
        const auto readBack = [&] {
            int now = f.Db().Scalar(QStringLiteral("SELECT total_changes()")).toInt();
            if (f.session.BankDB)
                now += f.session.BankDB->Scalar(QStringLiteral("SELECT total_changes()")).toInt();
            if (now == changes) return;
            changes = now;
            QList<std::pair<QString, QString>> found = StoredSamples(f.Db(), DatabaseKind::Practice);
            if (f.session.BankDB) found += StoredSamples(*f.session.BankDB, DatabaseKind::Bank);
            for (const auto& sample : found) stored.insert(sample.first + u'\x1f' + sample.second, sample);
        };
        for (const Step& step : reach.steps) {
            for (const Fill& fill : Fills()) {
                if (!open() && !walk.Open()) break;
                if (!HasTarget(*walk.Screen(), fill)) continue;
                if (!Apply(*walk.Screen(), step)) {
                    // A step that needs a state the last fill changed: from a fresh screen.
                    if (!walk.Open() || !Apply(*walk.Screen(), step)) continue;
                }
                exercised += FillScreen(*walk.Screen(), fill, screen, fillers, shown);
                if (QTest::currentTestFailed()) return;
                // The panel's confirm; without one the screen is left as Escape leaves it, and
                // a screen that keeps what was typed on leaving stores it then.
                if (open() && !Confirm(*walk.Screen()) && open()) walk.Screen()->reject();
                // A panel left open (entry refused) is cancelled before the next fill.
                if (open() && !step.isEmpty()) Cancel(*walk.Screen());
                readBack();
            }
        }
        walk.Close();
        readBack();
        qInfo("%s: %d boxes filled, %d sample texts stored (%d steps: %s)", qPrintable(screen), exercised,
              static_cast<int>(stored.size()), static_cast<int>(reach.steps.size()), qPrintable([&] {
                  QStringList steps;
                  for (const Step& step : reach.steps) steps << Describe(step);
                  return steps.join(QStringLiteral("; "));
              }()));
        if (!walk.nestedWindows.isEmpty())
            qInfo("%s: nested windows closed: %s", qPrintable(screen),
                  qPrintable(walk.nestedWindows.join(u',')));

        QStringList faults = DatabaseFaults(f.Db(), DatabaseKind::Practice);
        if (f.session.BankDB) faults += DatabaseFaults(*f.session.BankDB, DatabaseKind::Bank);
        for (const auto& [field, value] : std::as_const(stored))
            if (!shown.Has(value) && !shown.HasDerived(value, kDerived.value(field)))
                faults << QStringLiteral("%1 holds \"%2\" (%3 characters), shown by no box")
                              .arg(field, value.left(80))
                              .arg(value.size());
        QVERIFY2(faults.isEmpty(),
                 qPrintable(screen + QStringLiteral(": ") + faults.join(QStringLiteral("; "))));

        if (kStoresNothing.contains(screen) || kNoBox.contains(screen))
            QVERIFY2(stored.isEmpty(),
                     qPrintable(QStringLiteral("%1 is listed as storing nothing (%2) but stored %3")
                                    .arg(screen, kStoresNothing.value(screen, kNoBox.value(screen)),
                                         stored.isEmpty() ? QString() : stored.first().first)));
        else
            QVERIFY2(!stored.isEmpty(), qPrintable(screen + QStringLiteral(": the walk reached no save")));
    }
};

}  // namespace
}  // namespace orvane::test

using orvane::test::HostileTypingTest;
ORVANE_TEST(HostileTypingTest)

#include "hostile_typing_test.moc"
