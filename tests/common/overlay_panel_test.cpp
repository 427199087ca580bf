/*
 * Tests OverlayPanel, a panel laid over a widget that, while shown, disables that widget and any
 * widget registered with AddCovered. When hidden or destroyed, it gives each widget back its own
 * earlier enabled state. ListForm places a table and two buttons by hand, and each test builds a
 * panel over the table, shows the window, then shows and hides the panel. The cases check which
 * widgets are disabled, that saved states survive repeated shows and nested covering, and that the
 * panel fills the table, centres over it, or follows it.
 */
#include "common/ui/overlay_panel.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "screen_driving.h"
#include "test_registry.h"

using namespace orvane;

namespace {

// A list with a button beside it, placed by hand as the panel's parent does not lay it out.
struct ListForm {
    QWidget window;
    // These children have no layout, so their geometry is set in the constructor.
    QTableWidget* list = new QTableWidget(5, 2, &window);
    QPushButton* print = new QPushButton(QStringLiteral("Imprimer"), &window);
    QPushButton* archive = new QPushButton(QStringLiteral("Archiver"), &window);

    ListForm() {
        window.resize(500, 300);
        list->setGeometry(10, 10, 300, 200);
        print->setGeometry(320, 10, 100, 30);
        archive->setGeometry(320, 50, 100, 30);
    }
};

}  // namespace

class OverlayPanelTest : public QObject {
    Q_OBJECT

private slots:
    void ShownPanelStopsWhatLiesUnder() {
        ListForm form;
        auto* panel = new OverlayPanel(form.list);
        auto* box = new QLineEdit(panel);
        panel->AddCovered(form.print);
        QVERIFY(test::ShowScreen(form.window));
        QVERIFY(!panel->isVisible());  // hidden until asked for
        // Merely creating a hidden panel does not disable the table.
        QVERIFY(form.list->isEnabled());

        panel->show();
        QVERIFY(!form.list->isEnabled());
        QVERIFY(!form.print->isEnabled());
        // archive was never passed to AddCovered, so it stays enabled.
        QVERIFY(form.archive->isEnabled());
        QVERIFY(panel->isEnabled());
        // The panel and the box inside it stay enabled, so the user can work in the panel while
        // the table beneath is blocked.
        QVERIFY(box->isEnabled());
        // By default the panel takes exactly the table's rectangle.
        QCOMPARE(panel->geometry(), form.list->geometry());

        panel->hide();
        QVERIFY(form.list->isEnabled());
        QVERIFY(form.print->isEnabled());
    }

    void AWidgetDisabledBeforeStaysDisabled() {
        ListForm form;
        auto* panel = new OverlayPanel(form.list);
        panel->AddCovered(form.print);
        QVERIFY(test::ShowScreen(form.window));
        form.print->setEnabled(false);
        panel->show();
        panel->hide();
        // print was disabled before the show, so hiding must restore it as disabled, not enable
        // it.
        QVERIFY(!form.print->isEnabled());
        QVERIFY(form.list->isEnabled());
    }

    void ACoveredWidgetInsideAnotherComesBack() {
        // Covering a widget disables its children too; one of them covered on its own must
        // still get its own state back, not the state it inherited.
        ListForm form;
        auto* inner = new QPushButton(QStringLiteral("Dans la liste"), form.list);
        auto* panel = new OverlayPanel(form.list);
        panel->AddCovered(inner);
        QVERIFY(test::ShowScreen(form.window));
        panel->show();
        QVERIFY(!inner->isEnabled());
        panel->hide();
        QVERIFY(form.list->isEnabled());
        // Once the table is back, inner is enabled again: its own saved state is used, not the one
        // it inherited.
        QVERIFY(inner->isEnabled());
    }

    void ShowingTwiceKeepsTheStateToRestore() {
        ListForm form;
        auto* panel = new OverlayPanel(form.list);
        QVERIFY(test::ShowScreen(form.window));
        panel->show();
        // The second show must not record the already-disabled table as the state to restore, or
        // the table would stay disabled after hide.
        panel->show();
        panel->hide();
        QVERIFY(form.list->isEnabled());
    }

    void OwnSizeCentredOverTheList() {
        ListForm form;
        auto* panel = new OverlayPanel(form.list);
        // With filling turned off, the panel keeps its own 100 by 40 size and is centred over the
        // table.
        panel->SetFillCovered(false);
        panel->resize(100, 40);
        QVERIFY(test::ShowScreen(form.window));
        panel->show();
        QCOMPARE(panel->size(), QSize(100, 40));
        QCOMPARE(panel->geometry().center(), form.list->geometry().center());
    }

    void FollowsTheList() {
        ListForm form;
        auto* panel = new OverlayPanel(form.list);
        QVERIFY(test::ShowScreen(form.window));
        panel->show();
        form.list->setGeometry(20, 20, 250, 150);
        // Moving and resizing the table afterwards carries the shown panel with it.
        QCOMPARE(panel->geometry(), QRect(20, 20, 250, 150));
    }

    void DestroyedWhileShownGivesTheListBack() {
        ListForm form;
        auto* panel = new OverlayPanel(form.list);
        panel->AddCovered(form.archive);
        QVERIFY(test::ShowScreen(form.window));
        panel->show();
        // Deleting the panel while shown must still give back every state it saved.
        delete panel;
        QVERIFY(form.list->isEnabled());
        QVERIFY(form.archive->isEnabled());
    }
};

ORVANE_TEST(OverlayPanelTest)
#include "overlay_panel_test.moc"
