/*
 * Tests ApplyStyleSheet and SetRole. A window that took the sheet styles its labels by role
 * property or by object name, and for some looks also by the window's own object name. TitlePanel
 * and PanelTitle build labels whose names the sheet matches. Labels are read after ensurePolished,
 * since the sheet reaches a widget when it is polished. A plain label beside each styled one must
 * keep the plain look.
 */
#include "common/ui/screen_style.h"

#include <QLabel>
#include <QTest>

#include "common/ui/form_builder.h"
#include "test_registry.h"

using namespace orvane;

namespace {

// The colour the label's palette holds for its foreground role, which the sheet sets.
QColor TextColour(const QLabel& label) { return label.palette().color(label.foregroundRole()); }

}  // namespace

class ScreenStyleTest : public QObject {
    Q_OBJECT

private slots:
    // Each look of the style sheet reaches the labels it is meant for, by role or by name, in a
    // window that took the sheet; a label beside them keeps the plain look.
    void LabelsTakeTheirLooksFromTheSheet_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("role");
        // A size of 0 skips the size check.
        QTest::addColumn<double>("points");  // 0: the plain size
        QTest::addColumn<QColor>("colour");
        QTest::newRow("screen title") << "Rapp"
                                      << "Titre" << roles::kScreenTitle << 14.0 << QColor(Qt::white);
        QTest::newRow("panel title") << "F_Medic"
                                     << "Label_Titre" << roles::kPanelTitle << 0.0
                                     << QColor(0x1d, 0x3b, 0x63);
        QTest::newRow("practice name of the main window") << "F_5"
                                                          << "Label_Identite1"
                                                          << "" << 26.0 << QColor(0x1d, 0x3b, 0x63);
        QTest::newRow("name above the search result list") << "Q_Patient"
                                                           << "Label1"
                                                           << "" << 12.0 << QColor(0x1d, 0x3b, 0x63);
    }
    void LabelsTakeTheirLooksFromTheSheet() {
        QFETCH(QString, window);
        QFETCH(QString, label);
        QFETCH(QString, role);
        QFETCH(double, points);
        QFETCH(QColor, colour);
        QWidget screen;
        // The window is named before the sheet is applied, since some looks depend on the window's
        // name.
        screen.setObjectName(window);
        ApplyStyleSheet(&screen);
        QLabel plain(QStringLiteral("Nom"), &screen);
        QLabel styled(QStringLiteral("Titre"), &screen);
        styled.setObjectName(label);
        // SetRole takes a C string, hence the Latin-1 conversion.
        if (!role.isEmpty()) SetRole(&styled, role.toLatin1().constData());
        plain.ensurePolished();
        styled.ensurePolished();
        QVERIFY(styled.font().bold());
        QVERIFY(!plain.font().bold());
        QCOMPARE(TextColour(styled), colour);
        // The plain label does not take the colour, so the look is aimed at the styled label and
        // not at every label in the window.
        QVERIFY(TextColour(plain) != colour);
        if (points > 0) QCOMPARE(styled.font().pointSizeF(), points);
    }

    void TheBuildersMarkTheirTitles() {
        QWidget screen;
        ApplyStyleSheet(&screen);
        QLabel* title = TitlePanel(QStringLiteral("Rapport"), &screen);
        QLabel* panel = PanelTitle(QStringLiteral("Modifier"), &screen);
        title->ensurePolished();
        panel->ensurePolished();
        QCOMPARE(title->objectName(), QStringLiteral("Titre"));
        QCOMPARE(panel->objectName(), QStringLiteral("Label_Titre"));
        QCOMPARE(title->font().pointSizeF(), 14.0);
        QCOMPARE(TextColour(*panel), QColor(0x1d, 0x3b, 0x63));
        QVERIFY(panel->font().bold());
    }

    void ARoleGivenOnceShownTakesEffect() {
        QWidget screen;
        ApplyStyleSheet(&screen);
        auto* label = new QLabel(QStringLiteral("Filtrer sur . . ."), &screen);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        // The window is shown and already polished before the role is set, so the plain look is in
        // force first.
        QVERIFY(!label->font().bold());
        SetRole(label, roles::kPanelTitle);
        // No ensurePolished call follows SetRole: on a shown window the new bold font and colour
        // apply at once.
        QVERIFY(label->font().bold());
        QCOMPARE(TextColour(*label), QColor(0x1d, 0x3b, 0x63));
    }
};

ORVANE_TEST(ScreenStyleTest)
#include "screen_style_test.moc"
