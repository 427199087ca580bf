/*
 * Tests FocusChain, which moves keyboard focus along an ordered list of widgets when Return, Enter
 * or the arrow keys are pressed. EntryForm builds a window with five boxes in a fixed order, a
 * DateBox that beeps through ScriptedMessages, and a chain over them. Each test makes its own
 * form, shows it, puts focus on a starting widget, sends keys and reads QApplication::focusWidget.
 * The cases cover both ends with and without wrapping, passing over hidden or disabled widgets,
 * arrows kept by the drop-down list, a half-typed date holding the focus, text selection on entry,
 * and actions that replace the move.
 */
#include "common/ui/focus_chain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "common/scripted_messages.h"
#include "common/ui/date_box.h"
#include "screen_driving.h"
#include "test_registry.h"

using namespace orvane;

namespace {

// An entry form: name, first name, date, a drop-down list and a comment.
struct EntryForm {
    // The boxes below are created without a parent and become children of this window when the
    // layout adds them, so the window deletes them.
    QWidget window;
    // Receives the DateBox's beeps so a test can count them instead of sounding them.
    ScriptedMessages messages;
    QLineEdit* name = new QLineEdit;
    QLineEdit* firstName = new QLineEdit;
    DateBox* date = new DateBox(messages);
    QComboBox* sex = new QComboBox;
    QLineEdit* comment = new QLineEdit;
    FocusChain* chain;

    EntryForm() {
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : std::initializer_list<QWidget*>{name, firstName, date, sex, comment})
            layout->addWidget(w);
        sex->addItems({QStringLiteral("Masculin"), QStringLiteral("Féminin")});
        // The list order is the focus order, from name at 0 to comment at 4, matching the order
        // list in KeysMoveAlongTheChain. The chain is parented to the window.
        chain = new FocusChain({name, firstName, date, sex, comment}, &window);
    }
    bool Start(QWidget* first) {
        // Focus can only be set on a shown window, so a failed show returns false and the caller's
        // QVERIFY stops the test.
        if (!test::ShowScreen(window)) return false;
        first->setFocus();
        // Reports whether focus actually landed, so a test never starts from the wrong widget.
        return first->hasFocus();
    }
};

}  // namespace

class FocusChainTest : public QObject {
    Q_OBJECT

private slots:
    void KeysMoveAlongTheChain_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<int>("expected");
        QTest::newRow("enter to next") << 0 << int(Qt::Key_Return) << false << 1;
        QTest::newRow("keypad enter to next") << 1 << int(Qt::Key_Enter) << false << 2;
        QTest::newRow("down to next") << 0 << int(Qt::Key_Down) << false << 1;
        QTest::newRow("up to previous") << 1 << int(Qt::Key_Up) << false << 0;
        QTest::newRow("up on the first stays") << 0 << int(Qt::Key_Up) << false << 0;
        // Without wrapping, Up on index 0 stays there. With wrapping it goes to the last index, 4,
        // the comment.
        QTest::newRow("up on the first wraps") << 0 << int(Qt::Key_Up) << true << 4;
        QTest::newRow("enter on the last stays") << 4 << int(Qt::Key_Return) << false << 4;
        QTest::newRow("enter on the last wraps") << 4 << int(Qt::Key_Return) << true << 0;
        // Return in the drop-down list still moves on to the comment, unlike the arrows, which the
        // list keeps.
        QTest::newRow("enter in the drop-down list") << 3 << int(Qt::Key_Return) << false << 4;
    }
    void KeysMoveAlongTheChain() {
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(bool, wrap);
        QFETCH(int, expected);
        EntryForm form;
        const QList<QWidget*> order = {form.name, form.firstName, form.date, form.sex, form.comment};
        form.chain->SetWrap(wrap);
        QVERIFY(form.Start(order[start]));
        // The key column is stored as int, so it is cast back to Qt::Key before clicking.
        QTest::keyClick(order[start], Qt::Key(key));
        QCOMPARE(QApplication::focusWidget(), order[expected]);
    }

    void HiddenAndDisabledBoxesArePassedOver() {
        EntryForm form;
        form.firstName->hide();
        form.date->setEnabled(false);
        QVERIFY(form.Start(form.name));
        QTest::keyClick(form.name, Qt::Key_Return);
        // firstName is hidden and date is disabled, so Return on name passes over both and lands
        // on sex, index 3.
        QCOMPARE(QApplication::focusWidget(), form.sex);
    }

    void ArrowsStayWithTheDropDownList() {
        EntryForm form;
        QVERIFY(form.Start(form.sex));
        QTest::keyClick(form.sex, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), form.sex);
        // Down changes the selection from Masculin at 0 to Féminin at 1 instead of moving focus.
        QCOMPARE(form.sex->currentIndex(), 1);
    }

    void HalfTypedDateKeepsTheFocus() {
        EntryForm form;
        QVERIFY(form.Start(form.date));
        QTest::keyClicks(form.date, QStringLiteral("120"));
        QTest::keyClick(form.date, Qt::Key_Return);
        // "120" is an incomplete date, so Return is refused with one beep and the focus stays in
        // the date box.
        QCOMPARE(QApplication::focusWidget(), form.date);
        QCOMPARE(form.messages.Beeps(), 1);
        QTest::keyClicks(form.date, QStringLiteral("52024"));
        QTest::keyClick(form.date, Qt::Key_Return);
        // After "52024" the date is complete, so Return moves on to sex, the next box, and the
        // beep count stays at 1.
        QCOMPARE(QApplication::focusWidget(), form.sex);
        QCOMPARE(form.messages.Beeps(), 1);
    }

    void EnteringABoxSelectsItsText() {
        EntryForm form;
        form.firstName->setText(QStringLiteral("Ali"));
        QVERIFY(form.Start(form.name));
        QTest::keyClick(form.name, Qt::Key_Return);
        // Arriving by Return selects the whole text, which is why the typing that follows replaces
        // it.
        QCOMPARE(form.firstName->selectedText(), QStringLiteral("Ali"));
        // Typing replaces the text.
        QTest::keyClicks(form.firstName, QStringLiteral("Said"));
        QCOMPARE(form.firstName->text(), QStringLiteral("Said"));
        // Set by the program too, as screens do after a refusal.
        form.name->setText(QStringLiteral("Benali"));
        // Focus set by the program selects the text just as moving by key does.
        form.name->setFocus();
        QCOMPARE(form.name->selectedText(), QStringLiteral("Benali"));
    }

    void LastActionAndEnterAction() {
        EntryForm form;
        int saved = 0;
        int searched = 0;
        form.chain->SetLastAction([&] { ++saved; });
        form.chain->SetEnterAction(form.name, [&] { ++searched; });
        QVERIFY(form.Start(form.name));
        QTest::keyClick(form.name, Qt::Key_Return);
        QCOMPARE(searched, 1);
        // The enter action on name runs instead of the move: the search runs once and focus stays
        // on name.
        QCOMPARE(QApplication::focusWidget(), form.name);
        // The comment is hidden: the drop-down list is then the last.
        form.comment->hide();
        // sex is now the last visible box, so Return there runs the last action instead of moving
        // or wrapping, and focus stays.
        form.sex->setFocus();
        QTest::keyClick(form.sex, Qt::Key_Return);
        QCOMPARE(saved, 1);
        QCOMPARE(QApplication::focusWidget(), form.sex);
    }
};

ORVANE_TEST(FocusChainTest)
#include "focus_chain_test.moc"
