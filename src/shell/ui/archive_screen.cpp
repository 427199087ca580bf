/*
 * Provides one dialog that either archives the practice data to a dated ".VXM" file or imports
 * such a file back, chosen from session.DialogResult when the dialog is built. Build lays out a
 * folder chooser, the list of archives in that folder, and either a read-only date box (archive)
 * or a warning (import), then wires the action button to Archive or Import. All file work goes to
 * PracticeFiles, using the FileSteps passed in or one the dialog owns. Report turns each
 * FileOutcome into a message, and on a fatal outcome it closes the dialog and ends the program.
 */
#include "shell/ui/archive_screen.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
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

const QString kTitleOverwrite = QStringLiteral("Ecrasement");

// A name passes only if it is exactly 12 characters: eight digits, then ".VXM" in any letter case.
// For example, "12345678.vxm" passes, while "1234567.VXM" fails on length.
bool IsArchiveDateName(const QString& fileName) {
    if (fileName.size() != 12 || fileName.mid(8).compare(QStringLiteral(".VXM"), Qt::CaseInsensitive) != 0)
        return false;
    for (int i = 0; i < 8; ++i)
        if (!fileName.at(i).isDigit()) return false;
    return true;
}

}  // namespace

// The eight digits are reordered from yyyymmdd to dd/mm/yyyy, so "12345678.VXM" is shown as
// "78/56/1234". Any other name is shown unchanged.
QString ArchiveDateText(const QString& fileName) {
    if (!IsArchiveDateName(fileName)) return fileName;
    return fileName.mid(6, 2) + QLatin1Char('/') + fileName.mid(4, 2) + QLatin1Char('/') + fileName.left(4);
}

// This constructor owns its FileSteps; the other one borrows the caller's, which must outlive the
// screen. In both cases steps_ is the pointer every action uses.
ArchiveScreen::ArchiveScreen(Session& session, QWidget* parent)
    : QDialog(parent), session_(session), ownSteps_(std::make_unique<FileSteps>()), steps_(ownSteps_.get()) {
    Build();
}

ArchiveScreen::ArchiveScreen(Session& session, FileSteps& steps, QWidget* parent)
    : QDialog(parent), session_(session), steps_(&steps) {
    Build();
}

ArchiveScreen::~ArchiveScreen() = default;

