#pragma once

#include <QDialog>
#include <QList>
#include <functional>
#include <optional>

#include "catalogue/drug_store.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace orvane {

class CatalogueImportDialog;
class OverlayPanel;
class PictureButton;
class RecordGrid;
class Session;

// `F_Medic`: the drug catalogue (table Medicaments) with its edit and filter panels. Moves
// stay on the screen; when a save or a move changed the order, "Quitter" writes Ordre 1..n
// over the whole catalogue, the listed drugs in the places the list gives them among the
// others. "Imprimer" prints the listed drugs through "List_M.RPT".
class DrugListScreen : public QDialog {
    Q_OBJECT

public:
    DrugListScreen(Session& session, QWidget* parent = nullptr);

    void New();
    void Modify();
    void Delete();
    void Filter();
    void Print();
    // "Importer...": imports a national drug list, then reads the list again.
    void Import();
    void Quit();
    // Moves the current line one place down (+1) or up (-1).
    void Move(int direction);
    void ConfirmEdit();
    void CancelEdit();
    void ApplyFilter();
    void CancelFilter();
    // Escape: leaves the open panel, or quits as "Quitter" does.
    void reject() override;

    // Runs the import dialog and gives back its result; tests drive the dialog in its place.
    using ImportRun = std::function<int(CatalogueImportDialog&)>;
    void SetImportRun(ImportRun run) { runImport_ = std::move(run); }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class EditMode { New, Modify };

    void BuildEditPanel(QWidget* over);
    void BuildFilterPanel(QWidget* over);
    void FillCategoryLists();
    void FillPresentationLists();
    void OpenListScreen(const QString& screen);
    // Reads the current listing (all drugs, or the filter in force) into the grid.
    void FillGrid();
    // Lists the drugs numbered `nums`, in that order; their cells are read a page at a time as
    // the grid shows them.
    void ShowNums(const QList<int>& nums);
    // Shows the drug numbered `num` as the table now holds it, or takes it out of the list when
    // it is gone; the other lines and their moves stay.
    void ShowStoredDrug(int num);
    QStringList Cells(const QString& catAbbr, const QString& denom, const QString& presentation,
                      const QString& posologie) const;

    Session& session_;
    RecordGrid* grid_ = nullptr;
    PictureButton* buttons_[6] = {};

    OverlayPanel* editPanel_ = nullptr;
    QLabel* editTitle_ = nullptr;
    QLineEdit* denom_ = nullptr;
    QLineEdit* posologie_ = nullptr;
    QComboBox* editCategory_ = nullptr;
    QComboBox* editPresentation_ = nullptr;
    PictureButton* categoriesButton_ = nullptr;
    PictureButton* presentationsButton_ = nullptr;
    QPlainTextEdit* comment_ = nullptr;

    OverlayPanel* filterPanel_ = nullptr;
    QLineEdit* filterDenom_ = nullptr;
    QComboBox* filterCategory_ = nullptr;
    QComboBox* filterPresentation_ = nullptr;
    QRadioButton* alphabetical_ = nullptr;
    QRadioButton* manual_ = nullptr;

    QList<CatalogueEntry> categories_;
    QList<CatalogueEntry> presentations_;
    // Every drug in the manual order as the grid was last filled, which "Quitter" places the
    // listed drugs among.
    QList<int> catalogueOrder_;
    int highestNum_ = 0;
    EditMode mode_ = EditMode::New;
    int editedNum_ = 0;
    QByteArray editedStamp_;  // the drug in the edit panel, as read
    bool orderChanged_ = false;
    // The filter in force; none lists every drug in the manual order.
    std::optional<DrugFilter> filter_;
    ImportRun runImport_;
};

}  // namespace orvane
