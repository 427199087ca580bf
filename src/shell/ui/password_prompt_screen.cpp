#include "shell/ui/password_prompt_screen.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ui/screen_style.h"
#include "shell/session.h"

namespace orvane {

QLineEdit* MakePasswordBox(const QString& objectName, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(objectName);
    box->setMaxLength(kPasswordMaxLength);
    box->setEchoMode(QLineEdit::Password);
    // The style's own mask is often a bullet; the program shows "*".
    box->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    return box;
}

PasswordPromptScreen::PasswordPromptScreen(Session& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("Form_v2"));
    setWindowTitle(QStringLiteral("Autorisation"));

    level_ = session_.DialogResult == DialogResultCode::PasswordLevel2 ? 2 : 1;
    password_ = level_ == 2 ? session_.PasswordLevel2 : session_.PasswordLevel1;
    // Until a try succeeds the answer is "refused", so that Escape or the window's close
    // button never let anyone in.
    session_.DialogResult = DialogResultCode::Refused;

    levelLabel_ = new QLabel(QStringLiteral("Niveau  %1").arg(level_), this);
    levelLabel_->setObjectName(QStringLiteral("Level"));
    box_ = MakePasswordBox(QStringLiteral("Password"), this);
    box_->setAccessibleName(QStringLiteral("Mot de passe"));
    validate_ = new QPushButton(QStringLiteral("Valider"), this);
    validate_->setObjectName(QStringLiteral("Validate"));
    // Enter is handled by the box itself; a default button would validate a second time.
    validate_->setAutoDefault(false);
    validate_->setDefault(false);

    auto* row = new QHBoxLayout;
    row->addWidget(box_, 1);
    row->addWidget(validate_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(levelLabel_);
    layout->addLayout(row);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(box_, &QLineEdit::returnPressed, this, &PasswordPromptScreen::Validate);
    connect(validate_, &QPushButton::clicked, this, &PasswordPromptScreen::Validate);
    box_->setFocus();
    // At start-up no window lies under the prompt: it is centred on the screen itself.
    PrepareScreen(this);
}

void PasswordPromptScreen::Validate() {
    const bool granted = PasswordMatches(password_, box_->text());
    session_.DialogResult = granted ? DialogResultCode::Granted : DialogResultCode::Refused;
    ++attempts_;
    box_->setFocus();
    if (!granted && attempts_ <= 2) return;
    // A third refusal at level 1 ends the program: the start-up reads the 8 left here.
    if (granted)
        accept();
    else
        reject();
}

void PasswordPromptScreen::showEvent(QShowEvent* event) {
    // The prompt shows the normal arrow even while the start-up holds the hourglass.
    if (QGuiApplication::overrideCursor() && !arrowPushed_) {
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
        arrowPushed_ = true;
    }
    QDialog::showEvent(event);
}

void PasswordPromptScreen::hideEvent(QHideEvent* event) {
    if (arrowPushed_) {
        QGuiApplication::restoreOverrideCursor();
        arrowPushed_ = false;
    }
    QDialog::hideEvent(event);
}

}  // namespace orvane
