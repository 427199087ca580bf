/*
 * Drives the password prompt and the password change screen with simulated key and mouse events,
 * over a session built on a fresh copy of the staged configuration file. It checks what the
 * screens show, what they leave in the session and in the file, and which messages they raise.
 * init gives every test function its own folder, session and fakes, and wires the scripted
 * messages and the recording navigator into the session. The prompt tests set the session's level
 * records and DialogResult before building the screen. The change tests compare the configuration
 * file's bytes before and after a validation, and the lock tests script the navigator to stand in
 * for the prompt.
 */
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <memory>

#include "common/scripted_messages.h"
#include "common/ui/picture_button.h"
#include "common/ui/recording_navigator.h"
#include "legacy_password.h"
#include "screen_driving.h"
#include "shell/config_file.h"
#include "shell/screen_names.h"
#include "shell/session.h"
#include "shell/ui/access_lock.h"
#include "shell/ui/password_change_screen.h"
#include "shell/ui/password_prompt_screen.h"
#include "temp_app_folder.h"
#include "test_registry.h"

using namespace orvane;
using namespace orvane::test;

namespace {

// How a stored password was written.
enum class Stored { None, Legacy, Hashed };

// Builds the record a test stores for `password`. None gives an empty ConfigRecord, which the
// tests below treat as no password set; Legacy goes through LegacyPasswordRecord and Hashed
// through EncodePassword. The data tables pass the kind as an int, so the final return also covers
// a value outside the three cases.
ConfigRecord StoredRecord(Stored kind, const QString& password) {
    switch (kind) {
        case Stored::None:
            return {};
        case Stored::Legacy:
            return LegacyPasswordRecord(password);
        case Stored::Hashed:
            return EncodePassword(password);
    }
    return {};
}

}  // namespace

class PasswordScreensTest : public QObject {
    Q_OBJECT

    // A fresh application folder with the staged "VXM.CFG" and a session over it.
    std::unique_ptr<test::TempAppFolder> folder_;
    // Rebuilt by init before each test function over the new folder's path. Its ConfigPath is the
    // file the change tests read back byte for byte.
    std::unique_ptr<Session> session_;
    // Own the fakes for the length of one test function. The session only receives the raw
    // pointers below, so these must outlive every screen built on it.
    std::unique_ptr<ScriptedMessages> messagesOwner_;
    std::unique_ptr<RecordingNavigator> navigatorOwner_;
    // Shortcuts the tests use to script and inspect the fakes. They point into the owners above
    // and are replaced together with them in init.
    ScriptedMessages* messages_ = nullptr;
    RecordingNavigator* navigator_ = nullptr;

private slots:
    void init() {
        // Stops the test if the staged file did not arrive, before a session is opened over it.
        folder_ = std::make_unique<test::TempAppFolder>(QStringList{QStringLiteral("VXM.CFG")});
        QVERIFY(QFile::exists(folder_->File(QStringLiteral("VXM.CFG"))));
        session_ = std::make_unique<Session>(folder_->Path());
        messagesOwner_ = std::make_unique<ScriptedMessages>();
        navigatorOwner_ = std::make_unique<RecordingNavigator>();
        messages_ = messagesOwner_.get();
        navigator_ = navigatorOwner_.get();
        // Hooked in after construction, so everything the screens report or open during the test
        // goes through these fakes.
        session_->messages = messages_;
        session_->navigator = navigator_;
    }