void ArchiveScreen::Build() {
    setObjectName(screens::kArchive);
    setModal(true);
    // The mode is fixed once, here: any DialogResult other than None means import. The caller must
    // therefore set DialogResult before constructing the screen.
    import_ = session_.DialogResult != DialogResultCode::None;
    setWindowTitle(import_ ? QStringLiteral("  Importer une base de données")
                           : QStringLiteral("  Archiver la base de données "));
    // The folder dialog and the program exit are kept as members, and ChooseFolder and Report call
    // them only through these members, each time after a null check.
    chooseFolder_ = [](QWidget* parent, const QString& current) {
        return QFileDialog::getExistingDirectory(parent, QStringLiteral("Dossier des archives"), current);
    };
    endProgram_ = [](int code) { QCoreApplication::exit(code); };
    // The screen always starts on the application's own archive folder.
    folder_ = session_.AppFile(QStringLiteral("Archives"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TitlePanel(QStringLiteral("Données  'Orvane'"), this));

    // Where the archives are written or read: the folder shown, changed through the
    // desktop's folder dialog.
    auto* chooser = new QGroupBox(import_ ? QStringLiteral("Source") : QStringLiteral("Destination"), this);
    chooser->setObjectName(QStringLiteral("Frame_Dossier"));
    folderBox_ = MakeBox(QStringLiteral("Dossier"), 0, chooser, 320);
    folderBox_->setReadOnly(true);
    folderBox_->setText(QDir::toNativeSeparators(folder_));
    auto* browse = new QPushButton(QStringLiteral("Dossier..."), chooser);
    browse->setObjectName(QStringLiteral("Bouton_Dossier"));
    browse->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, &ArchiveScreen::ChooseFolder);
    auto* chooserRow = new QHBoxLayout(chooser);
    chooserRow->addWidget(folderBox_, 1);
    chooserRow->addWidget(browse);
    layout->addWidget(chooser);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("Liste_Archives"));
    // Importing, the caption "Archivage du" names the list; archiving, it has none.
    if (!import_) list_->setAccessibleName(QStringLiteral("Archives"));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setMinimumHeight(160);

    if (import_) {
        auto* attention = new QLabel(QStringLiteral("Attention"), this);
        attention->setObjectName(QStringLiteral("Label_Attention"));
        attention->setAlignment(Qt::AlignCenter);
        auto* warning = new QLabel(
            QStringLiteral("Les données que  vous allez importer vont écraser les données actuelles"), this);
        warning->setObjectName(QStringLiteral("Label_Avertissement"));
        warning->setAlignment(Qt::AlignCenter);
        warning->setWordWrap(true);
        layout->addWidget(attention);
        layout->addWidget(warning);
        auto* listCaption = new QLabel(QStringLiteral("Archivage du"), this);
        listCaption->setObjectName(QStringLiteral("Label_Liste"));
        listCaption->setBuddy(list_);
        layout->addWidget(listCaption);
    } else {
        auto* dateCaption = new QLabel(QStringLiteral(" Archiver les données du"), this);
        dateCaption->setObjectName(QStringLiteral("Label_Date"));
        // The box is read-only and takes no focus, so an archive is always dated from this
        // dd/MM/yyyy text. That fixed form is what Archive's 10-character check and its slicing
        // rely on.
        dateBox_ = MakeBox(QStringLiteral("Text_Date"), 10, this);
        dateBox_->setReadOnly(true);
        dateBox_->setFocusPolicy(Qt::NoFocus);
        dateBox_->setAlignment(Qt::AlignCenter);
        dateBox_->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        dateCaption->setBuddy(dateBox_);
        layout->addWidget(dateCaption);
        layout->addWidget(dateBox_);
    }

    delete_ = MakePictureButton(QStringLiteral("Supprimer"), QStringLiteral("trash"),
                                QStringLiteral("Supprimer"), this);
    connect(delete_, &PictureButton::clicked, this, &ArchiveScreen::DeleteSelected);
    AddButtonKey(delete_, QKeySequence(Qt::Key_Delete), list_);
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(list_, 1);
    listRow->addWidget(delete_, 0, Qt::AlignTop);
    layout->addLayout(listRow);

    action_ = new QPushButton(import_ ? QStringLiteral("Importer") : QStringLiteral("Archiver"), this);
    action_->setObjectName(import_ ? QStringLiteral("Importer") : QStringLiteral("Archiver"));
    action_->setDefault(true);
    // The slot is chosen once, here, to match import_; the button never switches between archiving
    // and importing.
    connect(action_, &QPushButton::clicked, this, import_ ? &ArchiveScreen::Import : &ArchiveScreen::Archive);
    auto* close =
        MakePictureButton(QStringLiteral("Fermer"), QStringLiteral("exit"), QStringLiteral("Quitter"), this);
    connect(close, &PictureButton::clicked, this, &QDialog::reject);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(action_);
    bottom->addStretch(1);
    bottom->addWidget(close);
    layout->addLayout(bottom);

    setTabOrder(browse, list_);
    setTabOrder(list_, action_);
    // FillList runs only after delete_ exists, because it sets that button's visibility.
    FillList();
    if (import_)
        list_->setFocus();
    else
        action_->setFocus();
    PrepareScreen(this);
}

void ArchiveScreen::ChooseFolder() {
    const QString chosen = chooseFolder_ ? chooseFolder_(this, folder_) : QString();
    // When the folder dialog is cancelled it returns an empty path, which leaves the current
    // folder and list unchanged.
    if (chosen.isEmpty()) return;
    folder_ = QDir::cleanPath(chosen);
    folderBox_->setText(QDir::toNativeSeparators(folder_));
    FillList();
}

