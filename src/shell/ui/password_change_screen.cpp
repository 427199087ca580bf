#include "shell/ui/password_change_screen.h"

#include "common/guarded_action.h"
#include "common/messages.h"
#include "shell/session.h"
#include "shell/ui/password_prompt_screen.h"

#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace orvane {

namespace {

QToolButton* MakePictureButton(const QString& objectName, const QString& caption, const QIcon& icon,
                               QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setText(caption);
    button->setIcon(icon);
    button->setIconSize(QSize(32, 32));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    return button;
}

}  // namespace

PasswordChangeScreen::PasswordChangeScreen(Session& session, QWidget* parent)
    : QDialog(parent), session_(session), level1_(session.PasswordLevel1) {
    setObjectName(QStringLiteral("New_MPS"));
    setWindowTitle(QStringLiteral("Mot d'accès"));

    boxes_[0] = MakePasswordBox(QStringLiteral("Current"), this);
    boxes_[1] = MakePasswordBox(QStringLiteral("New"), this);
    boxes_[2] = MakePasswordBox(QStringLiteral("Confirmation"), this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Mot actuel"), boxes_[0]);
    form->addRow(QStringLiteral("Nouveau"), boxes_[1]);
    form->addRow(QStringLiteral("Confirmation"), boxes_[2]);
    for (QLineEdit* box : boxes_) box->installEventFilter(this);

    const QString leavePicture = QStringLiteral(":/shell/pictures/quitter.svg");
    validate_ = MakePictureButton(QStringLiteral("Validate"), QStringLiteral("Valider"),
                                  style()->standardIcon(QStyle::SP_DialogApplyButton), this);
    leave_ = MakePictureButton(QStringLiteral("Leave"), QStringLiteral("Quitter"),
                               QFile::exists(leavePicture) ? QIcon(leavePicture)
                                                           : style()->standardIcon(QStyle::SP_DialogCloseButton),
                               this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(validate_);
    buttons->addWidget(leave_);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(validate_, &QToolButton::clicked, this, &PasswordChangeScreen::Validate);
    connect(leave_, &QToolButton::clicked, this, &QDialog::reject);
    boxes_[0]->setFocus();
}

bool PasswordChangeScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto it = std::find(boxes_.begin(), boxes_.end(), watched);
        if (it != boxes_.end()) {
            const auto index = static_cast<size_t>(it - boxes_.begin());
            switch (static_cast<QKeyEvent*>(event)->key()) {
                case Qt::Key_Return:
                case Qt::Key_Enter:
                    if (index + 1 < boxes_.size())
                        boxes_[index + 1]->setFocus();
                    else
                        Validate();
                    return true;
                case Qt::Key_Down:
                    if (index + 1 < boxes_.size()) boxes_[index + 1]->setFocus();
                    return true;
                case Qt::Key_Up:
                    if (index > 0) boxes_[index - 1]->setFocus();
                    return true;
                default:
                    break;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void PasswordChangeScreen::Validate() {
    const QString current = boxes_[0]->text().trimmed().toUpper();
    const QString fresh = boxes_[1]->text().trimmed().toUpper();
    const QString confirmation = boxes_[2]->text().trimmed().toUpper();

    // With no password set, the current password is the empty text.
    if (!PasswordMatches(level1_, current)) {
        session_.messages->Inform(QStringLiteral("Contrôle négatif"), Messages::Icon::Error, kTitleAttention);
        ++failures_;
    } else {
        failures_ = 0;
        if (confirmation != fresh) {
            session_.messages->Inform(QStringLiteral("Confirmation non concordante"), Messages::Icon::Error,
                                      kTitleAttention);
            ++failures_;
        } else {
            if (Save(confirmation)) accept();
            return;
        }
    }
    if (failures_ >= 3) reject();
}

bool PasswordChangeScreen::Save(const QString& password) {
    ConfigRecord record{};
    if (!GuardedAction(*session_.messages, [&] { record = EncodePassword(password); })) return false;
    QString error;
    if (!WriteConfigRecord(session_.ConfigPath, kPasswordRecordLevel1, record, &error)) {
        session_.messages->Inform(
            QStringLiteral("Impossible d'écrire le fichier VXM.CFG\n%1\nLe mot d'accès n'a pas été modifié.").arg(error),
            Messages::Icon::Error, kTitleOrvane);
        return false;
    }
    session_.PasswordLevel1 = record;
    level1_ = record;
    session_.messages->Inform(QStringLiteral("Sauvegarde effectuée avec succès"), Messages::Icon::Information,
                              QStringLiteral("ORVANE"));
    return true;
}

}  // namespace orvane
