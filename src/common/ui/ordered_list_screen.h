#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>
#include <memory>

#include "common/messages.h"

class QLabel;
class QLayout;

namespace orvane {

class OrderedListView;
class OverlayPanel;
class PictureButton;

// A list kept in the users' own order (a table with Num and Ordre): "Nouveau", "Modifier",
// "Supprimer", "Quitter" ("Image1_0" to "Image1_3"), the two pictures that move the current
// row ("Image2_0" down, "Image2_1" up, also Ctrl+Down and Ctrl+Up), and an edit panel
// ("Frame_Edition", titled in "Label_Titre", confirmed by "Image3_0", cancelled by "Image3_1"
// or Escape) laid over the list. Unless the setup says otherwise, the first row is fixed: it
// is never modified, deleted or moved, and nothing moves above it. Moves stay on the screen;
// "Quitter" writes the order when it changed, and so do Escape and the close box, so that
// moves are never lost.
//
// A screen built on it names the table behind the list through the protected hooks, and
// hands its edit panel's boxes to Build().
class OrderedListScreen : public QDialog {
    Q_OBJECT

public:
    ~OrderedListScreen() override;

    void New();
    void Modify();
    void Delete();
    // Saves the edit panel's boxes.
    void Confirm();
    void CancelEdit();
    // Moves the current row one place down (+1) or up (-1).
    void Move(int direction);
    void Quit();

    // One row of the table: its number and its cells (after the ordinal in a grid).
    struct Row {
        int num = 0;
        QStringList cells;
    };
    enum class Removal { Removed, NotFound, InUse };

    // A message of the screen; one without text is not shown.
    struct Note {
        QString text;
        Messages::Icon icon = Messages::Icon::Error;
        QString title = kTitleAttention;
    };

    // What differs between the lists. The defaults are the system's usual texts.
    struct Setup {
        QString windowTitle = QStringLiteral("  ");
        QString title;  // the title panel
        // The grid's columns after "N°" ("Grid1"), widths in display units and the indices of
        // the centred ones; no column gives a plain list of names ("List1").
        QStringList headers;
        QList<int> widths;
        QList<int> centred;
        // False: the commands sit above the list and the edit panel covers both. True: they sit
        // below it, "Nouveau" to "Supprimer" are hidden while the panel is shown and "Quitter"
        // does not answer.
        bool commandsBelow = false;
        // A beep where a command cannot act: "Modifier" on the fixed row, a move with a single
        // row or down from the last one.
        bool beeps = true;
        // False: a save or a deletion changes the list in place, keeping the moves not yet
        // written (see `saveChangesOrder`). True: the list is read again from the table after
        // each, which drops those moves.
        bool reloadAfterWrite = false;
        // With the list changed in place: true, a save counts as a change of order (the saved
        // row holds a provisional place until "Quitter"); false, only moves do, and a new row
        // keeps the place the table gives it until the order is next written.
        bool saveChangesOrder = true;
        // False: no row is fixed; every row can be modified, deleted and moved.
        bool fixedFirstRow = true;
        // False: the grid has no "N°" column; `centred` then counts from the first header.
        bool ordinalColumn = true;
        // True: a list found empty at opening opens the edit panel for a new row at once.
        bool newWhenEmpty = false;
        QString newTitle = QStringLiteral("Nouveau");
        QString modifyTitle = QStringLiteral("Modifier");
        // The box (its index among Build's `boxes`) that takes the caret when a row is opened
        // for modification.
        int modifyFocus = 0;
        Note incomplete{QStringLiteral("Saisie incomplète")};
        Note notFound;  // the row to modify is gone
        Note saved;
        // "Supprimer" on the fixed first row, and on a row the table still needs.
        Note fixedRow{QStringLiteral("Suppression non autorisée")};
        Note inUse{QStringLiteral("Suppression non autorisée")};
        Note missing{QStringLiteral("Enregistrement introuvable")};  // the row to delete is gone
        Note deleted{QStringLiteral("Ligne supprimée avec succès"), Messages::Icon::Information,
                     kTitleInformation};
        // The question before a deletion; with `questionOrdinal` the row's ordinal follows it
        // as numbers are written into texts, after a blank.
        Note question{QStringLiteral("Confirmer supression de la ligne N° "), Messages::Icon::Question,
                      kTitleConfirmation};
        bool questionOrdinal = true;
    };

protected:
    OrderedListScreen(Messages& messages, const QString& name, const Setup& setup, QWidget* parent);

