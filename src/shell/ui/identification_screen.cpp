/*
 * Builds the modal identification dialog that edits the practice settings: six header lines, three
 * right-to-left header lines shown only while the bilingual choice is on, and a decimal fee. The
 * constructor lays out the panels and then calls Load, which reads the settings, fills the boxes
 * and keeps a copy of every loaded value with the row key and stamp. Validate compares the boxes
 * with that copy through Changed and writes only when something differs, sending back the kept row
 * key and stamp. A save refused because the row changed elsewhere reloads the screen and keeps it
 * open. The dialog filters its own boxes' events to select text on entry and to move between boxes
 * with the arrows and Enter.
 */
#include "shell/ui/identification_screen.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "common/guarded_action.h"
#include "common/text_helpers.h"
#include "common/ui/filtered_box.h"
#include "common/ui/form_builder.h"
#include "common/ui/picture_button.h"
#include "common/ui/screen_style.h"
#include "shell/session.h"

namespace orvane {
// Load must stay last: it writes into lines_, arabic_, fee_, yes_, no_ and arabicFrame_, which
// only exist once the Build methods have run; called earlier it would use null pointers.
IdentificationScreen::IdentificationScreen(Session& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("Identif"));
    setWindowTitle(QStringLiteral(" "));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TitlePanel(QStringLiteral("Identification"), this));
    // The two identity texts are read once, when the screen is built; nothing in this file
    // refreshes them after a save.
    auto* identity1 =
        PanelTitle(session_.PracticeIdentity(1).trimmed(), this, QStringLiteral("Label_Identite1"));
    auto* identity2 =
        PanelTitle(session_.PracticeIdentity(2).trimmed(), this, QStringLiteral("Label_Identite2"));
    layout->addWidget(identity1);
    layout->addWidget(identity2);

    auto* columns = new QHBoxLayout;
    columns->addLayout(BuildHeaderLines());
    columns->addWidget(BuildArabicFrame(), 0, Qt::AlignTop);
    layout->addLayout(columns);
    layout->addLayout(BuildBottomRow());
    PrepareScreen(this);

    Load();
}

QGridLayout* IdentificationScreen::BuildHeaderLines() {
    auto* left = new QGridLayout;
    const QString captions[] = {QStringLiteral(" Ligne 1"),     QStringLiteral(" Ligne 2"),
                                QStringLiteral(" Ligne 3"),     QStringLiteral(" Téléphone 1"),
                                QStringLiteral(" Téléphone 2"), QStringLiteral(" Adresse")};
    // The number MakeBox gets with each box, in caption order: 50 for the three header lines and
    // the address, 20 for each telephone.
    const int limits[] = {50, 50, 50, 20, 20, 50};
    for (int i = 0; i < 6; ++i) {
        QLineEdit* box = MakeBox(QStringLiteral("Text1_%1").arg(i), limits[i], this, 320);
        // Routes this box's focus and key events to eventFilter, which gives the select-on-entry
        // and the Enter and arrow moves of HandleKey.
        box->installEventFilter(this);
        // The index is the one Load, Validate and Changed use: 0 to 2 the header lines, 3 and 4
        // the telephones, 5 the address.
        lines_[static_cast<size_t>(i)] = box;
        auto* caption = new QLabel(captions[i], this);
        NameByLabel(caption, box);
        left->addWidget(caption, i, 0);
        left->addWidget(box, i, 1);
    }
    return left;
}

QFrame* IdentificationScreen::BuildArabicFrame() {
    // Kept in a member so ShowArabic can hide or show the whole frame, boxes and numbers together.
    arabicFrame_ = new QFrame(this);
    arabicFrame_->setObjectName(QStringLiteral("Frame_Arabe"));
    arabicFrame_->setFrameShape(QFrame::StyledPanel);
    auto* arabicLayout = new QGridLayout(arabicFrame_);
    auto* identity9 = new QLabel(session_.PracticeIdentity(9).trimmed(), arabicFrame_);
    identity9->setObjectName(QStringLiteral("Label_Identite9"));
    identity9->setAlignment(Qt::AlignCenter);
    arabicLayout->addWidget(identity9, 0, 0, 1, 2);
    for (int i = 0; i < 3; ++i) {
        QLineEdit* box = MakeBox(QStringLiteral("Text2_%1").arg(i), 50, arabicFrame_, 260);
        box->setAlignment(Qt::AlignRight);
        box->setLayoutDirection(Qt::RightToLeft);
        box->installEventFilter(this);
        arabic_[static_cast<size_t>(i)] = box;
        arabicLayout->addWidget(box, i + 1, 0);
        // Each Arabic box gets its line number in the column to its right.
        arabicLayout->addWidget(new QLabel(QString::number(i + 1), arabicFrame_), i + 1, 1);
    }
    return arabicFrame_;
}

