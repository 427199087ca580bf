/*
 * A modal dialog lists the prescription templates in one grid and shows the chosen template's
 * name, observation and drug lines beside it. From there the user can correct the name and
 * observation, correct one line's posology in an overlay panel, delete a template, or move it up
 * or down. Choosing a row calls ShowTemplate, which clears the details and reads the template
 * again, keeping its stamp. Rename and SetPosologies receive that stamp; a ChangedElsewhere
 * outcome rereads the list and shows the template again. Moves only swap grid rows and set moved_,
 * and Quit writes the grid's order through WriteOrder before accepting. The correcting_ flag and
 * the overlay's visibility gate the commands, so only one edit runs at a time.
 */
#include "documents/ui/prescription_templates_screen.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "common/guarded_action.h"
#include "common/messages.h"
#include "common/ui/form_builder.h"
#include "common/ui/overlay_panel.h"
#include "common/ui/picture_button.h"
#include "common/ui/record_grid.h"
#include "common/ui/screen_style.h"
#include "documents/prescription_template_store.h"
#include "documents/ui/template_screen_parts.h"
#include "shell/screen_names.h"
#include "shell/session.h"

namespace orvane {
namespace {

constexpr int kTextLength = 40;
// Minimum width of both the drug label and the posology box in the line panel.
constexpr int kBoxWidth = 260;

// Column indexes of the two grids (0 is the ordinal).
constexpr int kNameColumn = 1;
constexpr int kObsColumn = 2;
constexpr int kDrugColumn = 1;
constexpr int kPosologyColumn = 2;

}  // namespace

PrescriptionTemplatesScreen::PrescriptionTemplatesScreen(Session& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(screens::kPrescriptionTemplates);
    setWindowTitle(QStringLiteral(" "));
    // No close box: the screen is left by "Quitter", which writes the order.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    // Both side panels live in one area, so that the line panel can lie over the two.
    auto* sides = new QWidget(this);
    sides->setObjectName(QStringLiteral("Frame_Cadres"));
    auto* sidesLayout = new QHBoxLayout(sides);
    sidesLayout->setContentsMargins(0, 0, 0, 0);
    sidesLayout->addWidget(BuildTemplatePanel(sides));
    sidesLayout->addWidget(BuildDetailPanel(sides));
    // The line panel is not added to sidesLayout: it is an overlay on the same area, built once
    // both side panels are in it.
    BuildLinePanel(sides);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TitlePanel(QStringLiteral("Modèles d'ordonnances"), this));
    layout->addWidget(sides, 1);

    // These connections need the widgets that the Build calls create, so they come after them.
    connect(delete_, &PictureButton::clicked, this, &PrescriptionTemplatesScreen::DeleteTemplate);
    connect(nameFrame_, &TemplateNameFrame::editClicked, this, &PrescriptionTemplatesScreen::StartCorrection);
    connect(nameFrame_, &TemplateNameFrame::saveClicked, this, &PrescriptionTemplatesScreen::SaveCorrection);
    connect(nameFrame_, &TemplateNameFrame::cancelClicked, this,
            &PrescriptionTemplatesScreen::CancelCorrection);
    connect(editLine_, &PictureButton::clicked, this, &PrescriptionTemplatesScreen::OpenLinePanel);
    connect(quit_, &PictureButton::clicked, this, &PrescriptionTemplatesScreen::Quit);
    // Return in the posology box saves the line, as Valider does.
    connect(posology_, &QLineEdit::returnPressed, this, &PrescriptionTemplatesScreen::SaveLine);

    // The keyboard moves in the grid show the template too; a click shows it again even
    // on the row already current.
    OnRowChosen(templates_, [this](int row) { ShowTemplate(row); });
    // A change of row and a click both copy that line into the overlay's label and box, without
    // opening the panel.
    connect(lines_, &RecordGrid::currentRowChanged, this, &PrescriptionTemplatesScreen::CopyLine);
    connect(lines_, &RecordGrid::rowClicked, this, &PrescriptionTemplatesScreen::CopyLine);
    connect(lines_, &RecordGrid::rowDoubleClicked, this, [this] { OpenLinePanel(); });

