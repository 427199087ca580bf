#pragma once

#include <QDialog>
#include <array>

#include "directory/directory_store.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace orvane {

class OverlayPanel;
class RecordGrid;
class Session;

// `Annu_P`: the practice's telephone directory (table Annu_Per), one tab per category, each
// with its commands and its list ordered by name. The entry panel adds or corrects an entry
// and dials its numbers; "Imprimer" prints the tab's list, in the order shown, through
// "Annu_P.RPT". The practice database stays open: every write goes through its connection.
class DirectoryScreen : public QDialog {
    Q_OBJECT

public:
    DirectoryScreen(Session& session, QWidget* parent = nullptr);

    // The commands of the tab in front.
    void New();
    void Correct();
    void Delete();
    void Print();
    void Quit();
    // The entry panel's pictures.
    void Save();
    void CancelEntry();
    // Escape: leaves the entry panel, or quits.
    void reject() override;

    // The category of the tab in front, 0 to 3.
    int CurrentCategory() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    enum class EntryMode { New, Modify };

    QWidget* BuildTab(int category);
    void BuildEntryPanel();
    // Fills the four lists again, the first row of each selected.
    void FillGrids();
    void ShowPanel(const QString& title);
    void HidePanel();
    void Dial(QLineEdit* box);
    DirectoryFields TypedFields() const;

    Session& session_;
    QTabWidget* tabs_ = nullptr;
    std::array<RecordGrid*, kDirectoryCategories> grids_{};
    std::array<QWidget*, kDirectoryCategories> commandFrames_{};

    OverlayPanel* panel_ = nullptr;
    QLabel* panelTitle_ = nullptr;
    QLineEdit* denom_ = nullptr;
    QLineEdit* tel1_ = nullptr;
    QLineEdit* tel2_ = nullptr;
    QLineEdit* tel3_ = nullptr;
    QLineEdit* obs_ = nullptr;
    QLineEdit* ville_ = nullptr;
    QComboBox* type_ = nullptr;

    EntryMode mode_ = EntryMode::New;
    int editedNum_ = 0;  // the entry being corrected
    QByteArray editedStamp_;
};

}  // namespace orvane