QHBoxLayout* IdentificationScreen::BuildBottomRow() {
    auto* bottom = new QHBoxLayout;
    auto* bilingual = new QGroupBox(QStringLiteral("Entête bilingue"), this);
    auto* bilingualLayout = new QHBoxLayout(bilingual);
    yes_ = new QRadioButton(QStringLiteral("OUI"), bilingual);
    yes_->setObjectName(QStringLiteral("Option_OUI"));
    no_ = new QRadioButton(QStringLiteral("NON"), bilingual);
    no_->setObjectName(QStringLiteral("Option_NON"));
    bilingualLayout->addWidget(yes_);
    bilingualLayout->addWidget(no_);
    // Only yes_ is connected: both radio buttons have the group box as parent, so they are
    // auto-exclusive, and checking NON unchecks OUI, which emits toggled(false) and hides the
    // frame.
    connect(yes_, &QRadioButton::toggled, this, &IdentificationScreen::ShowArabic);
    bottom->addWidget(bilingual);

    auto* feeBox = new QGroupBox(QStringLiteral("Honoraires"), this);
    auto* feeLayout = new QHBoxLayout(feeBox);
    fee_ = MakeBox(FilteredBox::Kind::Decimal, QStringLiteral("Text7"), 12, feeBox);
    fee_->setAlignment(Qt::AlignCenter);
    feeLayout->addWidget(fee_);
    bottom->addWidget(feeBox);
    bottom->addStretch();

    auto* validate = MakePictureButton(QStringLiteral("Image1_0"), QStringLiteral("validate"),
                                       QStringLiteral("Valider"), this);
    auto* leave = MakePictureButton(QStringLiteral("Image1_1"), QStringLiteral("exit"),
                                    QStringLiteral("Quitter"), this);
    connect(validate, &PictureButton::clicked, this, &IdentificationScreen::Validate);
    // Quitter closes without comparing or saving, whatever was typed.
    connect(leave, &PictureButton::clicked, this, &QDialog::reject);
    bottom->addWidget(validate);
    bottom->addWidget(leave);
    return bottom;
}

void IdentificationScreen::Load() {
    PracticeSettings s;
    // The result of GuardedAction is not looked at here: whatever s holds after the call is what
    // the boxes show.
    GuardedAction(*session_.messages, [&] { s = LoadPracticeSettings(*session_.PracticeDB); });
    // Indices 0 to 5 follow lines_, 6 to 8 follow arabic_; loaded_ keeps this same order with slot
    // 9 for the fee.
    const QString texts[] = {s.ligne1,  s.ligne2,  s.ligne3,  s.tel1,   s.tel2,
                             s.adresse, s.arabic1, s.arabic2, s.arabic3};
    for (int i = 0; i < 6; ++i) lines_[static_cast<size_t>(i)]->setText(texts[i]);
    for (int i = 0; i < 3; ++i) arabic_[static_cast<size_t>(i)]->setText(texts[6 + i]);
    fee_->setText(FeeText(s));
    loadedRow_ = s.rowKey;
    loadedStamp_ = s.stamp;
    // Any stored value other than 1 shows as NON.
    loadedBilingual_ = s.bilingue == 1;
    yes_->setChecked(loadedBilingual_);
    no_->setChecked(!loadedBilingual_);
    // Called directly because setChecked emits toggled only on a change: when yes_ already has the
    // loaded state, no signal fires and the frame's visibility would stay as it was.
    ShowArabic(loadedBilingual_);
    for (int i = 0; i < 9; ++i) loaded_[static_cast<size_t>(i)] = texts[i];
    // The fee is kept as the box shows it after FeeText, not as the stored number, so Changed
    // compares text with text and an untouched fee never counts as a change.
    loaded_[9] = fee_->text();
}