    // Starts outside correction: the name boxes are disabled and the name frame shows only
    // Modifier.
    SetCorrecting(false);
    PrepareScreen(this);
    FillTemplates();
}

QWidget* PrescriptionTemplatesScreen::BuildTemplatePanel(QWidget* sides) {
    templatePanel_ = TemplateSidePanel(QStringLiteral("Frame_Modeles"), sides);
    templates_ = new RecordGrid(templatePanel_);
    templates_->setObjectName(QStringLiteral("Grille_Modeles"));
    const QList<int> templateWidths{450, 3160, 1660};
    templates_->SetColumns(
        {QStringLiteral("N°"), QStringLiteral("Dénomination"), QStringLiteral("Observation")},
        templateWidths);
    // The same unit widths size the columns and the grid's minimum width, so all three columns fit
    // without a horizontal scroll.
    FitGridWidth(templates_, templateWidths);
    templates_->setMinimumHeight(300);
    delete_ = MakePictureButton(QStringLiteral("Image1_0"), QStringLiteral("trash"),
                                QStringLiteral("Supprimer"), templatePanel_);
    QHBoxLayout* gridRow =
        ListWithMoveArrows(templates_, templatePanel_, [this](int direction) { Move(direction); });
    auto* templateLayout = new QVBoxLayout(templatePanel_);
    templateLayout->addLayout(gridRow, 1);
    templateLayout->addLayout(ButtonRow({delete_}));
    return templatePanel_;
}

QWidget* PrescriptionTemplatesScreen::BuildDetailPanel(QWidget* sides) {
    auto* detailPanel = TemplateSidePanel(QStringLiteral("Frame_Details"), sides);
    // true gives the frame its observation box; the boxes and the Modifier picture are kept so
    // they can be read and focused directly.
    nameFrame_ = new TemplateNameFrame(true, detailPanel);
    name_ = nameFrame_->Name();
    obs_ = nameFrame_->Observation();
    edit_ = nameFrame_->EditButton();

    lines_ = new RecordGrid(detailPanel);
    lines_->setObjectName(QStringLiteral("Grille_Lignes"));
    lines_->setAccessibleName(QStringLiteral("Lignes du modèle"));
    const QList<int> lineWidths{450, 3260, 2270};
    lines_->SetColumns({QStringLiteral("N°"), QStringLiteral("Médicament"), QStringLiteral("Posologie")},
                       lineWidths);
    FitGridWidth(lines_, lineWidths);
    editLine_ = MakePictureButton(QStringLiteral("Image1_2"), QStringLiteral("pencil"),
                                  QStringLiteral("Posologie"), detailPanel);
    quit_ = MakePictureButton(QStringLiteral("Image1_3"), QStringLiteral("exit"), QStringLiteral("Quitter"),
                              detailPanel);
    auto* detailLayout = new QVBoxLayout(detailPanel);
    detailLayout->addWidget(nameFrame_);
    detailLayout->addWidget(lines_, 1);
    detailLayout->addLayout(ButtonRow({editLine_, quit_}));
    return detailPanel;
}

