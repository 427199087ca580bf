/*
 * Shows a patient's dated measurements in a six-column grid, with five editable caption boxes over
 * the grid, the New, Edit and Delete pictures, and an overlay panel for typing one memo. ListMemos
 * closes any open panel, reads the memos through MemoStore into memos_ and fills the grid.
 * ShowPanel fills the panel from the header captions and, when changing a memo, from the grid's
 * current row. AcceptPanel copies the panel's captions back, saves, then lists again. The chart is
 * created on its first toggle, and RefreshChart feeds it memos_ and the captions, but only while
 * it is shown.
 */
#include "medfile/ui/memo_tab.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "common/guarded_action.h"
#include "common/input_helpers.h"
#include "common/ui/date_box.h"
#include "common/ui/form_builder.h"
#include "common/ui/overlay_panel.h"
#include "common/ui/picture_button.h"
#include "common/ui/record_grid.h"
#include "common/ui/stock_icons.h"
#include "medfile/memo_store.h"
#include "medfile/ui/measurement_chart.h"
#include "shell/session.h"

// The memo tab's own pictures, compiled into the static library.
static void InitMedfilePictures() { Q_INIT_RESOURCE(medfile_pictures); }

namespace orvane {
namespace {

// ToggleChart swaps these two tooltips so the tooltip always names what the next click does.
const QString kShowChartTip = QStringLiteral("Afficher la courbe des mesures");
const QString kHideChartTip = QStringLiteral("Masquer la courbe des mesures");

// The length passed to MakeBox for every caption and value box.
constexpr int kCaptionLength = 10;
// Widths in grid units. UnitsToPixels converts them both for the grid's columns and for the header
// widgets, so each caption box lines up over its column.
constexpr int kDateWidth = 1200;  // display units
constexpr int kValueWidth = 820;  // display units

// Return and keypad Enter are treated as the same key.
bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// Compares pointers only, and returns -1 when `box` is none of the boxes, including a null one.
template <size_t N>
int IndexOf(const std::array<QLineEdit*, N>& boxes, const QObject* box) {
    for (size_t i = 0; i < N; ++i)
        if (boxes[i] == box) return static_cast<int>(i);
    return -1;
}

}  // namespace

MemoTab::MemoTab(Session& session, QWidget* overlayHost, QWidget* parent)
    : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("MemoTab"));

    // The grid is made first because the header's margin and widths are taken from its frame and
    // units.
    grid_ = new RecordGrid(this);
    grid_->setObjectName(QStringLiteral("MemoGrid"));
    // The caption boxes above the grid stand for its column headers.
    grid_->SetColumns({QStringLiteral("Date"), {}, {}, {}, {}, {}},
                      {kDateWidth, kValueWidth, kValueWidth, kValueWidth, kValueWidth, kValueWidth}, false);
    grid_->SetCentred({0, 1, 2, 3, 4, 5});
    grid_->horizontalHeader()->hide();

    auto* header = new QHBoxLayout;
    header->setSpacing(0);
    // The left margin equals the grid's frame, so the date label starts over the first column's
    // cells and not over the frame.
    header->setContentsMargins(grid_->frameWidth(), 0, 0, 0);
    auto* dateLabel = new QLabel(QStringLiteral("Date"), this);
    dateLabel->setAlignment(Qt::AlignCenter);
    dateLabel->setFixedWidth(grid_->UnitsToPixels(kDateWidth));
    header->addWidget(dateLabel);
    // Box k heads grid column k+1. eventFilter moves between these boxes with Left and Right.
    for (int k = 0; k < 5; ++k) {
        QLineEdit* box = MakeBox(QStringLiteral("MemoCaption_%1").arg(k), kCaptionLength, this);
        box->setAlignment(Qt::AlignCenter);
        box->setAccessibleName(QStringLiteral("Titre de la colonne %1").arg(k + 1));
        box->setFixedWidth(grid_->UnitsToPixels(kValueWidth));
        box->installEventFilter(this);
        captions_[static_cast<size_t>(k)] = box;
        header->addWidget(box);
    }
    header->addStretch(1);

    // The order is relied on below: index 0 runs NewMemo, 1 runs EditMemo and 2 runs DeleteMemo.
    actions_ = {
        MakePictureButton(QStringLiteral("MemoNew"), QStringLiteral("plus"), QStringLiteral("Nouveau"), this),
        MakePictureButton(QStringLiteral("MemoEdit"), QStringLiteral("pencil"), QStringLiteral("Modifier"),
                          this),
        MakePictureButton(QStringLiteral("MemoDelete"), QStringLiteral("trash"), QStringLiteral("Supprimer"),
                          this)};
    for (PictureButton* button : actions_) {
        // A hidden picture keeps its place, so that the captions do not move.
        QSizePolicy policy = button->PictureLabel()->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        button->PictureLabel()->setSizePolicy(policy);
    }
    connect(actions_[0], &PictureButton::clicked, this, &MemoTab::NewMemo);
    connect(actions_[1], &PictureButton::clicked, this, &MemoTab::EditMemo);
    connect(actions_[2], &PictureButton::clicked, this, &MemoTab::DeleteMemo);
    // A double-click goes through EditMemo, so the same checks apply as for the picture.
    connect(grid_, &RecordGrid::rowDoubleClicked, this, [this] { EditMemo(); });

    // Viewing the chart changes nothing, so it stays available on the read-only file.
    InitMedfilePictures();
    chartButton_ =
        new PictureButton(SharedIcon(QStringLiteral(":/medfile/chart.svg")), QStringLiteral("Courbe"), this);
    chartButton_->setObjectName(QStringLiteral("MemoChart"));
    chartButton_->setToolTip(kShowChartTip);
    connect(chartButton_, &PictureButton::clicked, this, &MemoTab::ToggleChart);
    // The chart labels its series with Captions(), so each edit of a caption redraws it while it
    // is shown.
    for (QLineEdit* caption : captions_)
        connect(caption, &QLineEdit::textChanged, this, &MemoTab::RefreshChart);

    auto* memoColumn = new QVBoxLayout;
    memoColumn->addLayout(header);
    memoColumn->addWidget(grid_, 1);
    // The grid keeps room for its six columns when the chart takes the rest of the width.
    grid_->setMinimumWidth(grid_->UnitsToPixels(kDateWidth) + 5 * grid_->UnitsToPixels(kValueWidth) +
                           2 * grid_->frameWidth() + grid_->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    body_ = new QHBoxLayout;
    body_->addLayout(memoColumn);
    QList<PictureButton*> buttons(actions_.begin(), actions_.end());
    buttons.append(chartButton_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body_, 1);
    layout->addLayout(ButtonRow(buttons));

    // The panel is built before the defaults are set. The defaults stand until a caller sets the
    // patient's own captions.
    BuildPanel(overlayHost);
    SetCaptions(DefaultCaptions());
}