// Texts are compared exactly, so an added space counts as a change; returns at the first
// difference found.
bool IdentificationScreen::Changed() const {
    for (int i = 0; i < 6; ++i)
        if (lines_[static_cast<size_t>(i)]->text() != loaded_[static_cast<size_t>(i)]) return true;
    for (int i = 0; i < 3; ++i)
        if (arabic_[static_cast<size_t>(i)]->text() != loaded_[static_cast<size_t>(6 + i)]) return true;
    return fee_->text() != loaded_[9] || yes_->isChecked() != loadedBilingual_;
}

void IdentificationScreen::Validate() {
    // An untouched screen is accepted at once, with no write.
    if (Changed()) {
        PracticeSettings s;
        s.ligne1 = lines_[0]->text();
        s.ligne2 = lines_[1]->text();
        s.ligne3 = lines_[2]->text();
        s.tel1 = lines_[3]->text();
        s.tel2 = lines_[4]->text();
        s.adresse = lines_[5]->text();
        s.arabic1 = arabic_[0]->text();
        s.arabic2 = arabic_[1]->text();
        s.arabic3 = arabic_[2]->text();
        s.honoraires = NumericValue(fee_->text());
        // The fee is always marked present, whatever the box holds.
        s.honorairesNull = false;
        s.bilingue = yes_->isChecked() ? 1 : 0;
        // The row key and stamp read by Load are sent back unchanged with the new values.
        s.rowKey = loadedRow_;
        s.stamp = loadedStamp_;
        const SaveOutcome outcome =
            GuardedSave(*session_.messages, [&] { SavePracticeSettings(*session_.PracticeDB, s); });
        // Saved from another desk since this screen read them: the settings show as they now are.
        if (outcome == SaveOutcome::ChangedElsewhere) Load();
        // Every outcome but Saved keeps the dialog open: after ChangedElsewhere with the reloaded
        // values, otherwise with the user's typing still in the boxes.
        if (outcome != SaveOutcome::Saved) return;
    }
    accept();
}

void IdentificationScreen::ShowArabic(bool shown) { arabicFrame_->setVisible(shown); }

bool IdentificationScreen::HandleKey(QLineEdit* box, int key) {
    // Gives the box's index in one array, or -1; a box belongs to at most one of the two arrays.
    auto indexIn = [box](const auto& boxes) {
        for (size_t i = 0; i < boxes.size(); ++i)
            if (boxes[i] == box) return static_cast<int>(i);
        return -1;
    };
    const int line = indexIn(lines_);
    const int arabic = indexIn(arabic_);
    QLineEdit* target = nullptr;
    // Follows the radio button, which is also what shows the frame, so a hidden Arabic box is
    // never given focus.
    const bool arabicShown = yes_->isChecked();
    if (line >= 0) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down)
            target = lines_[static_cast<size_t>((line + 1) % 6)];
        else if (key == Qt::Key_Up)
            target = lines_[static_cast<size_t>((line + 5) % 6)];
        else if (key == Qt::Key_Right && line <= 1 && arabicShown)
            target = arabic_[static_cast<size_t>(line)];
    } else if (arabic >= 0) {
        // Down or Enter from the last Arabic box (2) jumps to the first telephone, lines_[3]; Up
        // stops at the first box; Left goes to the header line of the same index.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down)
            target = arabic < 2 ? arabic_[static_cast<size_t>(arabic + 1)] : lines_[3];
        else if (key == Qt::Key_Up && arabic > 0)
            target = arabic_[static_cast<size_t>(arabic - 1)];
        else if (key == Qt::Key_Left)
            target = lines_[static_cast<size_t>(arabic)];
    }
    // Any other key is left to the box; true tells eventFilter the key is used up.
    if (!target) return false;
    target->setFocus(Qt::OtherFocusReason);
    return true;
}

bool IdentificationScreen::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    // The box as the timer's context means the delayed selectAll is dropped if the box is
    // destroyed before it runs.
    if (box && event->type() == QEvent::FocusIn) {
        // Entering a box selects its text (after Qt has placed the caret).
        QTimer::singleShot(0, box, &QLineEdit::selectAll);
    } else if (box && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Keys HandleKey does not use fall through to QDialog::eventFilter, so the box still
        // receives them.
        if (HandleKey(box, key->key())) return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace orvane