    void promptShowsLevelAndMasksInput() {
        // The level shown comes from DialogResult: PasswordLevel2 must give the caption "Niveau
        // 2", with two spaces.
        session_->DialogResult = DialogResultCode::PasswordLevel2;
        PasswordPromptScreen prompt(*session_);
        QCOMPARE(prompt.objectName(), QStringLiteral("Form_v2"));
        QCOMPARE(prompt.windowTitle(), QStringLiteral("Autorisation"));
        QCOMPARE(prompt.findChild<QLabel*>(QStringLiteral("Level"))->text(), QStringLiteral("Niveau  2"));
        auto* box = prompt.findChild<QLineEdit*>(QStringLiteral("Password"));
        QVERIFY(box);
        // Ten characters are typed, but the box keeps only the first eight and shows one star for
        // each. changeScreenLayout checks the same limit on the change screen's boxes.
        QTest::keyClicks(box, QStringLiteral("abcdefghij"));
        QCOMPARE(box->text(), QStringLiteral("abcdefgh"));
        QCOMPARE(box->displayText(), QStringLiteral("********"));
    }

    // Each row types its tries in order; the prompt stops at a right one or after the third.
    void promptTries_data() {
        // level picks which record holds "SECRET". storedKind says how that record is written.
        // dialogResult is the value expected in the session afterwards, where 1 goes with an
        // accepted dialog (see the end of promptTries). open says whether the prompt still shows
        // after the last try.
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("storedKind");
        QTest::addColumn<QStringList>("tries");
        QTest::addColumn<bool>("useButton");
        QTest::addColumn<int>("dialogResult");
        QTest::addColumn<bool>("open");
        const int legacy = int(Stored::Legacy), hashed = int(Stored::Hashed);
        const QStringList threeWrong{"x", "secre", "secrets"};
        // threeWrong mixes a plain wrong word with a prefix and an extension of "secret", so a
        // near miss in either direction is refused.
        QTest::newRow("three wrong at level 1") << 1 << hashed << threeWrong << false << 8 << false;
        QTest::newRow("two wrong then right")
            << 1 << hashed << QStringList{"a", "b", "SECRET"} << false << 1 << false;
        // After only two refusals the prompt stays open, yet DialogResult already holds 8, the
        // value the three-wrong rows end with.
        QTest::newRow("two wrong wait for a third")
            << 1 << hashed << QStringList{"a", "b"} << false << 8 << true;
        // Two leading spaces, one trailing space and lower case still match "SECRET", so the typed
        // text is compared trimmed and without regard to case.
        QTest::newRow("small letters and spaces")
            << 1 << hashed << QStringList{"  secret "} << false << 1 << false;
        // The legacy record follows the same spelling rules: " Secret" is accepted on the second
        // try.
        QTest::newRow("old record") << 1 << legacy << QStringList{"x", " Secret"} << false << 1 << false;
        // Each try is confirmed with the Validate button instead of Return.
        QTest::newRow("validate button") << 1 << hashed << QStringList{"a", "secret"} << true << 1 << false;
        QTest::newRow("three wrong at level 2") << 2 << hashed << threeWrong << false << 8 << false;
        // Level 2 asks record 2 only: the level-1 password is refused there.
        QTest::newRow("level 2 refuses the level-1 password")
            << 2 << hashed << QStringList{"PREMIER"} << false << 8 << true;
        // A legacy record at level 2 grants on the first try.
        QTest::newRow("level 2 right") << 2 << legacy << QStringList{"secret"} << false << 1 << false;
    }
    void promptTries() {
        QFETCH(int, level);
        QFETCH(int, storedKind);
        QFETCH(QStringList, tries);
        QFETCH(bool, useButton);
        QFETCH(int, dialogResult);
        QFETCH(bool, open);
        const ConfigRecord stored = StoredRecord(Stored(storedKind), QStringLiteral("SECRET"));
        const ConfigRecord other = StoredRecord(Stored(storedKind), QStringLiteral("PREMIER"));
        // At level 2, record 1 holds "PREMIER". This lets the level-2 rows show that the prompt
        // looks only at record 2.
        session_->PasswordLevel1 = level == 1 ? stored : other;
        session_->PasswordLevel2 = level == 2 ? stored : ConfigRecord{};
        // The level number doubles as the DialogResult the prompt reads for its level, as in
        // promptShowsLevelAndMasksInput, where PasswordLevel2 gives level 2.
        session_->DialogResult = static_cast<DialogResultCode>(level);

        PasswordPromptScreen prompt(*session_);
        QVERIFY(ShowScreen(prompt));
        auto* box = prompt.findChild<QLineEdit*>(QStringLiteral("Password"));
        for (const QString& typed : tries) {
            // Checked before each try, so a row fails if the prompt closes early, for example
            // after the second of three tries.
            QVERIFY2(prompt.isVisible(), "closed before the last try");
            Retype(box, typed);
            if (useButton)
                QTest::mouseClick(prompt.findChild<QPushButton*>(QStringLiteral("Validate")), Qt::LeftButton);
            else
                QTest::keyClick(box, Qt::Key_Return);
            if (prompt.isVisible()) {
                // A refused try keeps the text as typed and the focus in the box.
                QCOMPARE(box->text(), typed);
                QVERIFY(box->hasFocus());
            }
        }
        // The session holds the outcome after the loop. For a closed prompt, the dialog's own
        // result must agree: Accepted exactly when the outcome is 1, Rejected otherwise.
        QCOMPARE(static_cast<int>(session_->DialogResult), dialogResult);
        QCOMPARE(prompt.isVisible(), open);
        if (!open)
            QCOMPARE(prompt.result(), dialogResult == 1 ? int(QDialog::Accepted) : int(QDialog::Rejected));
        // The prompt reports nothing through the message fake on any row, not even after three
        // refusals.
        QVERIFY(messages_->entries.isEmpty());
    }