MemoTab::~MemoTab() {
    // The panel lives in the host's parent, which may outlive the tab.
    delete panel_.data();
}

QStringList MemoTab::DefaultCaptions() {
    return {QStringLiteral("Poids"), QStringLiteral("T.A"), QStringLiteral("-"), QStringLiteral("-"),
            QStringLiteral("-")};
}

void MemoTab::BuildPanel(QWidget* overlayHost) {
    // Without a host, the panel covers the tab itself.
    panel_ = new OverlayPanel(overlayHost ? overlayHost : this);
    panel_->setObjectName(QStringLiteral("MemoPanel"));
    panel_->SetFillCovered(false);

    panelTitle_ = new QLabel(panel_);
    panelTitle_->setObjectName(QStringLiteral("MemoPanelTitle"));
    panelTitle_->setAlignment(Qt::AlignCenter);

    date_ = new DateBox(*session_.messages, panel_);
    date_->setObjectName(QStringLiteral("MemoDate"));
    date_->SetKeepFocusOnRefusal(true);
    date_->installEventFilter(this);

    // Row k pairs a copy of caption k with its value, which ShowPanel fills from grid column k+1.
    auto* rows = new QGridLayout;
    for (int k = 0; k < 5; ++k) {
        QLineEdit* caption = MakeBox(QStringLiteral("MemoPanelCaption_%1").arg(k), kCaptionLength, panel_);
        QLineEdit* value = MakeBox(QStringLiteral("MemoValue_%1").arg(k), kCaptionLength, panel_);
        caption->installEventFilter(this);
        value->installEventFilter(this);
        panelCaptions_[static_cast<size_t>(k)] = caption;
        values_[static_cast<size_t>(k)] = value;
        rows->addWidget(caption, k, 0);
        rows->addWidget(value, k, 1);
    }

    PictureButton* ok = MakePictureButton(QStringLiteral("MemoOk"), QStringLiteral("validate"), {}, panel_);
    PictureButton* cancel =
        MakePictureButton(QStringLiteral("MemoCancel"), QStringLiteral("cancel"), {}, panel_);
    ok->setToolTip(QStringLiteral("Valider"));
    cancel->setToolTip(QStringLiteral("Annuler"));
    connect(ok, &PictureButton::clicked, this, &MemoTab::AcceptPanel);
    connect(cancel, &PictureButton::clicked, this, &MemoTab::CancelPanel);

    auto* layout = new QVBoxLayout(panel_);
    layout->addWidget(panelTitle_);
    layout->addLayout(CaptionRow(QStringLiteral("Date"), date_));
    layout->addLayout(rows);
    layout->addLayout(ButtonRow({ok, cancel}));
}

