#pragma once

#include <QDialog>
#include <QIcon>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "catalogue/catalogue_import.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace orvane {

class FileSteps;
class Session;

// The picture of the command that opens the import: an arrow going into a tray.
QIcon CatalogueImportIcon();

// Imports a national drug list into the catalogue: the user picks a file, the program reads
// it and recognises the public database's layout (or the user maps the columns), "Aperçu"
// shows what the import would add, update and skip, and "Importer" takes a safety copy of the
// practice file (none for a practice on a server, which has no file), then writes the whole
// list in one transaction with a progress bar that "Annuler" stops (nothing is written then).
// The dialog is accepted once an import completed.
class CatalogueImportDialog : public QDialog {
    Q_OBJECT

public:
    // Asks the user for the list's file; empty when the user cancels.
    using FileChooser = std::function<QString(QWidget* parent)>;
    // Ends the program with a code, once the practice database is lost for this run.
    using ProgramEnd = std::function<void(int code)>;

    explicit CatalogueImportDialog(Session& session, QWidget* parent = nullptr);
    // With the file steps the safety copy goes through (tests make them fail).
    CatalogueImportDialog(Session& session, FileSteps& steps, QWidget* parent = nullptr);
    ~CatalogueImportDialog() override;

    void SetFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }
    void SetProgramEnd(ProgramEnd end) { endProgram_ = std::move(end); }

    // Asks for a file and reads it.
    void ChooseFile();
    // Reads a file: its encoding, separator and layout are shown, the columns proposed.
    void Open(const QString& path);
    void Preview();
    void Import();
    // While an import runs: asks it to stop; otherwise closes the dialog.
    void Cancel();
    void reject() override;

    // What the last completed import did (tests and the drug list read it).
    const std::optional<ImportReport>& LastReport() const { return report_; }

private:
    void Build();
    void ShowFile();
    void FillColumnLists();
    void FillMarketedValues();
    // The mapping chosen on screen (the recognised one when the layout was recognised).
    DrugListColumns Columns() const;
    // The file's lines that are drugs (without the title line when the user says it is one).
    DrugListFile DrugLines() const;
    // A changed mapping makes the preview stale.
    void ForgetPlan();
    void ShowPlan();
    void SetRunning(bool running);
    bool OnProgress(int done, int total);
    // The report shown once an import completed; names the safety copy when one was taken.
    QString ReportText(const ImportReport& report, const QString& safetyCopy) const;

    Session& session_;
    std::unique_ptr<FileSteps> ownSteps_;
    FileSteps* steps_;
    FileChooser chooseFile_;
    ProgramEnd endProgram_;

    QLineEdit* fileBox_ = nullptr;
    QPushButton* chooseButton_ = nullptr;
    QLabel* fileFacts_ = nullptr;
    QLabel* recognised_ = nullptr;
    QGroupBox* columnsFrame_ = nullptr;
    QCheckBox* titleLine_ = nullptr;
    QComboBox* denomColumn_ = nullptr;
    QComboBox* formColumn_ = nullptr;
    QComboBox* statusColumn_ = nullptr;
    QComboBox* marketedValue_ = nullptr;
    QLabel* counts_[5] = {};
    QLabel* planNote_ = nullptr;
    QTableWidget* previewList_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* previewButton_ = nullptr;
    QPushButton* importButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;

    QString path_;
    std::optional<DrugListFile> file_;
    std::optional<DrugListColumns> recognisedColumns_;
    std::optional<ImportPlan> plan_;
    std::optional<ImportReport> report_;
    bool running_ = false;
    bool cancelRequested_ = false;
};

}  // namespace orvane