    // The prompt at start-up has no window under it: it opens in the middle of the screen,
    // as the change screen does.
    void passwordScreensOpenCentred() {
        session_->PasswordLevel1 = LegacyPasswordRecord(QStringLiteral("SECRET"));
        PasswordPromptScreen prompt(*session_);
        PasswordChangeScreen change(*session_);
        // availableGeometry leaves out the areas the desktop reserves, so centred means centred on
        // the usable part of the primary screen.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // Both screens are checked the same way. The initializer list needs the casts to a common
        // QWidget* type.
        for (QWidget* w : {static_cast<QWidget*>(&prompt), static_cast<QWidget*>(&change)}) {
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            // A few pixels of difference are allowed on each axis. The object name in the failure
            // message tells which screen was off.
            QVERIFY2(qAbs(w->geometry().center().x() - screen.center().x()) <= 4,
                     qPrintable(w->objectName()));
            QVERIFY2(qAbs(w->geometry().center().y() - screen.center().y()) <= 4,
                     qPrintable(w->objectName()));
        }
    }

    // Leaving the prompt without a right password never counts as granted.
    void promptClosedWithoutPasswordRefuses() {
        session_->PasswordLevel1 = LegacyPasswordRecord(QStringLiteral("SECRET"));
        // Starting from Granted means a prompt that left DialogResult untouched on Escape would
        // fail here. Escape must overwrite it with Refused.
        session_->DialogResult = DialogResultCode::Granted;
        PasswordPromptScreen prompt(*session_);
        QVERIFY(ShowScreen(prompt));
        QTest::keyClick(prompt.findChild<QLineEdit*>(QStringLiteral("Password")), Qt::Key_Escape);
        QVERIFY(!prompt.isVisible());
        QCOMPARE(session_->DialogResult, DialogResultCode::Refused);
    }

