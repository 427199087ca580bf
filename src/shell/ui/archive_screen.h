#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace orvane {

class FileSteps;
class PictureButton;
class Session;
struct FileOutcome;

// The date an archive file stands for, as the list shows it: "yyyymmdd.VXM" gives
// "dd/mm/yyyy". A file named otherwise is shown by its name.
QString ArchiveDateText(const QString& fileName);

// The archive screen (`F_Arch2`) in its two modes, read from DialogResult when it opens:
// None archives the practice database into the chosen folder under today's date, any other
// code imports the archive chosen in the list over the practice database. Both modes list
// the folder's "*.VXM" archives and delete the one selected. The file work is done by
// PracticeFiles, which checks every copy before it replaces anything.
class ArchiveScreen : public QDialog {
    Q_OBJECT
public:
    // Asks the user for a folder, starting from `current`; empty when the user cancels.
    using FolderChooser = std::function<QString(QWidget* parent, const QString& current)>;
    // Ends the program with a code, once the practice database is lost for this run.
    using ProgramEnd = std::function<void(int code)>;

    explicit ArchiveScreen(Session& session, QWidget* parent = nullptr);
    // With the file steps the operations go through (tests make them fail).
    ArchiveScreen(Session& session, FileSteps& steps, QWidget* parent = nullptr);
    ~ArchiveScreen() override;

    bool ImportMode() const { return import_; }
    // The folder whose archives are listed.
    QString Folder() const { return folder_; }

    void SetFolderChooser(FolderChooser chooser) { chooseFolder_ = std::move(chooser); }
    void SetProgramEnd(ProgramEnd end) { endProgram_ = std::move(end); }

private:
    void Build();
    void ChooseFolder();
    void FillList();
    void Archive();
    void Import();
    void DeleteSelected();
    // The selected archive's file in the folder, empty when none is selected.
    QString SelectedPath() const;
    QString SelectedDate() const;
    // "Fichier <path> absent" when the file is gone; true when it is there.
    bool CheckPresent(const QString& path);
    // Tells the user how an operation ended; a fatal outcome ends the program.
    void Report(const FileOutcome& outcome, const QString& success);

    Session& session_;
    std::unique_ptr<FileSteps> ownSteps_;
    FileSteps* steps_;
    bool import_ = false;
    QString folder_;
    FolderChooser chooseFolder_;
    ProgramEnd endProgram_;

    QLineEdit* folderBox_ = nullptr;
    QLineEdit* dateBox_ = nullptr;
    QListWidget* list_ = nullptr;
    PictureButton* delete_ = nullptr;
    QPushButton* action_ = nullptr;
};

}  // namespace orvane
