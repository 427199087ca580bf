#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

#include "catalogue/remove_outcome.h"

class QLabel;
class QLayout;

namespace orvane {

class OverlayPanel;
class PictureButton;
class RecordGrid;
class Session;

// The frame shared by the category and presentation screens: a grid in the users' own
// order with its arrows, "Nouveau", "Modifier", "Supprimer", "Quitter", and an edit panel
// laid over the main panel. The first row is fixed: it stands for "any" in the drug list's
// filter, so it is never modified, deleted or moved, and nothing moves above it. Moves stay
// on the screen; "Quitter" writes Ordre 1..n after any save or move, while closing the
// window any other way writes nothing more.
class CatalogueListScreen : public QDialog {
    Q_OBJECT

public:
    void New();
    void Modify();
    void Delete();
    void Confirm();
    void CancelEdit();
    // Moves the current row one place down (+1) or up (-1).
    void Move(int direction);
    void Quit();

    RecordGrid* Grid() const { return grid_; }

protected:
    // One listed row: its record number and its cells after the ordinal.
    struct Row {
        int num = 0;
        QStringList cells;
    };
    // The texts that differ between the lists.
    struct Texts {
        QString title;     // the title panel
        QString notFound;  // the row to modify is gone
        QString saved;     // after a save
    };

    CatalogueListScreen(Session& session, const QString& name, const Texts& texts, QWidget* parent);

    // Lays out the screen around the grid's columns (after "N°") and the edit panel's fields;
    // `boxes` are the panel's text boxes in the order Enter walks them, the last one saving.
    // Subclasses call it, then Fill(), from their constructor.
    void Build(const QStringList& headers, const QList<int>& widths, const QList<int>& centred,
               QLayout* fields, const QList<QWidget*>& boxes);
    // Reads the list afresh; the first row becomes current.
    void Fill();

    Session& session_;

    // The table behind the screen. Database failures are thrown as StoreError.
    virtual QList<Row> ReadRows() = 0;
    // Puts the row's stored texts into the boxes; false when no row has that number.
    virtual bool LoadBoxes(int num) = 0;
    virtual void ClearBoxes() = 0;
    // True when every box holds something besides blanks.
    virtual bool BoxesComplete() const = 0;
    // The grid cells of the trimmed boxes.
    virtual QStringList BoxCells() const = 0;
    // Writes the trimmed boxes as a new row placed last; returns its number.
    virtual int AddFromBoxes() = 0;
    // Writes the trimmed boxes into a row; false when no row has that number.
    virtual bool UpdateFromBoxes(int num) = 0;
    virtual bool InUse(int num) = 0;
    virtual RemoveOutcome Remove(int num) = 0;
    virtual void WriteOrder(const QList<int>& nums) = 0;

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Escape and the close box: leave the edit panel, or leave the screen as "Quitter" does,
    // so that moves are never lost.
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The current row when it may be modified or deleted; -1 (with a beep on the fixed first
    // row) otherwise.
    int CurrentChangeableRow();
    enum class EditMode { New, Modify };

    void OpenEdit(EditMode mode);
    void CloseEdit();
    void SetGridUsable(bool usable);

    Texts texts_;
    RecordGrid* grid_ = nullptr;
    QWidget* main_ = nullptr;
    OverlayPanel* editPanel_ = nullptr;
    QLabel* editTitle_ = nullptr;
    QList<QWidget*> boxes_;
    PictureButton* buttons_[4] = {};
    EditMode mode_ = EditMode::New;
    int editNum_ = 0;  // the row being modified
    bool orderChanged_ = false;
    bool centred_ = false;
};

}  // namespace orvane
