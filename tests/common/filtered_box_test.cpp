/*
 * Drives FilteredBox, a text box that refuses or rewrites keys according to its kind, by sending
 * real key events and reading back the resulting text. Each data row fixes a kind, a starting text
 * and the keys typed, so the filtering is checked through the widget's own key handling rather
 * than by calling a helper. Separate cases check that accented letters are never capitalised, and
 * that editing keys and shortcuts still get through the digit and decimal filters.
 */
#include "common/ui/filtered_box.h"

#include <QTest>

#include "test_registry.h"

using namespace orvane;

// Registering the enum as a metatype lets it be a QTest column type and be read back with QFETCH.
Q_DECLARE_METATYPE(FilteredBox::Kind)

class FilteredBoxTest : public QObject {
    Q_OBJECT

private slots:
    void Typing_data() {
        QTest::addColumn<FilteredBox::Kind>("kind");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("expected");
        using Kind = FilteredBox::Kind;
        // Letters, blanks, the point and the minus are all dropped, so "a1b2 3.-4" keeps only 1,
        // 2, 3 and 4.
        QTest::newRow("digits only") << Kind::Digits << ""
                                     << "a1b2 3.-4"
                                     << "1234";
        QTest::newRow("comma typed as point") << Kind::Decimal << ""
                                              << "12,5"
                                              << "12.5";
        // The first comma becomes a point, and every later comma or point is refused: "12,5,3.1"
        // gives 12.5, then 3 and 1.
        QTest::newRow("one point only") << Kind::Decimal << ""
                                        << "12,5,3.1"
                                        << "12.531";
        // The minus is kept while the letter is dropped.
        QTest::newRow("minus and letters") << Kind::Decimal << ""
                                           << "-1a2"
                                           << "-12";
        QTest::newRow("capitals") << Kind::Capitals << ""
                                  << "dupont-ali z"
                                  << "DUPONT-ALI Z";
        QTest::newRow("first letter capital") << Kind::FirstCapital << ""
                                              << "dupont"
                                              << "Dupont";
        // With "x" already in the box, "abc" stays lower case, so the rule looks at the box's
        // text, not at which key comes first.
        QTest::newRow("first capital only in an empty box") << Kind::FirstCapital << "x"
                                                            << "abc"
                                                            << "xabc";
        // A digit fills the first place, so the letters after it are not capitalised either.
        QTest::newRow("first character not a letter") << Kind::FirstCapital << ""
                                                      << "1er"
                                                      << "1er";
    }
    void Typing() {
        QFETCH(FilteredBox::Kind, kind);
        QFETCH(QString, initial);
        QFETCH(QString, keys);
        QFETCH(QString, expected);
        FilteredBox box(kind);
        // setText leaves the cursor at the end, so the typed keys are appended after the initial
        // text.
        box.setText(initial);
        QTest::keyClicks(&box, keys);
        QCOMPARE(box.text(), expected);
    }

    void AccentedLettersStayAsTyped_data() {
        QTest::addColumn<FilteredBox::Kind>("kind");
        QTest::newRow("capitals") << FilteredBox::Kind::Capitals;
        QTest::newRow("first capital") << FilteredBox::Kind::FirstCapital;
    }
    void AccentedLettersStayAsTyped() {
        QFETCH(FilteredBox::Kind, kind);
        FilteredBox box(kind);
        // Only a to z become capitals, the accented letters are left alone.
        QTest::sendKeyEvent(QTest::Click, &box, Qt::Key_Eacute, QStringLiteral("é"), Qt::NoModifier);
        QTest::keyClicks(&box, QStringLiteral("l"));
        const bool capitals = kind == FilteredBox::Kind::Capitals;
        // In Capitals mode the l after é still becomes L, which shows that only the accented
        // letter was passed over and typing went on normally.
        QCOMPARE(box.text(), capitals ? QStringLiteral("éL") : QStringLiteral("él"));
    }

    void EditingKeysPass_data() {
        QTest::addColumn<FilteredBox::Kind>("kind");
        QTest::newRow("digits") << FilteredBox::Kind::Digits;
        QTest::newRow("decimal") << FilteredBox::Kind::Decimal;
    }
    void EditingKeysPass() {
        QFETCH(FilteredBox::Kind, kind);
        FilteredBox box(kind);
        QTest::keyClicks(&box, QStringLiteral("123"));
        QTest::keyClick(&box, Qt::Key_Backspace);
        QCOMPARE(box.text(), QStringLiteral("12"));
        QTest::keyClick(&box, Qt::Key_Left);
        // Left puts the cursor before the 2, so Delete removes that 2 and leaves "1".
        QTest::keyClick(&box, Qt::Key_Delete);
        QCOMPARE(box.text(), QStringLiteral("1"));
        // Shortcuts are not typed keys: select all, then a digit replaces the text.
        QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
        // The digit 7 replaces the whole selected text, which shows that Ctrl+A reached the box as
        // a shortcut instead of being refused as a letter.
        QTest::keyClicks(&box, QStringLiteral("7"));
        QCOMPARE(box.text(), QStringLiteral("7"));
    }
};

ORVANE_TEST(FilteredBoxTest)
#include "filtered_box_test.moc"