    void changeScreenLayout() {
        PasswordChangeScreen screen(*session_);
        QCOMPARE(screen.objectName(), QStringLiteral("New_MPS"));
        QCOMPARE(screen.windowTitle(), QStringLiteral("Mot d'accès"));
        QStringList captions;
        // Captions are gathered from every label, so the check does not depend on how the labels
        // are named.
        for (QLabel* label : screen.findChildren<QLabel*>()) captions << label->text();
        for (const char* name : {"Current", "New", "Confirmation"}) {
            auto* box = screen.findChild<QLineEdit*>(QString::fromLatin1(name));
            QVERIFY(box);
            // Each of the three boxes takes at most eight characters and hides them, as the
            // prompt's box does.
            QCOMPARE(box->maxLength(), 8);
            QCOMPARE(box->echoMode(), QLineEdit::Password);
        }
        for (const char* caption : {"Mot actuel", "Nouveau", "Confirmation"})
            QVERIFY2(captions.contains(QString::fromUtf8(caption)), caption);
        // Both buttons are PictureButton children found by object name. changeSaves and
        // leaveSavesNothing click them by these names.
        QVERIFY(screen.findChild<PictureButton*>(QStringLiteral("Validate")));
        QVERIFY(screen.findChild<PictureButton*>(QStringLiteral("Leave")));
    }

    // Enter walks the boxes and validates in the last; the arrows move up and down.
    void changeScreenKeys() {
        PasswordChangeScreen screen(*session_);
        QVERIFY(ShowScreen(screen));
        auto* current = screen.findChild<QLineEdit*>(QStringLiteral("Current"));
        auto* fresh = screen.findChild<QLineEdit*>(QStringLiteral("New"));
        auto* confirmation = screen.findChild<QLineEdit*>(QStringLiteral("Confirmation"));
        // Focus is set by hand on Current, so the first Return tests the move from the first box.
        current->setFocus();
        QTest::keyClick(current, Qt::Key_Return);
        QVERIFY(fresh->hasFocus());
        // Enter from the keypad moves on just like Return.
        QTest::keyClick(fresh, Qt::Key_Enter);
        QVERIFY(confirmation->hasFocus());
        QTest::keyClick(confirmation, Qt::Key_Up);
        QVERIFY(fresh->hasFocus());
        QTest::keyClick(fresh, Qt::Key_Up);
        QVERIFY(current->hasFocus());
        // Down from Current, then Down from New, reaches Confirmation again. None of the moves
        // raises a message.
        QTest::keyClick(current, Qt::Key_Down);
        QTest::keyClick(fresh, Qt::Key_Down);
        QVERIFY(confirmation->hasFocus());
        QVERIFY(messages_->entries.isEmpty());
        // Return in the last box validates. With no password set, the empty Current passes, so the
        // mismatch between the empty New and "x" is what gets reported.
        QTest::keyClicks(confirmation, QStringLiteral("x"));
        QTest::keyClick(confirmation, Qt::Key_Return);
        QCOMPARE(messages_->Informed(), QStringList{QStringLiteral("Confirmation non concordante")});
    }

