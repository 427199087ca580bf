/*
 * A dialog for changing the level-1 password, with three masked boxes for the current password,
 * the new one and its confirmation. Validate checks the current text against a local copy of the
 * stored record and compares the new text with the confirmation. Only then does Save encode the
 * password and write it to the config file, updating the session and the local copy. Wrong tries
 * are counted, and the third one closes the dialog as rejected.
 */
#include "shell/ui/password_change_screen.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include "common/guarded_action.h"
#include "common/messages.h"
#include "common/ui/focus_chain.h"
#include "common/ui/form_builder.h"
#include "common/ui/picture_button.h"
#include "common/ui/screen_style.h"
#include "shell/session.h"
#include "shell/ui/password_prompt_screen.h"

namespace orvane {

PasswordChangeScreen::PasswordChangeScreen(Session& session, QWidget* parent)
    : QDialog(parent), session_(session), level1_(session.PasswordLevel1) {
    setObjectName(QStringLiteral("New_MPS"));
    setWindowTitle(QStringLiteral("Mot d'accès"));

    boxes_[0] = MakePasswordBox(QStringLiteral("Current"), this);
    boxes_[1] = MakePasswordBox(QStringLiteral("New"), this);
    boxes_[2] = MakePasswordBox(QStringLiteral("Confirmation"), this);
    validate_ = MakePictureButton(QStringLiteral("Validate"), QStringLiteral("validate"),
                                  QStringLiteral("Valider"), this);
    leave_ =
        MakePictureButton(QStringLiteral("Leave"), QStringLiteral("exit"), QStringLiteral("Quitter"), this);

    constexpr int captionWidth = 90;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(CaptionRow(QStringLiteral("Mot actuel"), boxes_[0], captionWidth));
    layout->addLayout(CaptionRow(QStringLiteral("Nouveau"), boxes_[1], captionWidth));
    layout->addLayout(CaptionRow(QStringLiteral("Confirmation"), boxes_[2], captionWidth));
    layout->addLayout(ButtonRow({validate_, leave_}));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Enter moves to the next box and validates in the last; the arrows move up and down.
    auto* chain = new FocusChain({boxes_[0], boxes_[1], boxes_[2]}, this);
    // Pressing Enter in the confirmation box runs the same check as the Validate button.
    chain->SetLastAction([this] { Validate(); });

    connect(validate_, &PictureButton::clicked, this, &PasswordChangeScreen::Validate);
    connect(leave_, &PictureButton::clicked, this, &QDialog::reject);
    boxes_[0]->setFocus();
    PrepareScreen(this);
}

void PasswordChangeScreen::Validate() {
    // Each entry is trimmed and upper-cased, so " abc" and "ABC" count as the same password.
    const QString current = boxes_[0]->text().trimmed().toUpper();
    const QString fresh = boxes_[1]->text().trimmed().toUpper();
    const QString confirmation = boxes_[2]->text().trimmed().toUpper();

    // With no password set, the current password is the empty text.
    if (!PasswordMatches(level1_, current)) {
        session_.messages->Inform(QStringLiteral("Contrôle négatif"), Messages::Icon::Error, kTitleAttention);
        ++failures_;
    } else {
        // A correct current password wipes earlier failures. For example, two wrong tries followed
        // by a mismatched confirmation leave the count at 1, not 3.
        failures_ = 0;
        if (confirmation != fresh) {
            session_.messages->Inform(QStringLiteral("Confirmation non concordante"), Messages::Icon::Error,
                                      kTitleAttention);
            ++failures_;
        } else {
            // If the save fails, the dialog stays open and the count is unchanged, so the user can
            // try again.
            if (Save(confirmation)) accept();
            return;
        }
    }
    // For example, a third wrong current password in a row makes failures_ 3, and the dialog
    // closes as rejected.
    if (failures_ >= 3) reject();
}

bool PasswordChangeScreen::Save(const QString& password) {
    ConfigRecord record{};
    // Encoding runs inside GuardedAction; when that returns false, nothing is written and the old
    // password stays in force.
    if (!GuardedAction(*session_.messages, [&] { record = EncodePassword(password); })) return false;
    QString error;
    if (!WriteConfigRecord(session_.ConfigPath, kPasswordRecordLevel1, record, &error)) {
        session_.messages->Inform(
            QStringLiteral("Impossible d'écrire le fichier VXM.CFG\n%1\nLe mot d'accès n'a pas été modifié.")
                .arg(error),
            Messages::Icon::Error, kTitleOrvane);
        return false;
    }
    // Both copies change only after the file write succeeds, so a failed write leaves the file,
    // the session and the dialog all agreeing.
    session_.PasswordLevel1 = record;
    level1_ = record;
    session_.messages->Inform(QStringLiteral("Sauvegarde effectuée avec succès"), Messages::Icon::Information,
                              QStringLiteral("ORVANE"));
    return true;
}

}  // namespace orvane
