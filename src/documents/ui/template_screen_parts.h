#pragma once

#include <QFrame>
#include <QList>
#include <QString>
#include <algorithm>
#include <climits>
#include <functional>

class QLineEdit;

namespace orvane {

class Messages;
class PictureButton;
class RecordGrid;

// The pieces the template screens share: prescriptions, certificates and requests.

// A framed side panel named `objectName`.
QFrame* TemplateSidePanel(const QString& objectName, QWidget* parent);

// Makes a grid just wide enough for its columns (widths in display units).
void FitGridWidth(RecordGrid* grid, const QList<int>& widths);

// Deletes the current template of a list after asking "Confirmer supression de la ligne N° "
// with its ordinal: `remove` deletes the template of a key (false when it is no longer
// there, which is reported), `refill` lists the templates again before the success message.
void DeleteCurrentTemplate(Messages& messages, RecordGrid* grid, const std::function<bool(int key)>& remove,
                           const std::function<void()>& refill);

// Moves the current row of a list one place towards the end (+1) or the start (-1), the
// current row following it, without announcing a change of current row. False, and nothing
// changes, with fewer than two rows or at the end the move goes towards.
bool MoveCurrentRow(RecordGrid* grid, int direction);

// Calls `show` with the row the user chooses in a list: a move of the current row by the
// keyboard or a click, and also a click on the row already current (which shows it again).
// Changes made while the grid's signals are blocked show nothing.
void OnRowChosen(RecordGrid* grid, const std::function<void(int)>& show);

// A list read again from its table keeps the places of moves not yet written: the entries
// take the order of their keys in `shown`; those not shown go last, in the order read.
template <typename Entry, typename KeyOf>
void KeepShownOrder(QList<Entry>& list, const QList<int>& shown, KeyOf keyOf) {
    const auto place = [&](const Entry& entry) {
        const qsizetype at = shown.indexOf(keyOf(entry));
        return at < 0 ? LLONG_MAX : at;
    };
    std::stable_sort(list.begin(), list.end(),
                     [&](const Entry& a, const Entry& b) { return place(a) < place(b); });
}

// The frame that names the template shown: "Dénomination" ("Text1_0") and, when asked,
// "Observation" ("Text1_1"), normally unavailable; "Modifier" ("Image1_1") starts their
// correction, during which "Valider" ("Image3_0") and "Annuler" ("Image3_1") stand in its
// place. Enter in the name goes to the observation; Enter in the last box saves.
class TemplateNameFrame : public QFrame {
    Q_OBJECT

public:
    TemplateNameFrame(bool withObservation, QWidget* parent);

    QLineEdit* Name() const { return name_; }
    QLineEdit* Observation() const { return obs_; }  // null without an observation
    PictureButton* EditButton() const { return edit_; }
    PictureButton* SaveButton() const { return save_; }
    PictureButton* CancelButton() const { return cancel_; }

    // The boxes take input and "Valider"/"Annuler" replace "Modifier" while `on`.
    void SetCorrecting(bool on);
    // Shows a stored name and observation whole.
    void ShowNames(const QString& name, const QString& obs);
    void Clear();

signals:
    void editClicked();
    void saveClicked();
    void cancelClicked();

private:
    QLineEdit* name_ = nullptr;
    QLineEdit* obs_ = nullptr;
    PictureButton* edit_ = nullptr;
    PictureButton* save_ = nullptr;
    PictureButton* cancel_ = nullptr;
};

}  // namespace orvane