void PrescriptionTemplatesScreen::BuildLinePanel(QWidget* sides) {
    linePanel_ = new OverlayPanel(sides, this);
    linePanel_->setObjectName(QStringLiteral("Frame_Ligne"));
    linePanel_->SetFillCovered(false);
    QLabel* lineTitle = PanelTitle(QStringLiteral("Modifier"), linePanel_);
    // The drug is shown in a label: only the posology of a line can be corrected here.
    drug_ = new QLabel(linePanel_);
    drug_->setObjectName(QStringLiteral("Label_Medicament"));
    drug_->setMinimumWidth(kBoxWidth);
    drug_->setFrameShape(QFrame::StyledPanel);
    posology_ = MakeBox(QStringLiteral("Text2"), kTextLength, linePanel_, kBoxWidth);
    auto* saveLine = MakePictureButton(QStringLiteral("Image4_0"), QStringLiteral("validate"),
                                       QStringLiteral("Valider"), linePanel_);
    auto* cancelLine = MakePictureButton(QStringLiteral("Image4_1"), QStringLiteral("cancel"),
                                         QStringLiteral("Annuler"), linePanel_);
    connect(saveLine, &PictureButton::clicked, this, &PrescriptionTemplatesScreen::SaveLine);
    connect(cancelLine, &PictureButton::clicked, this, &PrescriptionTemplatesScreen::CancelLine);
    auto* lineLayout = new QVBoxLayout(linePanel_);
    lineLayout->addWidget(lineTitle);
    lineLayout->addLayout(CaptionRow(QStringLiteral("Médicament"), drug_, 90));
    lineLayout->addLayout(CaptionRow(QStringLiteral("Posologie"), posology_, 90));
    lineLayout->addLayout(ButtonRow({saveLine, cancelLine}));
}

bool PrescriptionTemplatesScreen::LinePanelShown() const { return linePanel_->isVisible(); }

// If the read fails, the list stays empty, the grid is emptied and ShowTemplate(-1) leaves the
// details cleared.
void PrescriptionTemplatesScreen::FillTemplates(std::optional<int> show) {
    QList<PrescriptionTemplateStore::Entry> list;
    GuardedAction(*session_.messages, [&] { list = PrescriptionTemplateStore(*session_.PracticeDB).List(); });
    // Moves not yet written keep their places when the list is read again.
    if (moved_)
        KeepShownOrder(list, templates_->RecordNums(),
                       [](const PrescriptionTemplateStore::Entry& entry) { return entry.num; });
    QList<QStringList> rows;
    QList<int> nums;
    for (const PrescriptionTemplateStore::Entry& t : list) {
        rows.append({t.denom, t.obs});
        nums.append(t.num);
    }
    // With keys {12, 7, 30}: show=7 gives indexOf 1, so row 1; show=99 gives -1, which max turns
    // into row 0; no key gives row 0; an empty list gives -1, so no row is current.
    const int current = rows.isEmpty() ? -1 : std::max(0, show ? static_cast<int>(nums.indexOf(*show)) : 0);
    {
        // Blocked so that SetRows and SetCurrentRow do not reach ShowTemplate through OnRowChosen;
        // the template is shown once, just below.
        const QSignalBlocker quiet(templates_);
        templates_->SetRows(rows, nums);
        templates_->SetCurrentRow(current);
    }
    ShowTemplate(current);
}

// shownNum_ and lineCount_ at 0 make StartCorrection and OpenLinePanel do nothing until a template
// is shown again.
void PrescriptionTemplatesScreen::ClearDetails() {
    lines_->Clear();
    name_->clear();
    obs_->clear();
    drug_->clear();
    posology_->clear();
    shownNum_ = 0;
    lineCount_ = 0;
    shownName_.clear();
    shownObs_.clear();
    shownStamp_.clear();
}

void PrescriptionTemplatesScreen::ShowTemplate(int row) {
    // Cleared first, so a bad row, a failed read or a missing template all leave empty details and
    // shownNum_ 0.
    ClearDetails();
    if (row < 0 || row >= templates_->RowCount()) return;
    const int num = templates_->RecordNum(row);
    std::optional<PrescriptionTemplateStore::Detail> detail;
    if (!GuardedAction(*session_.messages,
                       [&] { detail = PrescriptionTemplateStore(*session_.PracticeDB).Find(num); }))
        return;
    if (!detail) {
        session_.messages->Inform(QStringLiteral("Modèle introuvable"), Messages::Icon::None, kTitleOrvane);
        return;
    }
    // The name and observation come from the grid's cells; the store's detail supplies only the
    // lines and the stamp.
    shownName_ = templates_->CellText(row, kNameColumn).trimmed();
    shownObs_ = templates_->CellText(row, kObsColumn).trimmed();
    name_->setText(shownName_);
    obs_->setText(shownObs_);
    shownNum_ = num;
    shownStamp_ = detail->stamp;
    lineCount_ = static_cast<int>(detail->lines.size());
    QList<QStringList> rows;
    for (const PrescriptionTemplateStore::Line& line : detail->lines) rows.append({line.drug, line.posology});
    // The line grid gets no record numbers: a line is known only by its row, which SaveLine relies
    // on.
    lines_->SetRows(rows, {});
    if (lineCount_ > 0) {
        // The first line is selected and copied, so the panel has content as soon as it opens.
        lines_->SetCurrentRow(0);
        CopyLine(0);
    }
}

