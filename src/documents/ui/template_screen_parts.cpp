/*
 * Helpers shared by the template maintenance screens: a row-choice hook for grids, side-panel
 * frames, fitting a grid's width, deleting the current row after confirmation, swapping rows for
 * moves, and the name and observation frame with its Modifier, Valider and Annuler pictures. The
 * only state kept is PressWatcher's row at press; the helpers report back by return values,
 * callbacks and the frame's signals.
 */
#include "documents/ui/template_screen_parts.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <utility>

#include "common/guarded_action.h"
#include "common/messages.h"
#include "common/ui/form_builder.h"
#include "common/ui/picture_button.h"
#include "common/ui/record_grid.h"

namespace orvane {
namespace {

constexpr int kNameLength = 40;
constexpr int kBoxWidth = 260;

// Remembers the current row when the mouse is pressed on a list, so that the click that
// follows can tell a new choice (already shown on the change of row) from the row current
// before.
class PressWatcher : public QObject {
public:
    // Parented to the grid, so it goes with it; the filter sits on the viewport because mouse
    // presses arrive there.
    explicit PressWatcher(RecordGrid* grid) : QObject(grid), grid_(grid), viewport_(grid->viewport()) {
        viewport_->installEventFilter(this);
    }
    // Hands out the row once and resets it to -1, so a click cannot use a stale press.
    int TakeRowAtPress() { return std::exchange(rowAtPress_, -1); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The viewport is compared by the pointer kept: it still sends events while the
        // grid is torn down.
        if (watched == viewport_ && event->type() == QEvent::MouseButtonPress)
            rowAtPress_ = grid_->CurrentRow();
        return QObject::eventFilter(watched, event);
    }

private:
    RecordGrid* grid_;
    QObject* viewport_;
    int rowAtPress_ = -1;
};

}  // namespace

// A change of row calls show at once; a click calls it only when the clicked row was already
// current at press. With row 2 current, a click on row 5 records 2 and shows 5 through
// currentRowChanged, then does nothing more because 5 differs from 2; a click on row 2 matches and
// shows it again. Both connections use the watcher as context, so they end with it.
void OnRowChosen(RecordGrid* grid, const std::function<void(int)>& show) {
    auto* watcher = new PressWatcher(grid);
    QObject::connect(grid, &RecordGrid::currentRowChanged, watcher, show);
    QObject::connect(grid, &RecordGrid::rowClicked, watcher, [watcher, show](int row) {
        if (row == watcher->TakeRowAtPress()) show(row);
    });
}

QFrame* TemplateSidePanel(const QString& objectName, QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(objectName);
    frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}

void FitGridWidth(RecordGrid* grid, const QList<int>& widths) {
    // With a frame width of 1, the count starts at 22, then the pixel width of each column's units
    // is added.
    int pixels = 2 * grid->frameWidth() + 20;  // room for the vertical scroll bar
    for (int units : widths) pixels += grid->UnitsToPixels(units);
    grid->setMinimumWidth(pixels);
}

void DeleteCurrentTemplate(Messages& messages, RecordGrid* grid, const std::function<bool(int key)>& remove,
                           const std::function<void()>& refill) {
    const int row = grid->CurrentRow();
    // With no current row, nothing is asked or removed.
    if (row < 0) return;
    // The ordinal keeps the blank the number takes when written as text.
    if (!messages.Ask(
            QStringLiteral("Confirmer supression de la ligne N° ") + QStringLiteral(" %1").arg(row + 1),
            kTitleConfirmation, Messages::Icon::Question))
        return;
    const int key = grid->RecordNum(row);
    bool found = false;
    // A failed removal ends here with no refill and no message of its own.
    if (!GuardedAction(messages, [&] { found = remove(key); })) return;
    if (!found) {
        messages.Inform(QStringLiteral("Enregistrement introuvable"), Messages::Icon::Error, kTitleAttention);
        return;
    }
    // The list is read again before the success message, so the row is already gone when the
    // message shows.
    refill();
    messages.Inform(QStringLiteral("Ligne supprimée avec succès"), Messages::Icon::Information,
                    kTitleInformation);
}

bool MoveCurrentRow(RecordGrid* grid, int direction) {
    const int row = grid->CurrentRow();
    const int target = row + direction;
    // Row 0 with -1 gives target -1, and the last row with +1 gives RowCount, so both are refused
    // and the grid is left untouched.
    if (grid->RowCount() < 2 || row < 0 || target < 0 || target >= grid->RowCount()) return false;
    // The screen shows the moved template itself once it stands in its new place.
    const QSignalBlocker quiet(grid);
    grid->SwapRows(row, target);
    return true;
}

TemplateNameFrame::TemplateNameFrame(bool withObservation, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Frame_Denom"));
    setFrameShape(QFrame::StyledPanel);
    name_ = MakeBox(QStringLiteral("Text1_0"), kNameLength, this, kBoxWidth);
    auto* boxes = new QVBoxLayout;
    boxes->addLayout(CaptionRow(QStringLiteral("Dénomination"), name_, 100));
    // Without an observation, obs_ stays null, which SetCorrecting, ShowNames and Clear check.
    // With one, Return in the name moves to the observation, and Return there saves.
    if (withObservation) {
        obs_ = MakeBox(QStringLiteral("Text1_1"), kNameLength, this, kBoxWidth);
        boxes->addLayout(CaptionRow(QStringLiteral("Observation"), obs_, 100));
        connect(name_, &QLineEdit::returnPressed, obs_, [this] { obs_->setFocus(); });
        connect(obs_, &QLineEdit::returnPressed, this, &TemplateNameFrame::saveClicked);
    } else {
        connect(name_, &QLineEdit::returnPressed, this, &TemplateNameFrame::saveClicked);
    }
    edit_ = MakePictureButton(QStringLiteral("Image1_1"), QStringLiteral("pencil"),
                              QStringLiteral("Modifier"), this);
    save_ = MakePictureButton(QStringLiteral("Image3_0"), QStringLiteral("validate"),
                              QStringLiteral("Valider"), this);
    cancel_ = MakePictureButton(QStringLiteral("Image3_1"), QStringLiteral("cancel"),
                                QStringLiteral("Annuler"), this);
    connect(edit_, &PictureButton::clicked, this, &TemplateNameFrame::editClicked);
    connect(save_, &PictureButton::clicked, this, &TemplateNameFrame::saveClicked);
    connect(cancel_, &PictureButton::clicked, this, &TemplateNameFrame::cancelClicked);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(boxes, 1);
    auto* commands = new QWidget(this);
    auto* commandsLayout = new QHBoxLayout(commands);
    commandsLayout->setContentsMargins(0, 0, 0, 0);
    commandsLayout->addWidget(edit_);
    commandsLayout->addWidget(save_);
    commandsLayout->addWidget(cancel_);
    // The frame keeps its width whichever commands it shows.
    commands->setMinimumWidth(save_->sizeHint().width() + cancel_->sizeHint().width() +
                              commandsLayout->spacing());
    layout->addWidget(commands);
}

// The boxes can be typed in only during a correction, and the pictures swap between Modifier and
// the Valider and Annuler pair.
void TemplateNameFrame::SetCorrecting(bool on) {
    name_->setEnabled(on);
    if (obs_) obs_->setEnabled(on);
    save_->setVisible(on);
    cancel_->setVisible(on);
    edit_->setVisible(!on);
}

void TemplateNameFrame::ShowNames(const QString& name, const QString& obs) {
    ShowStored(name_, name);
    if (obs_) ShowStored(obs_, obs);
}

void TemplateNameFrame::Clear() {
    name_->clear();
    if (obs_) obs_->clear();
}

}  // namespace orvane