    // A saved change goes to record 1 of the file and to the session at once; nothing else
    // in the file moves.
    void changeSaves_data() {
        // Each row gives what record 1 holds before the change, always for the password "ANCIEN",
        // and the three texts to type.
        QTest::addColumn<int>("storedKind");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("fresh");
        QTest::addColumn<QString>("confirmation");
        const int none = int(Stored::None), legacy = int(Stored::Legacy), hashed = int(Stored::Hashed);
        // With no password set, an empty Current passes, and New "neuf" matches Confirmation "
        // NEUF".
        QTest::newRow("none set, empty current") << none << ""
                                                 << "neuf"
                                                 << " NEUF";
        // Spaces alone in Current count as empty.
        QTest::newRow("none set, blank current") << none << "   "
                                                 << "neuf"
                                                 << "neuf";
        // Current " ancien" matches the legacy "ANCIEN", and "Neuf1" matches "neuf1 ".
        QTest::newRow("old record, small letters") << legacy << " ancien"
                                                   << "Neuf1"
                                                   << "neuf1 ";
        QTest::newRow("hashed record") << hashed << "ANCIEN"
                                       << "neuf"
                                       << "neuf";
        // An empty New with a blank Confirmation removes the password; the test then expects the
        // default record in the file.
        QTest::newRow("empty new removes the password") << hashed << "ancien"
                                                        << ""
                                                        << "  ";
        QTest::newRow("old record removed") << legacy << "ancien"
                                            << ""
                                            << "";
    }
    void changeSaves() {
        QFETCH(int, storedKind);
        QFETCH(QString, current);
        QFETCH(QString, fresh);
        QFETCH(QString, confirmation);
        const QString path = session_->ConfigPath;
        const ConfigRecord stored = StoredRecord(Stored(storedKind), QStringLiteral("ANCIEN"));
        // The same record goes into the file and the session, and the bytes read next are the
        // reference for what must not move.
        QVERIFY(WriteConfigRecord(path, 1, stored));
        session_->PasswordLevel1 = stored;
        const QByteArray before = ReadAll(path);

        PasswordChangeScreen screen(*session_);
        QVERIFY(ShowScreen(screen));
        Retype(screen.findChild<QLineEdit*>(QStringLiteral("Current")), current);
        Retype(screen.findChild<QLineEdit*>(QStringLiteral("New")), fresh);
        Retype(screen.findChild<QLineEdit*>(QStringLiteral("Confirmation")), confirmation);
        QTest::mouseClick(screen.findChild<PictureButton*>(QStringLiteral("Validate")), Qt::LeftButton);

        // Exactly one message, the success notice, and the screen closes itself after saving.
        QCOMPARE(messages_->entries.size(), 1);
        QCOMPARE(messages_->Last()->text, QStringLiteral("Sauvegarde effectuée avec succès"));
        QCOMPARE(messages_->Last()->title, QStringLiteral("ORVANE"));
        QCOMPARE(messages_->Last()->icon, Messages::Icon::Information);
        QVERIFY(!screen.isVisible());

        const QByteArray after = ReadAll(path);
        // The size is the same and every byte past the first kConfigRecordSize bytes is unchanged,
        // so only record 1's bytes may differ.
        QCOMPARE(after.size(), before.size());
        QCOMPARE(after.mid(kConfigRecordSize), before.mid(kConfigRecordSize));
        const ConfigRecord written = ReadConfigRecord(path, 1);
        // The session holds exactly what was written, with no reload in between.
        QCOMPARE(session_->PasswordLevel1, written);
        // For example, confirmation " NEUF" gives "NEUF", "neuf1 " gives "NEUF1", and a blank
        // confirmation gives an empty string, which must leave no password set.
        const QString expected = confirmation.trimmed().toUpper();
        QCOMPARE(PasswordIsSet(written), !expected.isEmpty());
        if (expected.isEmpty()) {
            QCOMPARE(written, ConfigRecord{});
        } else {
            // The match is tried in lower case, so the stored form also ignores case. The old
            // password must no longer match.
            QVERIFY(PasswordMatches(written, expected.toLower()));
            QVERIFY(!PasswordMatches(written, QStringLiteral("ANCIEN")));
            // The new password's Latin-1 text appears nowhere in the record's bytes, so it is not
            // stored as typed.
            QVERIFY(!after.left(kConfigRecordSize).contains(expected.toLatin1()));
        }
    }