    // Lays out the screen around the edit panel's fields; `boxes` are the panel's boxes in the
    // order Enter walks them, Enter in the last one saving. Subclasses call it, then Fill(),
    // from their constructor.
    void Build(QLayout* fields, const QList<QWidget*>& boxes);
    // Reads the list afresh and empties the boxes; the first row becomes current.
    void Fill();

    int CurrentRow() const;
    // The last cell of a row: the name.
    QString RowText(int row) const;
    // "Image1_0" to "Image1_3", and the panel's confirm (0) and cancel (1) pictures.
    PictureButton* Command(int index) const { return commands_[index]; }
    PictureButton* PanelButton(int index) const { return panelButtons_[index]; }

    // The table behind the list. Database failures are thrown as StoreError and shown.
    virtual QList<Row> ReadRows() = 0;
    // Puts the row's texts into the boxes; false when no row has that number.
    virtual bool LoadBoxes(int num) = 0;
    virtual void ClearBoxes() = 0;
    // Fills the boxes a new row starts with, after ClearBoxes (nothing by default).
    virtual void PrepareNewBoxes();
    // True when the boxes hold what a save needs.
    virtual bool BoxesComplete() const = 0;
    // Checks the boxes further once they are complete (a date that does not exist...): tells
    // the user and returns false to keep the panel open with nothing written. True by default.
    virtual bool BoxesAcceptable();
    // The row's cells as the boxes give them, trimmed.
    virtual QStringList BoxCells() const = 0;
    // Writes the boxes as a new row placed last; returns its number.
    virtual int AddFromBoxes() = 0;
    // Writes the boxes into a row; false when no row has that number. On a server, a row
    // another desk saved since LoadBoxes read it is refused with StoreError (Reason::Changed):
    // the panel closes and the list shows the row as stored.
    virtual bool UpdateFromBoxes(int num) = 0;
    // True when other tables still refer to the row.
    virtual bool InUse(int num);
    virtual Removal Remove(int num) = 0;
    // Writes Ordre following the numbers' order (1..n, or as the table counts).
    virtual void WriteOrder(const QList<int>& nums) = 0;
    // A click on a row (before "Modifier" on a double-click).
    virtual void RowClicked(int row);

    void showEvent(QShowEvent* event) override;
    // Escape and the close box: leave the edit panel, or leave the screen as "Quitter" does.
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class EditMode { New, Modify };

    void BuildCommands(QWidget* parent);
    void BuildEditPanel(QWidget* over, QLayout* fields);
    void LayOut(QWidget* listArea);
    void AddKeys();
    void Inform(const Note& note);
    void OpenEdit(EditMode mode);
    void CloseEdit();
    void SetListUsable(bool usable);
    void FocusBox(int index);
    void ShowSaved(int num);
    // Shows row `num` as the table now holds it, leaving the other rows and their moves.
    void ShowStoredRow(int num);
    void ShowRemoved(int row, Removal removal);

    Messages& messages_;
    Setup setup_;
    std::unique_ptr<OrderedListView> view_;
    OverlayPanel* editPanel_ = nullptr;
    QLabel* editTitle_ = nullptr;
    QList<QWidget*> boxes_;
    PictureButton* commands_[4] = {};
    PictureButton* panelButtons_[2] = {};
    EditMode mode_ = EditMode::New;
    int editNum_ = 0;  // the row being modified
    bool orderChanged_ = false;
};

}  // namespace orvane