// A two-entry list fills boxes 0 and 1 and empties boxes 2 to 4. Entries past the fifth are
// ignored.
void MemoTab::SetCaptions(const QStringList& five) {
    for (int k = 0; k < 5; ++k)
        captions_[static_cast<size_t>(k)]->setText(k < five.size() ? five.at(k) : QString());
}

// Always five entries, in box order, untrimmed.
QStringList MemoTab::Captions() const {
    QStringList texts;
    for (const QLineEdit* box : captions_) texts.append(box->text());
    return texts;
}

void MemoTab::ListMemos(int patientNum) {
    // A panel left open belongs to the patient shown before.
    if (PanelShown()) panel_->hide();
    // The number is stored before any early return, so the actions see the new patient even when
    // nothing is listed.
    patientNum_ = patientNum;
    grid_->Clear();
    memos_.clear();
    // The chart is redrawn once, from what the grid shows: an empty pass in between would
    // lose the columns chosen.
    if (patientNum_ == 0 || !session_.PracticeDB) {
        RefreshChart();
        return;
    }

    QList<Memo> memos;
    // A read that fails leaves memos_ empty. The chart is redrawn with nothing and the grid stays
    // cleared.
    if (!GuardedAction(*session_.messages,
                       [&] { memos = MemoStore(*session_.PracticeDB).List(patientNum_); })) {
        RefreshChart();
        return;
    }
    // memos_ is set before RefreshChart because the chart reads memos_, not the grid.
    memos_ = memos;
    RefreshChart();
    QList<QStringList> rows;
    QList<int> nums;
    // Each row is the date followed by the memo's values. nums keeps each memo's number at its
    // row's index, so RecordNum(row) gives back the memo's num.
    for (const Memo& memo : memos) {
        QStringList cells{memo.date};
        for (const QString& value : memo.values) cells.append(value);
        rows.append(cells);
        nums.append(memo.num);
    }
    grid_->SetRows(rows, nums);
    // The first row is made current so that Edit and Delete have a target at once.
    if (!rows.isEmpty()) grid_->SetCurrentRow(0);
}

void MemoTab::SetActionsVisible(bool visible) {
    actionsVisible_ = visible;
    // Only the pictures are hidden. actionsVisible_ is what makes NewMemo, EditMemo and DeleteMemo
    // return early.
    for (PictureButton* button : actions_) button->PictureLabel()->setVisible(visible);
}

// panel_ is a QPointer, so it reads as null once the panel has been deleted with its parent.
bool MemoTab::PanelShown() const { return panel_ && panel_->isVisible(); }

bool MemoTab::ChartShown() const { return chart_ && !chart_->isHidden(); }

void MemoTab::ToggleChart() {
    // Made on first use: most files are opened without looking at the chart.
    if (!chart_) {
        chart_ = new MeasurementChart(this);
        chart_->hide();
        // The chart is added after the grid's column, so it sits to its right and takes the spare
        // width with stretch 1.
        body_->addWidget(chart_, 1);
    }
    // The state is read before setVisible and flipped. On the first toggle the new chart is
    // hidden, so the chart shows.
    const bool show = !ChartShown();
    chart_->setVisible(show);
    chartButton_->setToolTip(show ? kHideChartTip : kShowChartTip);
    // Called after setVisible because RefreshChart returns early while the chart is hidden.
    RefreshChart();
}

void MemoTab::SetPatientName(const QString& name) {
    // simplified() trims the ends and collapses inner runs of whitespace to single spaces.
    patientName_ = name.simplified();
    RefreshChart();
}