    // Wrong current, right current with a mismatching confirmation, wrong current: the
    // counter goes 1, 1 (reset by the right current), 2 and the screen waits; a third
    // failure in a row closes it. Nothing is written.
    void changeFailures() {
        // A hashed "ANCIEN" goes into both the file and the session. The steps below type it in
        // lower case where the current password is meant to be right.
        const ConfigRecord stored = EncodePassword(QStringLiteral("ANCIEN"));
        QVERIFY(WriteConfigRecord(session_->ConfigPath, 1, stored));
        session_->PasswordLevel1 = stored;
        const QByteArray before = ReadAll(session_->ConfigPath);

        PasswordChangeScreen screen(*session_);
        QVERIFY(ShowScreen(screen));
        auto* current = screen.findChild<QLineEdit*>(QStringLiteral("Current"));
        auto* fresh = screen.findChild<QLineEdit*>(QStringLiteral("New"));
        auto* confirmation = screen.findChild<QLineEdit*>(QStringLiteral("Confirmation"));
        struct Step {
            const char* current;
            const char* fresh;
            const char* confirmation;
            const char* message;
            bool open;
        };
        // The third step sends an empty Current, which is wrong once a password is set. The fourth
        // sends a prefix of the right word.
        const Step steps[] = {
            {"faux", "neuf", "neuf", "Contrôle négatif", true},
            {"ancien", "neuf", "nouf", "Confirmation non concordante", true},
            {"", "neuf", "neuf", "Contrôle négatif", true},
            {"ancie", "neuf", "neuf", "Contrôle négatif", false},
        };
        for (const Step& step : steps) {
            QVERIFY(screen.isVisible());
            // Cleared before each step, so the size check sees this step's message alone.
            messages_->Clear();
            Retype(current, QString::fromUtf8(step.current));
            Retype(fresh, QString::fromUtf8(step.fresh));
            Retype(confirmation, QString::fromUtf8(step.confirmation));
            // Return in Confirmation validates, as changeScreenKeys showed.
            QTest::keyClick(confirmation, Qt::Key_Return);
            QCOMPARE(messages_->entries.size(), 1);
            QCOMPARE(messages_->Last()->text, QString::fromUtf8(step.message));
            QCOMPARE(messages_->Last()->title, QStringLiteral("ATTENTION"));
            QCOMPARE(messages_->Last()->icon, Messages::Icon::Error);
            QCOMPARE(screen.isVisible(), step.open);
        }
        // Neither the file nor the session record moved across all four steps.
        QCOMPARE(ReadAll(session_->ConfigPath), before);
        QCOMPARE(session_->PasswordLevel1, stored);
    }

    // With no password set, anything but an empty current password is wrong.
    void changeNoneSetRefusesTypedCurrent() {
        PasswordChangeScreen screen(*session_);
        QVERIFY(ShowScreen(screen));
        // Only Current is filled; New and Confirmation stay empty.
        Retype(screen.findChild<QLineEdit*>(QStringLiteral("Current")), QStringLiteral("a"));
        QTest::mouseClick(screen.findChild<PictureButton*>(QStringLiteral("Validate")), Qt::LeftButton);
        QCOMPARE(messages_->Informed(), QStringList{QStringLiteral("Contrôle négatif")});
        // Record 1 of the file still holds no password after the refusal.
        QVERIFY(!PasswordIsSet(ReadConfigRecord(session_->ConfigPath, 1)));
    }

    void leaveSavesNothing() {
        const QByteArray before = ReadAll(session_->ConfigPath);
        PasswordChangeScreen screen(*session_);
        QVERIFY(ShowScreen(screen));
        // New and Confirmation match, so only the Leave button keeps them from being saved.
        Retype(screen.findChild<QLineEdit*>(QStringLiteral("New")), QStringLiteral("neuf"));
        Retype(screen.findChild<QLineEdit*>(QStringLiteral("Confirmation")), QStringLiteral("neuf"));
        QTest::mouseClick(screen.findChild<PictureButton*>(QStringLiteral("Leave")), Qt::LeftButton);
        QVERIFY(!screen.isVisible());
        QVERIFY(messages_->entries.isEmpty());
        QCOMPARE(ReadAll(session_->ConfigPath), before);
        QVERIFY(!PasswordIsSet(session_->PasswordLevel1));
    }

