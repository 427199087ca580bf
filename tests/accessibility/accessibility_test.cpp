// Every control a user can reach on every screen the program registers has a name a screen
// reader can announce: its caption, the label it sits beside, or its tooltip. The screens are
// opened on a practice with data, their tabs brought to the front and their edit panels opened,
// so that what lies behind a button is named too. A screen added to the program's table is
// walked here without a new test.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <memory>

#include "bank/account_store.h"
#include "bank/movement_store.h"
#include "common/ui/navigator.h"
#include "common/ui/picture_button.h"
#include "every_screen_practice.h"
#include "patient_rows.h"
#include "patients/diagnosis_store.h"
#include "screen_registry.h"
#include "screen_walk.h"
#include "shell/ui/main_window.h"
#include "shell_fixture.h"
#include "test_registry.h"

namespace orvane::test {
namespace {

// Parts that Qt builds inside a control and names or hides itself: the box of a spin box or
// of an editable list, the headers, scroll buttons and corner button of a view or a tab bar.
bool InsideAControl(const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p) ||
            qobject_cast<const QTabBar*>(p) || qobject_cast<const QAbstractItemView*>(p))
            return true;
        if (p->isWindow()) break;
    }
    return false;
}

// The controls a user reaches by the keyboard or the mouse.
bool IsControl(const QWidget* w) {
    if (qobject_cast<const QHeaderView*>(w)) return false;
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const PictureButton*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const QTabBar*>(w);
}

// What names a control without reading its value: its own name, the label whose buddy it is,
// the frame that holds it.
QString LabelName(const QWidget* w) {
    if (!w->accessibleName().trimmed().isEmpty()) return w->accessibleName();
    if (QWidget* parent = w->parentWidget()) {
        for (QObject* child : parent->children())
            if (auto* label = qobject_cast<QLabel*>(child); label && label->buddy() == w)
                return label->text();
        if (auto* frame = qobject_cast<QGroupBox*>(parent)) return frame->title();
    }
    return {};
}

QString AnnouncedName(QWidget* w) {
    // A list's name on this platform is the entry it shows; a screen reader finds its caption
    // through the label: a list is named when it has one.
    if (qobject_cast<QComboBox*>(w)) return LabelName(w).trimmed();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    return face ? face->text(QAccessible::Name).trimmed() : QString();
}

