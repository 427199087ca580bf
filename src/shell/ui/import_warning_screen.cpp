/*
 * Shows the modal warning before an import and hands back the user's answer through the session's
 * DialogResult rather than the dialog's return value: the constructor sets None, Continue sets
 * Granted and accepts, and the overridden reject sets None again. The caller reads DialogResult
 * once the dialog has closed.
 */
#include "shell/ui/import_warning_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ui/screen_style.h"
#include "shell/screen_names.h"
#include "shell/session.h"

namespace orvane {

ImportWarningScreen::ImportWarningScreen(Session& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(screens::kImportWarning);
    setWindowTitle(QStringLiteral(" "));
    setModal(true);
    // Nothing goes ahead unless the user says so.
    session_.DialogResult = DialogResultCode::None;

    auto* title = new QLabel(QStringLiteral("ATTENTION"), this);
    title->setObjectName(QStringLiteral("Label_Titre"));
    title->setAlignment(Qt::AlignCenter);
    auto* french = new QLabel(QStringLiteral("Les données que vous allez importer vont écraser et remplacer "
                                             "définitivement  les données actuelles."),
                              this);
    french->setObjectName(QStringLiteral("Label_Texte"));
    french->setAlignment(Qt::AlignCenter);
    french->setWordWrap(true);
    auto* arabic = new QLabel(QStringLiteral("الـمـعـطيات الجـديـدة سـوف تـعـوض و تـلـغـي نـهائـيا "
                                             "المعـطـيـات الـمـوجـودة حـالـيـا"),
                              this);
    arabic->setObjectName(QStringLiteral("Label_Arabe"));
    arabic->setLayoutDirection(Qt::RightToLeft);
    arabic->setAlignment(Qt::AlignCenter);
    arabic->setWordWrap(true);

    auto* cancel = new QPushButton(QStringLiteral("Annuler"), this);
    cancel->setObjectName(QStringLiteral("Annuler"));
    auto* go = new QPushButton(QStringLiteral("Continuer"), this);
    go->setObjectName(QStringLiteral("Continuer"));
    // Enter keeps the data: only a deliberate "Continuer" goes on.
    cancel->setDefault(true);
    // Without this, Continuer would become the default button whenever it has focus, and Enter
    // could then confirm the import.
    go->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &ImportWarningScreen::reject);
    connect(go, &QPushButton::clicked, this, &ImportWarningScreen::Continue);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(go);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(french);
    layout->addWidget(arabic);
    layout->addLayout(buttons);
    setMinimumWidth(420);
    // Focus starts on Annuler as well, so the first key pressed lands on the button that keeps the
    // data.
    cancel->setFocus();
    PrepareScreen(this);
}

void ImportWarningScreen::Continue() {
    session_.DialogResult = DialogResultCode::Granted;
    accept();
}

// Escape and closing the window both go through reject, so every way out other than Continuer ends
// with None.
void ImportWarningScreen::reject() {
    session_.DialogResult = DialogResultCode::None;
    QDialog::reject();
}

}  // namespace orvane