void PrescriptionTemplatesScreen::CopyLine(int row) {
    if (row < 0 || row >= lines_->RowCount()) return;
    drug_->setText(lines_->CellText(row, kDrugColumn));
    posology_->setText(lines_->CellText(row, kPosologyColumn));
}

// While correcting, the whole template panel (the list, the arrows and Supprimer), the line grid,
// Posologie and Quitter are disabled, so only Valider and Annuler of the name frame act.
void PrescriptionTemplatesScreen::SetCorrecting(bool on) {
    correcting_ = on;
    nameFrame_->SetCorrecting(on);
    editLine_->setEnabled(!on);
    quit_->setEnabled(!on);
    templatePanel_->setEnabled(!on);
    lines_->setEnabled(!on);
}

void PrescriptionTemplatesScreen::StartCorrection() {
    // No correction without a shown template, and none while the line panel is open.
    if (correcting_ || LinePanelShown() || shownNum_ == 0) return;
    SetCorrecting(true);
    name_->setFocus();
    name_->selectAll();
}

void PrescriptionTemplatesScreen::CancelCorrection() {
    if (!correcting_) return;
    SetCorrecting(false);
    templates_->setFocus();
}

void PrescriptionTemplatesScreen::SaveCorrection() {
    if (!correcting_) return;
    const QString name = name_->text().trimmed();
    const QString obs = obs_->text().trimmed();
    // Both boxes are required: an empty one keeps the correction open with the focus on the name.
    if (name.isEmpty() || obs.isEmpty()) {
        session_.messages->Inform(QStringLiteral("Saisie incomplète"), Messages::Icon::Error,
                                  kTitleAttention);
        name_->setFocus();
        return;
    }
    // An unchanged name and observation end the correction without writing anything.
    if (name_->text() == shownName_ && obs_->text() == shownObs_) {
        session_.messages->Inform(QStringLiteral("Aucune modification"), Messages::Icon::None, kTitleOrvane);
        CancelCorrection();
        return;
    }
    bool found = false;
    const SaveOutcome outcome = GuardedSave(*session_.messages, [&] {
        PrescriptionTemplateStore store(*session_.PracticeDB);
        found = store.Rename(shownNum_, name, obs, &shownStamp_);
    });
    if (outcome == SaveOutcome::ChangedElsewhere) {
        // Another desk saved this template since it was shown: it is shown as it now is.
        SetCorrecting(false);
        FillTemplates(shownNum_);
        templates_->setFocus();
        return;
    }
    // On any other failure the correction stays open, so the user can try again or cancel.
    if (outcome != SaveOutcome::Saved) return;
    SetCorrecting(false);
    // found false means no row for shownNum_ was there to rename; the list is read again and the
    // first template is shown.
    if (!found) {
        session_.messages->Inform(QStringLiteral("Modèle introuvable"), Messages::Icon::None, kTitleOrvane);
        FillTemplates();
        return;
    }
    // Only the grid cells are updated, not reread, so the current row and any unwritten moves are
    // kept.
    const int row = templates_->CurrentRow();
    templates_->SetCellText(row, kNameColumn, name);
    templates_->SetCellText(row, kObsColumn, obs);
    // What is stored is now what is shown.
    shownName_ = name;
    shownObs_ = obs;
    name_->setText(name);
    obs_->setText(obs);
    templates_->setFocus();
}