void ArchiveScreen::FillList() {
    list_->clear();
    const QStringList names =
        QDir(folder_).entryList({QStringLiteral("*.VXM")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QString& name : names) {
        // The item shows the date form of the name, while the real file name is kept under
        // Qt::UserRole for SelectedPath.
        auto* item = new QListWidgetItem(ArchiveDateText(name), list_);
        item->setData(Qt::UserRole, name);
    }
    // Eight-digit names sort by name in date order, so selecting the last row picks the newest
    // dated archive. The delete button is hidden when the list is empty.
    if (list_->count() > 0) list_->setCurrentRow(list_->count() - 1);
    delete_->setVisible(list_->count() > 0);
}

QString ArchiveScreen::SelectedPath() const {
    const QListWidgetItem* item = list_->currentItem();
    // An item must be both current and selected; an empty path means nothing is chosen, and Import
    // and DeleteSelected both stop on it.
    if (!item || !item->isSelected()) return {};
    return QDir(folder_).filePath(item->data(Qt::UserRole).toString());
}

QString ArchiveScreen::SelectedDate() const {
    const QListWidgetItem* item = list_->currentItem();
    // This is the shown text, so a name that is not a date appears in the messages as the file
    // name itself.
    return item ? item->text() : QString();
}

bool ArchiveScreen::CheckPresent(const QString& path) {
    if (QFile::exists(path)) return true;
    session_.messages->Inform(QStringLiteral("Fichier %1 absent").arg(QDir::toNativeSeparators(path)),
                              Messages::Icon::Information, kTitleAttention);
    return false;
}

void ArchiveScreen::Archive() {
    const QString date = dateBox_->text().trimmed();
    // Only the length is checked, because Build fills the box with dd/MM/yyyy and nothing can edit
    // it.
    if (date.size() != 10) {
        session_.messages->Inform(QStringLiteral("Format de date incorrect"), Messages::Icon::Information,
                                  kTitleAttention);
        return;
    }
    const QString target =
        QDir(folder_).filePath(date.mid(6, 4) + date.mid(3, 2) + date.left(2) + QStringLiteral(".VXM"));
    if (!session_.messages->Ask(QStringLiteral("Confirmer archivage à la date du %1\n").arg(date),
                                kTitleOrvane))
        return;
    // Replacing an existing archive needs a second confirmation, asked only after the first one
    // was accepted.
    if (QFile::exists(target) &&
        !session_.messages->Ask(
            QStringLiteral("Un archivage à la date du %1 existe déjà\nConfirmer son remplacement").arg(date),
            kTitleOverwrite))
        return;
    FileOutcome outcome;
    {
        // The wait cursor is scoped to this block, so it is removed before Report shows its
        // message.
        WaitCursor wait;
        outcome = PracticeFiles(session_, *steps_).Archive(target);
    }
    Report(outcome, QStringLiteral("Archivage terminé"));
}

void ArchiveScreen::Import() {
    const QString source = SelectedPath();
    if (source.isEmpty()) {
        session_.messages->Inform(QStringLiteral("Selection omise"), Messages::Icon::Error, kTitleAttention);
        return;
    }
    // The file may have disappeared since the list was filled, so its presence is checked again
    // before anything is asked.
    if (!CheckPresent(source)) return;
    if (!session_.messages->Ask(QStringLiteral("Confirmer importation archivage du %1\n").arg(SelectedDate()),
                                kTitleOrvane))
        return;
    FileOutcome outcome;
    {
        WaitCursor wait;
        outcome = PracticeFiles(session_, *steps_).Import(source);
    }
    Report(outcome, QStringLiteral("Importation terminée avec succés"));
}

void ArchiveScreen::DeleteSelected() {
    const QString path = SelectedPath();
    if (path.isEmpty()) return;
    const QString date = SelectedDate();
    if (!CheckPresent(path)) return;
    if (!session_.messages->Ask(QStringLiteral("Confirmer suppression  archivage du %1\n").arg(date),
                                kTitleOrvane))
        return;
    const FileOutcome outcome = PracticeFiles(session_, *steps_).DeleteArchive(path);
    if (outcome.ok)
        session_.messages->Inform(QStringLiteral("Archivage du : %1 supprimé avec succès").arg(date),
                                  Messages::Icon::Information, kTitleOrvane);
    else
        session_.messages->Inform(outcome.message, Messages::Icon::Error, kTitleAttention);
    // The list is refilled whether or not the delete succeeded, so it shows the folder as it now
    // is.
    FillList();
}

void ArchiveScreen::Report(const FileOutcome& outcome, const QString& success) {
    if (outcome.ok) {
        session_.messages->Inform(success, Messages::Icon::Information, kTitleOrvane);
        return;
    }
    session_.messages->Inform(outcome.message, Messages::Icon::Error, kTitleAttention);
    // A fatal outcome is shown first, and only then is the dialog rejected and the program ended.
    if (outcome.fatal) {
        // The practice database could not be opened again: no screen may go on without it.
        reject();
        // By default this calls QCoreApplication::exit(1), which ends the event loop with code 1.
        if (endProgram_) endProgram_(1);
    }
}

}  // namespace orvane