void MemoTab::RefreshChart() {
    // A hidden chart is brought up to date when it is shown.
    if (!ChartShown()) return;
    QStringList letterhead;
    // Up to three letterhead lines, skipping practice identity texts that are blank after
    // trimming.
    for (int k = 0; k < 3; ++k) {
        const QString line = session_.PracticeIdentityTexts[static_cast<size_t>(k)].trimmed();
        if (!line.isEmpty()) letterhead.append(line);
    }
    QStringList title{QStringLiteral("Courbe des mesures")};
    // The name is added only while a patient is listed, so a cleared tab prints the bare title.
    if (patientNum_ != 0 && !patientName_.isEmpty()) title.append(patientName_);
    chart_->SetPrintHeading(letterhead, title);
    chart_->SetMemos(memos_, Captions());
}

// True only when the grid lists at least one record and a row is current.
bool MemoTab::HasMemos() const { return !grid_->RecordNums().isEmpty() && grid_->CurrentRow() >= 0; }

void MemoTab::NewMemo() {
    // Refused on the read-only file, with no patient listed, or while the panel is already open.
    if (!actionsVisible_ || patientNum_ == 0 || PanelShown()) return;
    ShowPanel(PanelMode::New);
}

void MemoTab::EditMemo() {
    if (!actionsVisible_ || patientNum_ == 0 || !HasMemos() || PanelShown()) return;
    ShowPanel(PanelMode::Modify);
}

void MemoTab::ShowPanel(PanelMode mode) {
    if (!panel_) return;
    mode_ = mode;
    // Today's date in the dd/MM/yyyy form. A changed memo overwrites it with the row's date below.
    date_->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    for (size_t k = 0; k < 5; ++k) {
        // The panel edits copies of the header captions. AcceptPanel writes them back.
        panelCaptions_[k]->setText(captions_[k]->text());
        values_[k]->clear();
    }
    if (mode == PanelMode::Modify) {
        const int row = grid_->CurrentRow();
        editingNum_ = grid_->RecordNum(row);
        // Cleared first, so a num missing from memos_ leaves an empty stamp.
        editingStamp_.clear();
        for (const Memo& memo : memos_)
            if (memo.num == editingNum_) editingStamp_ = memo.stamp;
        date_->setText(grid_->CellText(row, 0));
        // Grid columns 1 to 5 map to values_[0] to values_[4].
        for (int k = 1; k <= 5; ++k) values_[static_cast<size_t>(k - 1)]->setText(grid_->CellText(row, k));
        panelTitle_->setText(QStringLiteral("Modifier ce mémo"));
    } else {
        editingNum_ = 0;
        editingStamp_.clear();
        panelTitle_->setText(QStringLiteral("Nouveau mémo"));
    }
    panel_->show();
    // Typing starts in the date box, which is first in the panel's keyboard order.
    date_->setFocus(Qt::OtherFocusReason);
}