    // A file that cannot be written is reported; the old password stays in force.
    void changeWriteFailureIsReported() {
        // ConfigPath now points into a subfolder the test never creates, so the write fails. The
        // rest of the session is untouched.
        session_->ConfigPath = folder_->File(QStringLiteral("absent/VXM.CFG"));
        PasswordChangeScreen screen(*session_);
        QVERIFY(ShowScreen(screen));
        Retype(screen.findChild<QLineEdit*>(QStringLiteral("New")), QStringLiteral("neuf"));
        Retype(screen.findChild<QLineEdit*>(QStringLiteral("Confirmation")), QStringLiteral("neuf"));
        // Current stays empty, which passes with no password set, so the failure can only come
        // from writing.
        QTest::keyClick(screen.findChild<QLineEdit*>(QStringLiteral("Confirmation")), Qt::Key_Return);
        QCOMPARE(messages_->entries.size(), 1);
        // Only the start of the text, up to its line break, is fixed; what follows is not checked.
        QVERIFY2(
            messages_->Last()->text.startsWith(QStringLiteral("Impossible d'écrire le fichier VXM.CFG\n")),
            qPrintable(messages_->Last()->text));
        QCOMPARE(messages_->Last()->icon, Messages::Icon::Error);
        QVERIFY(!PasswordIsSet(session_->PasswordLevel1));
        // The screen stays open after the failure.
        QVERIFY(screen.isVisible());
    }

    // "&Verrouillage": the level-2 prompt guards the change screen when a level-2 password is
    // set; only a granted prompt lets it open.
    void accessLock_data() {
        // level2Set decides whether a level-2 record exists. screens lists the screen names the
        // navigator must have recorded, in order.
        QTest::addColumn<bool>("level2Set");
        QTest::addColumn<int>("promptOutcome");  // -1: the prompt leaves DialogResult alone
        QTest::addColumn<QStringList>("screens");
        const QStringList both{screens::kPasswordPrompt, screens::kPasswordChange};
        // Without a level-2 password the change screen opens directly. The 8 is never used,
        // because the prompt is not opened.
        QTest::newRow("no level-2 password") << false << 8 << QStringList{screens::kPasswordChange};
        QTest::newRow("level 2 granted") << true << 1 << both;
        QTest::newRow("level 2 refused") << true << 8 << QStringList{screens::kPasswordPrompt};
        // A prompt that never sets DialogResult leaves it at None, which must not let the change
        // screen open.
        QTest::newRow("prompt did not answer") << true << -1 << QStringList{screens::kPasswordPrompt};
    }
    void accessLock() {
        QFETCH(bool, level2Set);
        QFETCH(int, promptOutcome);
        QFETCH(QStringList, screens);
        // Record 1 is set in every row, so the lock's decision can only come from record 2.
        session_->PasswordLevel1 = LegacyPasswordRecord(QStringLiteral("UN"));
        session_->PasswordLevel2 = level2Set ? LegacyPasswordRecord(QStringLiteral("DEUX")) : ConfigRecord{};
        // Reset so that no value left from an earlier step can pass for an answer.
        session_->DialogResult = DialogResultCode::None;
        // Recorded with each opening: DialogResult as a number, so the test can see what state the
        // screen was opened with.
        navigator_->snapshot = [this] {
            return QStringList{QString::number(static_cast<int>(session_->DialogResult))};
        };
        // Stands in for the prompt. When the navigator opens it, this writes the row's outcome
        // into DialogResult, or nothing for -1.
        navigator_->outcomes[screens::kPasswordPrompt] = [this, promptOutcome] {
            if (promptOutcome >= 0) session_->DialogResult = static_cast<DialogResultCode>(promptOutcome);
            return 0;
        };
        // RunAccessLock must return true exactly when the change screen was among the screens
        // opened.
        QCOMPARE(RunAccessLock(*session_, nullptr), screens.contains(screens::kPasswordChange));
        QCOMPARE(navigator_->Screens(), screens);
        // When a level-2 record exists, the first opening happened with DialogResult at 2, the
        // level-2 request.
        if (level2Set) QCOMPARE(navigator_->openings.first().snapshot, QStringList{QStringLiteral("2")});
    }
};

ORVANE_TEST(PasswordScreensTest)
#include "password_screens_test.moc"
