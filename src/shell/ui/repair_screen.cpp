/*
 * Shows a modal dialog that rebuilds the practice database through PracticeFiles when its button
 * is pressed, under a wait cursor, then reports the outcome. On success the dialog is accepted. A
 * fatal failure rejects it and ends the program with code 1 through a replaceable callback.
 */
#include "shell/ui/repair_screen.h"

#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/messages.h"
#include "common/ui/form_builder.h"
#include "common/ui/picture_button.h"
#include "common/ui/screen_style.h"
#include "common/ui/wait_cursor.h"
#include "shell/practice_files.h"
#include "shell/screen_names.h"
#include "shell/session.h"

namespace orvane {
namespace {

const QString kTitleMeridal = QStringLiteral("MERIDAL");

}  // namespace

RepairScreen::RepairScreen(Session& session, QWidget* parent)
    : QDialog(parent), session_(session), ownSteps_(std::make_unique<FileSteps>()), steps_(ownSteps_.get()) {
    Build();
}

// steps_ only points at the caller's steps, which must outlive this screen.
RepairScreen::RepairScreen(Session& session, FileSteps& steps, QWidget* parent)
    : QDialog(parent), session_(session), steps_(&steps) {
    Build();
}

RepairScreen::~RepairScreen() = default;

void RepairScreen::Build() {
    setObjectName(screens::kRepair);
    setWindowTitle(QStringLiteral("Réparation de la base"));
    setModal(true);
    // Build runs in both constructors, so SetProgramEnd has to be called after construction to
    // override this default.
    endProgram_ = [](int code) { QCoreApplication::exit(code); };

    repair_ = new QPushButton(QStringLiteral("Répare la base"), this);
    repair_->setObjectName(QStringLiteral("Bouton_Reparer"));
    repair_->setAutoDefault(false);
    repair_->setMinimumWidth(180);
    // The file is checked once, when the screen is built, not each time it is shown.
    repair_->setHidden(!QFile::exists(session_.PracticeDBPath));
    connect(repair_, &QPushButton::clicked, this, &RepairScreen::Repair);
    auto* close =
        MakePictureButton(QStringLiteral("Fermer"), QStringLiteral("exit"), QStringLiteral("Quitter"), this);
    connect(close, &PictureButton::clicked, this, &QDialog::reject);

    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(repair_);
    row->addStretch(1);
    row->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    setMinimumWidth(360);
    PrepareScreen(this);
}

void RepairScreen::Repair() {
    FileOutcome outcome;
    {
        WaitCursor wait;
        outcome = PracticeFiles(session_, *steps_).Repair();
    }
    if (outcome.ok) {
        session_.messages->Inform(QStringLiteral("Base de données réparée avec succès"),
                                  Messages::Icon::Warning, kTitleMeridal);
        accept();
        return;
    }
    session_.messages->Inform(outcome.message, Messages::Icon::Warning, kTitleMeridal);
    // A failure that is not fatal leaves the dialog open, so the repair can be tried again or the
    // dialog closed.
    if (outcome.fatal) {
        // The practice database could not be opened again: no screen may go on without it.
        reject();
        if (endProgram_) endProgram_(1);
    }
}

}  // namespace orvane