void MemoTab::AcceptPanel() {
    if (!PanelShown()) return;
    // A full-length but impossible date (31/02) is emptied here, as leaving the box would:
    // it must not reach the table as an empty date over a stored one.
    date_->CheckDate();
    // Ten characters is the full dd/MM/yyyy length. Anything shorter is refused and the panel
    // stays open.
    if (date_->text().trimmed().size() != 10) {
        session_.messages->Inform(QStringLiteral("Date incorrecte"), Messages::Icon::None, kTitleOrvane);
        date_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The header takes the panel's captions before the save, so they stay changed even when the
    // save fails.
    for (size_t k = 0; k < 5; ++k) captions_[k]->setText(panelCaptions_[k]->text());

    MemoEntry entry;
    entry.date = date_->text();
    for (size_t k = 0; k < 5; ++k) entry.values[k] = values_[k]->text();
    // A new memo is added under the listed patient. A changed one is updated by its num together
    // with the stamp taken when it was listed.
    const SaveOutcome outcome = GuardedSave(*session_.messages, [&] {
        MemoStore store(*session_.PracticeDB);
        if (mode_ == PanelMode::New)
            store.Add(patientNum_, entry);
        else
            store.Update(editingNum_, entry, editingStamp_);
    });
    // On a database error the panel stays, with what was typed; a memo another desk saved since
    // it was listed is shown again as stored (ListMemos closes the panel).
    if (outcome == SaveOutcome::Failed) return;
    // Any other outcome closes the panel and lists again, which also redraws a shown chart.
    panel_->hide();
    ListMemos(patientNum_);
}

void MemoTab::CancelPanel() {
    if (PanelShown()) panel_->hide();
}

void MemoTab::DeleteMemo() {
    if (!actionsVisible_ || patientNum_ == 0 || !HasMemos() || PanelShown()) return;
    const int row = grid_->CurrentRow();
    const int num = grid_->RecordNum(row);
    Messages& messages = *session_.messages;
    // The row is shown counted from 1. Declining leaves everything as it is.
    if (!messages.Ask(QStringLiteral("Confirmer suppression de la ligne N° %1").arg(row + 1),
                      kTitleConfirmation, Messages::Icon::Question))
        return;
    bool found = false;
    // found reports whether the store removed a row. A database error skips both messages.
    if (GuardedAction(messages, [&] { found = MemoStore(*session_.PracticeDB).Delete(patientNum_, num); })) {
        if (found)
            messages.Inform(QStringLiteral("Suppression effectuée avec succès"), Messages::Icon::Error,
                            kTitleInformation);
        else
            messages.Inform(QStringLiteral("Enregistrement introuvable"), Messages::Icon::Error,
                            kTitleAttention);
    }
    // The list is reloaded after every answer from the store, including an error, so the grid
    // matches the table.
    ListMemos(patientNum_);
}

// Moves between neighbouring header captions only. For example, Right on box 4 or Left on box 0
// gives null, and the key stays with the box.
QWidget* MemoTab::HeaderTarget(QObject* box, int key) const {
    const int k = IndexOf(captions_, box);
    if (k < 0) return nullptr;
    if (key == Qt::Key_Right && k < 4) return captions_[static_cast<size_t>(k + 1)];
    if (key == Qt::Key_Left && k > 0) return captions_[static_cast<size_t>(k - 1)];
    return nullptr;
}

QWidget* MemoTab::PanelTarget(QObject* box, int key) const {
    // Down and Enter both move down the panel.
    const bool down = key == Qt::Key_Down || IsEnter(key);
    // From the date, only down is handled, to the first value.
    if (box == date_) return down ? values_[0] : nullptr;
    // On caption k, down goes to the next caption, Up to the previous one, and Right to the value
    // in the same row.
    if (const int k = IndexOf(panelCaptions_, box); k >= 0) {
        if (down) return k < 4 ? panelCaptions_[static_cast<size_t>(k + 1)] : nullptr;
        if (key == Qt::Key_Up) return k > 0 ? panelCaptions_[static_cast<size_t>(k - 1)] : nullptr;
        if (key == Qt::Key_Right) return values_[static_cast<size_t>(k)];
        return nullptr;
    }
    // On value k, down goes to the next value, Up from the first value goes back to the date, and
    // Left goes to the caption in the same row.
    if (const int k = IndexOf(values_, box); k >= 0) {
        if (down) return k < 4 ? values_[static_cast<size_t>(k + 1)] : nullptr;
        if (key == Qt::Key_Up)
            return k > 0 ? static_cast<QWidget*>(values_[static_cast<size_t>(k - 1)]) : date_;
        if (key == Qt::Key_Left) return panelCaptions_[static_cast<size_t>(k)];
        return nullptr;
    }
    return nullptr;
}

bool MemoTab::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    // Widgets that are not line edits fall through to the default filter.
    if (!box) return QWidget::eventFilter(watched, event);

    if (event->type() == QEvent::FocusIn) {
        // Entering a box selects its text (after Qt has placed the caret); boxes hold at most
        // 10 characters.
        QTimer::singleShot(0, box, &QLineEdit::selectAll);
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    // Any modifier other than the keypad one lets the key through, so Shift or Ctrl combinations
    // keep their usual meaning in the box.
    if ((keyEvent->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    const int key = keyEvent->key();

    if (IndexOf(captions_, box) >= 0) {
        QWidget* target = HeaderTarget(box, key);
        // Keys with no target, typed characters among them, are left to the box.
        if (!target) return false;
        target->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // A half-typed date refuses Enter (with a beep) and keeps the focus.
    if (box == date_ && IsEnter(key) && date_->FilterKey(kKeyEnter) == 0) return true;
    QWidget* target = PanelTarget(box, key);
    // Keys with no target still reach the box, except Enter, which is consumed below.
    if (target) target->setFocus(Qt::OtherFocusReason);
    // Enter never reaches the medical file's window from the panel.
    return target || IsEnter(key);
}

}  // namespace orvane