// The unnamed controls that `root` shows now, as "object name (class)"; a tab bar is named
// through its tabs, each announced by its own text.
QStringList Unnamed(QWidget& root) {
    QStringList out;
    for (QWidget* w : root.findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->isEnabled() || !IsControl(w) || InsideAControl(w)) continue;
        const QString where = QStringLiteral("%1 (%2)").arg(
            w->objectName().isEmpty() ? QStringLiteral("<sans nom d'objet>") : w->objectName(),
            QString::fromLatin1(w->metaObject()->className()));
        if (auto* bar = qobject_cast<QTabBar*>(w)) {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(bar);
            for (int i = 0; face && i < face->childCount(); ++i) {
                QAccessibleInterface* tab = face->child(i);
                if (tab && tab->role() == QAccessible::PageTab &&
                    tab->text(QAccessible::Name).trimmed().isEmpty())
                    out << where + QStringLiteral(" tab %1").arg(i);
            }
            continue;
        }
        if (AnnouncedName(w).isEmpty()) out << where;
    }
    return out;
}

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void everyScreen_data() {
        QTest::addColumn<QString>("screen");
        const QStringList screens = RegisteredScreens();
        QVERIFY(screens.size() > 20);
        for (const QString& name : screens) QTest::newRow(qPrintable(name)) << name;
    }

    // The screen as it opens, each of its tabs in front, and what each picture button shows
    // (an edit panel, a filter, a chooser), clicked on a fresh screen as it opens or with a tab
    // in front: every control shown then has a name.
    void everyScreen() {
        QFETCH(QString, screen);
        EveryScreenPractice f;
        ModalNavigator program(f.session);
        RegisterScreens(program);
        ScreenWalk walk(f.session, program, screen);
        QDialog* opened = walk.Open();
        QVERIFY(opened);

        // The states to look at: as opened, then each tab of each tab widget in front.
        struct State {
            int tabs = -1;
            int index = 0;
        };
        QList<State> states{State{}};
        const QList<QTabWidget*> tabWidgets = opened->findChildren<QTabWidget*>();
        for (int t = 0; t < tabWidgets.size(); ++t)
            if (tabWidgets[t]->isVisible())
                for (int i = 0; i < tabWidgets[t]->count(); ++i)
                    if (tabWidgets[t]->isTabEnabled(i)) states.append({t, i});
        const auto enter = [&](const State& state) -> QDialog* {
            QDialog* s = walk.Open();
            if (s && state.tabs >= 0) {
                const QList<QTabWidget*> all = s->findChildren<QTabWidget*>();
                if (state.tabs >= all.size()) return nullptr;
                all[state.tabs]->setCurrentIndex(state.index);
            }
            return s;
        };

        // Each unnamed control with the first state that showed it.
        QMap<QString, QString> unnamed;
        int looked = 0;
        for (const State& state : states) {
            QDialog* s = enter(state);
            if (!s) continue;
            const QString where = state.tabs < 0
                                      ? QStringLiteral("ouvert")
                                      : QStringLiteral("onglet %1:%2").arg(state.tabs).arg(state.index);
            for (const QString& control : Unnamed(*s))
                if (!unnamed.contains(control)) unnamed.insert(control, where);
            ++looked;
            QStringList openers;
            for (auto* button : s->findChildren<PictureButton*>())
                if (button->isVisible() && button->isEnabled())
                    openers << button->objectName() + u'|' + button->accessibleName();
            for (const QString& key : openers) {
                QDialog* probe = enter(state);
                if (!probe) continue;
                PictureButton* button = nullptr;
                for (auto* b : probe->findChildren<PictureButton*>())
                    if (b->objectName() + u'|' + b->accessibleName() == key) button = b;
                if (!button || !button->isVisible() || !button->isEnabled()) continue;
                QTest::mouseClick(button, Qt::LeftButton);
                if (!walk.IsOpen()) continue;
                for (const QString& control : Unnamed(*probe))
                    if (!unnamed.contains(control))
                        unnamed.insert(control, where + QStringLiteral(" > ") + key.section(u'|', 1));
                ++looked;
            }
        }
        QVERIFY(looked > 0);
        QStringList list;
        for (auto it = unnamed.cbegin(); it != unnamed.cend(); ++it)
            list << QStringLiteral("%1 [%2]").arg(it.key(), it.value());
        // The whole list on the log: a failure message is cut short.
        for (const QString& control : std::as_const(list))
            qWarning("%s: %s", qPrintable(screen), qPrintable(control));
        QVERIFY2(list.isEmpty(), qPrintable(QStringLiteral("%1: %2 contrôles sans nom accessible, dont %3")
                                                .arg(screen)
                                                .arg(list.size())
                                                .arg(list.value(0))));
    }

    // The main window's picture buttons, side buttons and menus are named as well.
    void mainWindow() {
        ShellFixture f({QStringLiteral("system.mdw"), QStringLiteral("VXM_00.MDB"), QStringLiteral("VXM.CFG"),
                        QStringLiteral("BNK_00.MDB")});
        MainWindow w(f.session);
        QVERIFY(w.Start());
        w.show();
        QStringList unnamed = Unnamed(w);
        for (QAction* action : w.findChildren<QAction*>())
            if (!action->isSeparator() && !action->objectName().isEmpty() && action->text().isEmpty())
                unnamed << action->objectName() + QStringLiteral(" (QAction)");
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u',')));
        // The check sees a control left unnamed, and a list is not named by the entry it shows.
        auto* bare = new QLineEdit(w.centralWidget());
        bare->setObjectName(QStringLiteral("Bare"));
        auto* list = new QComboBox(w.centralWidget());
        list->setObjectName(QStringLiteral("BareList"));
        list->addItem(QStringLiteral("Monsieur"));
        bare->show();
        list->show();
        QCOMPARE(Unnamed(w),
                 (QStringList{QStringLiteral("Bare (QLineEdit)"), QStringLiteral("BareList (QComboBox)")}));
        // A label beside it names it.
        auto* caption = new QLabel(QStringLiteral("Titre"), w.centralWidget());
        caption->setBuddy(list);
        QCOMPARE(Unnamed(w), QStringList{QStringLiteral("Bare (QLineEdit)")});
    }
};

}  // namespace
}  // namespace orvane::test

using orvane::test::AccessibilityTest;
ORVANE_TEST(AccessibilityTest)

#include "accessibility_test.moc"