void PrescriptionTemplatesScreen::OpenLinePanel() {
    // The panel needs a template with at least one line, and no correction running.
    if (correcting_ || LinePanelShown() || lineCount_ == 0) return;
    if (lines_->CurrentRow() < 0) lines_->SetCurrentRow(0);
    // Whatever a cancelled correction left in the box is dropped.
    CopyLine(lines_->CurrentRow());
    linePanel_->show();
    posology_->setFocus();
    posology_->selectAll();
}

void PrescriptionTemplatesScreen::CancelLine() {
    if (!LinePanelShown()) return;
    linePanel_->hide();
    lines_->setFocus();
}

void PrescriptionTemplatesScreen::SaveLine() {
    if (!LinePanelShown()) return;
    const QString typed = posology_->text().trimmed();
    if (typed.isEmpty()) {
        session_.messages->Inform(QStringLiteral("Posologie omise"), Messages::Icon::Error, kTitleOrvane);
        posology_->setFocus();
        return;
    }
    const int current = lines_->CurrentRow();
    if (current < 0) return;
    // Every posology of the template is written from the grid, the corrected one included.
    QStringList posologies;
    for (int row = 0; row < lines_->RowCount(); ++row)
        posologies.append(row == current ? typed : lines_->CellText(row, kPosologyColumn).trimmed());
    bool found = false;
    const SaveOutcome outcome = GuardedSave(*session_.messages, [&] {
        PrescriptionTemplateStore store(*session_.PracticeDB);
        found = store.SetPosologies(shownNum_, posologies, &shownStamp_);
    });
    if (outcome == SaveOutcome::ChangedElsewhere) {
        // Another desk saved this template since it was shown: it is shown as it now is.
        linePanel_->hide();
        FillTemplates(shownNum_);
        templates_->setFocus();
        return;
    }
    // On any other failure the panel stays open with what was typed.
    if (outcome != SaveOutcome::Saved) return;
    linePanel_->hide();
    if (!found) {
        session_.messages->Inform(QStringLiteral("Modèle introuvable"), Messages::Icon::None, kTitleOrvane);
        FillTemplates();
        return;
    }
    // Only the cell changes; the grid is not read again.
    lines_->SetCellText(current, kPosologyColumn, typed);
    lines_->setFocus();
}

void PrescriptionTemplatesScreen::DeleteTemplate() {
    if (correcting_ || LinePanelShown()) return;
    // After a removal the list is read again, and it shows the first template.
    DeleteCurrentTemplate(
        *session_.messages, templates_,
        [this](int key) { return PrescriptionTemplateStore(*session_.PracticeDB).Remove(key); },
        [this] { FillTemplates(); });
}

void PrescriptionTemplatesScreen::Move(int direction) {
    if (correcting_ || LinePanelShown()) return;
    // The current row follows the template to its new place.
    if (!MoveCurrentRow(templates_, direction)) {
        session_.messages->Beep();
        return;
    }
    moved_ = true;
    // Needed because MoveCurrentRow blocks the grid's signals during the swap.
    ShowTemplate(templates_->CurrentRow());
}

void PrescriptionTemplatesScreen::Quit() {
    if (correcting_ || LinePanelShown()) return;
    // If WriteOrder fails, the dialog stays open and moved_ stays set, so a later Quit writes the
    // order again.
    if (moved_ && !GuardedAction(*session_.messages, [&] {
            PrescriptionTemplateStore(*session_.PracticeDB).WriteOrder(templates_->RecordNums());
        }))
        return;
    moved_ = false;
    accept();
}

void PrescriptionTemplatesScreen::reject() {
    // Escape first leaves the overlay, then a correction, and only then quits; the window has no
    // close box.
    if (LinePanelShown())
        CancelLine();
    else if (correcting_)
        CancelCorrection();
    else
        Quit();
}

void PrescriptionTemplatesScreen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Each time the dialog is shown, keyboard moves start in the template list.
    templates_->setFocus();
}

}  // namespace orvane
