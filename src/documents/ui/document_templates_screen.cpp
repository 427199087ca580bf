/*
 * Runs the maintenance dialog for the saved document templates of one kind: a reorderable,
 * deletable list on the left, and on the right the chosen template's name frame and editable
 * lines. Choosing a row reads that template's lines together with a stamp of its stored row. The
 * name correction (SaveCorrection) and the line save (SaveLines) pass that stamp, so a save made
 * elsewhere since is refused and the template is shown again as it is now stored. Correction mode,
 * set by SetCorrecting, locks the list and the other commands until it is saved or cancelled.
 * Moves change only the grid until Quit writes the new order.
 */
#include "documents/ui/document_templates_screen.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "common/guarded_action.h"
#include "common/messages.h"
#include "common/ui/focus_chain.h"
#include "common/ui/form_builder.h"
#include "common/ui/picture_button.h"
#include "common/ui/record_grid.h"
#include "common/ui/screen_style.h"
#include "documents/document_template_store.h"
#include "documents/ui/template_screen_parts.h"
#include "shell/screen_names.h"
#include "shell/session.h"

namespace orvane {
namespace {

// Entering a line selects this many characters from its start.
constexpr int kLineSelection = 70;
// Width of each line box, passed to MakeBox.
constexpr int kLineWidth = 460;
// Column indexes of the grid (0 is the ordinal).
constexpr int kNameColumn = 1;
constexpr int kObsColumn = 2;

}  // namespace

// SetCorrecting(false) runs after every panel is built, because it touches widgets of both sides.
// FillTemplates runs last, so the first template shows in the finished screen.
DocumentTemplatesScreen::DocumentTemplatesScreen(Session& session, DocumentKind kind, QWidget* parent)
    : QDialog(parent), session_(session), kind_(kind) {
    setObjectName(Requests() ? screens::kExaminationTemplates : screens::kCertificateTemplates);
    // The window title stays blank. The heading is in the TitlePanel below.
    setWindowTitle(QStringLiteral(" "));
    setModal(true);

    auto* sides = new QWidget(this);
    auto* sidesLayout = new QHBoxLayout(sides);
    sidesLayout->setContentsMargins(0, 0, 0, 0);
    sidesLayout->addWidget(BuildTemplatePanel(sides));
    sidesLayout->addWidget(BuildDetailPanel(sides), 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TitlePanel(Requests() ? QStringLiteral("Modèles d'analyses et examens")
                                            : QStringLiteral("Modèles de certificats médicaux"),
                                 this));
    layout->addWidget(sides, 1);

    ConnectCommands();
    SetCorrecting(false);
    PrepareScreen(this);
    FillTemplates();
}

QWidget* DocumentTemplatesScreen::BuildTemplatePanel(QWidget* parent) {
    QFrame* panel = TemplateSidePanel(QStringLiteral("Frame_Modeles"), parent);
    templatePanel_ = panel;
    templates_ = new RecordGrid(panel);
    templates_->setObjectName(QStringLiteral("Grille_Modeles"));
    QStringList headers{QStringLiteral("N°"), QStringLiteral("Dénomination")};
    QList<int> widths{450, 3160};
    if (Requests()) {
        headers.append(QStringLiteral("Observation"));
        widths.append(1660);
    }
    templates_->SetColumns(headers, widths);
    // The grid is sized to fit its columns, like the template grid of the document editor.
    FitGridWidth(templates_, widths);
    templates_->setMinimumHeight(300);
    delete_ = MakePictureButton(QStringLiteral("Image1_0"), QStringLiteral("trash"),
                                QStringLiteral("Supprimer"), panel);
    auto* layout = new QVBoxLayout(panel);
    // The arrows beside the list call Move with their direction.
    layout->addLayout(ListWithMoveArrows(templates_, panel, [this](int direction) { Move(direction); }), 1);
    layout->addLayout(ButtonRow({delete_}));
    return panel;
}

QWidget* DocumentTemplatesScreen::BuildDetailPanel(QWidget* parent) {
    QFrame* panel = TemplateSidePanel(QStringLiteral("Frame_Details"), parent);
    nameFrame_ = new TemplateNameFrame(Requests(), panel);
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(nameFrame_);
    BuildLines(panel, layout);
    saveLines_ = MakePictureButton(QStringLiteral("Image1_2"), QStringLiteral("validate"),
                                   QStringLiteral("Enregistrer"), panel);
    quit_ = MakePictureButton(QStringLiteral("Image1_3"), QStringLiteral("exit"), QStringLiteral("Quitter"),
                              panel);
    // The commands keep their place while "Enregistrer" is hidden.
    QSizePolicy keepPlace = saveLines_->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    saveLines_->setSizePolicy(keepPlace);
    layout->addStretch(1);
    layout->addLayout(ButtonRow({saveLines_, quit_}));
    return panel;
}

void DocumentTemplatesScreen::BuildLines(QWidget* parent, QVBoxLayout* layout) {
    const int length = Requests() ? 65 : 75;
    for (int i = 0; i < DocumentTemplateStore::kLines; ++i) {
        QLineEdit* line = MakeBox(QStringLiteral("Text_Ligne_%1").arg(i), length, parent, kLineWidth);
        // Accessible names count from 1, while object names count from 0.
        line->setAccessibleName(QStringLiteral("Ligne %1").arg(i + 1));
        // Before the focus chain's filter, so that the chain's selection comes first.
        line->installEventFilter(this);
        // textEdited, unlike textChanged, is not emitted by setText, so lines that ShowTemplate
        // fills do not count as changed.
        connect(line, &QLineEdit::textEdited, this, [this] { SetLinesChanged(true); });
        lines_.append(line);
        layout->addWidget(line);
        if (i == 0 && !Requests()) {
            // The patient's line of a certificate stands between its first and second lines.
            auto* patient = new QLabel(QStringLiteral("Nom, Prénom, âge"), parent);
            patient->setObjectName(QStringLiteral("Label_Patient"));
            layout->addWidget(patient);
        }
    }
    new FocusChain(QList<QWidget*>(lines_.begin(), lines_.end()), this);
}

void DocumentTemplatesScreen::ConnectCommands() {
    connect(delete_, &PictureButton::clicked, this, &DocumentTemplatesScreen::DeleteTemplate);
    connect(nameFrame_, &TemplateNameFrame::editClicked, this, &DocumentTemplatesScreen::StartCorrection);
    connect(nameFrame_, &TemplateNameFrame::saveClicked, this, &DocumentTemplatesScreen::SaveCorrection);
    connect(nameFrame_, &TemplateNameFrame::cancelClicked, this, &DocumentTemplatesScreen::CancelCorrection);
    connect(saveLines_, &PictureButton::clicked, this, &DocumentTemplatesScreen::SaveLines);
    connect(quit_, &PictureButton::clicked, this, &DocumentTemplatesScreen::Quit);
    // Choosing a row shows its template.
    OnRowChosen(templates_, [this](int row) { ShowTemplate(row); });
}

void DocumentTemplatesScreen::FillTemplates(std::optional<int> show) {
    QList<DocumentTemplateStore::Entry> list;
    GuardedAction(*session_.messages,
                  [&] { list = DocumentTemplateStore(*session_.PracticeDB, kind_).List(); });
    // moved_ means the grid order is not yet written. The read list is arranged as the grid shows
    // it, so a refill does not undo a move.
    if (moved_)
        KeepShownOrder(list, templates_->RecordNums(),
                       [](const DocumentTemplateStore::Entry& entry) { return entry.key; });
    QList<QStringList> rows;
    QList<int> keys;
    for (const DocumentTemplateStore::Entry& entry : list) {
        rows.append(Requests() ? QStringList{entry.name, entry.obs} : QStringList{entry.name});
        keys.append(entry.key);
    }
    // Row -1 when empty. Otherwise the row of the asked key, or 0: if the key is gone, indexOf
    // gives -1 and max makes it 0.
    const int current = rows.isEmpty() ? -1 : std::max(0, show ? static_cast<int>(keys.indexOf(*show)) : 0);
    {
        // The blocker mutes the grid's row signals during the refill; the template is shown once,
        // just after.
        const QSignalBlocker quiet(templates_);
        templates_->SetRows(rows, keys);
        templates_->SetCurrentRow(current);
    }
    ShowTemplate(current);
}

void DocumentTemplatesScreen::ShowTemplate(int row) {
    // The shown state is reset first, so a failed read leaves no shownKey_, and StartCorrection
    // and SaveLines then refuse to act.
    shownKey_.reset();
    shownName_.clear();
    shownObs_.clear();
    shownStamp_.clear();
    nameFrame_->Clear();
    for (QLineEdit* line : lines_) line->clear();
    SetLinesChanged(false);
    if (row < 0 || row >= templates_->RowCount()) return;

    // The names come from the grid cells, as the list read them, not from a second read.
    shownName_ = templates_->CellText(row, kNameColumn).trimmed();
    if (Requests()) shownObs_ = templates_->CellText(row, kObsColumn).trimmed();
    nameFrame_->ShowNames(shownName_, shownObs_);
    const int key = templates_->RecordNum(row);
    std::optional<QStringList> stored;
    QByteArray stamp;
    if (!GuardedAction(*session_.messages, [&] {
            // The read also fills the stamp that later saves pass on.
            stored = DocumentTemplateStore(*session_.PracticeDB, kind_).Lines(key, &stamp);
        }))
        return;
    if (!stored) {
        session_.messages->Inform(QStringLiteral("Modèle introuvable"), Messages::Icon::None, kTitleOrvane);
        return;
    }
    // The key and stamp are kept only once the lines were actually read.
    shownKey_ = key;
    shownStamp_ = stamp;
    // Bounded by both sizes, so a short or long stored list cannot overrun the boxes.
    for (int i = 0; i < lines_.size() && i < stored->size(); ++i) ShowStored(lines_[i], stored->at(i));
}

void DocumentTemplatesScreen::SetLinesChanged(bool on) {
    linesChanged_ = on;
    // "Enregistrer" shows only while typed lines are unsaved. Its retained size keeps the other
    // commands in place.
    saveLines_->setVisible(on);
}

void DocumentTemplatesScreen::SetCorrecting(bool on) {
    correcting_ = on;
    nameFrame_->SetCorrecting(on);
    // Disabling the list panel locks the grid, the arrows and "Supprimer" while names are
    // corrected.
    templatePanel_->setEnabled(!on);
    saveLines_->setEnabled(!on);
    quit_->setEnabled(!on);
    // A request's lines wait while its name is corrected; a certificate's stay open.
    if (Requests())
        for (QLineEdit* line : lines_) line->setEnabled(!on);
}

void DocumentTemplatesScreen::StartCorrection() {
    // A correction needs a template that was read successfully.
    if (correcting_ || !shownKey_) return;
    SetCorrecting(true);
    nameFrame_->Name()->setFocus();
    nameFrame_->Name()->selectAll();
}

void DocumentTemplatesScreen::CancelCorrection() {
    if (!correcting_) return;
    SetCorrecting(false);
    templates_->setFocus();
}

void DocumentTemplatesScreen::SaveCorrection() {
    if (!correcting_) return;
    const QString name = nameFrame_->Name()->text().trimmed();
    const QString obs = Requests() ? nameFrame_->Observation()->text().trimmed() : QString();
    // An empty name, or a request's empty observation, keeps correction mode open.
    if (name.isEmpty() || (Requests() && obs.isEmpty())) {
        session_.messages->Inform(QStringLiteral("Saisie incomplète"), Messages::Icon::Error,
                                  kTitleAttention);
        nameFrame_->Name()->setFocus();
        return;
    }
    // Unchanged names are not written. Correction mode just ends.
    if (name == shownName_ && obs == shownObs_) {
        session_.messages->Inform(QStringLiteral("Aucune modification"), Messages::Icon::None, kTitleOrvane);
        CancelCorrection();
        return;
    }
    bool found = false;
    const SaveOutcome outcome = GuardedSave(*session_.messages, [&] {
        DocumentTemplateStore store(*session_.PracticeDB, kind_);
        // On success Rename moves shownStamp_ to the row as saved, so the next save of this
        // template is not refused.
        found = store.Rename(*shownKey_, name, obs, &shownStamp_);
    });
    // The refill keeps the same template chosen.
    if (outcome == SaveOutcome::ChangedElsewhere) {
        // Another desk saved this template since it was shown: it is shown as it now is.
        SetCorrecting(false);
        FillTemplates(*shownKey_);
        templates_->setFocus();
        return;
    }
    // After any other failure, correction mode stays open so the user can retry or cancel.
    if (outcome != SaveOutcome::Saved) return;
    SetCorrecting(false);
    // The template no longer exists: the list is refilled, showing its first row.
    if (!found) {
        session_.messages->Inform(QStringLiteral("Modèle introuvable"), Messages::Icon::None, kTitleOrvane);
        FillTemplates();
        return;
    }
    // The grid cells are updated in place instead of refilling, which keeps any unwritten move.
    const int row = templates_->CurrentRow();
    templates_->SetCellText(row, kNameColumn, name);
    if (Requests()) templates_->SetCellText(row, kObsColumn, obs);
    // What is stored is now what is shown.
    shownName_ = name;
    shownObs_ = obs;
    nameFrame_->ShowNames(name, obs);
    templates_->setFocus();
}

void DocumentTemplatesScreen::SaveLines() {
    if (correcting_ || !linesChanged_ || !shownKey_) return;
    QStringList texts;
    // The texts go to WriteLines untrimmed, with the same stamp protocol as Rename.
    for (const QLineEdit* line : lines_) texts.append(line->text());
    bool found = false;
    const SaveOutcome outcome = GuardedSave(*session_.messages, [&] {
        DocumentTemplateStore store(*session_.PracticeDB, kind_);
        found = store.WriteLines(*shownKey_, texts, &shownStamp_);
    });
    if (outcome == SaveOutcome::ChangedElsewhere) {
        // Another desk saved this template since it was shown: its stored lines replace the
        // typed ones.
        FillTemplates(*shownKey_);
        return;
    }
    if (outcome != SaveOutcome::Saved) return;
    if (!found) {
        session_.messages->Inform(QStringLiteral("Modèle introuvable"), Messages::Icon::None, kTitleOrvane);
        FillTemplates();
        return;
    }
    // The boxes show what was stored.
    for (QLineEdit* line : lines_) ShowStored(line, line->text().trimmed());
    SetLinesChanged(false);
}

void DocumentTemplatesScreen::DeleteTemplate() {
    // Deleting is refused during a correction, like moves and quitting. The refill after a delete
    // keeps any unwritten move.
    if (correcting_) return;
    DeleteCurrentTemplate(
        *session_.messages, templates_,
        [this](int key) { return DocumentTemplateStore(*session_.PracticeDB, kind_).Remove(key); },
        [this] { FillTemplates(); });
}

void DocumentTemplatesScreen::Move(int direction) {
    if (correcting_) return;
    // A move that MoveCurrentRow refuses only beeps.
    if (!MoveCurrentRow(templates_, direction)) {
        session_.messages->Beep();
        return;
    }
    moved_ = true;
    // The moved row is shown again, which drops any unsaved line edits.
    ShowTemplate(templates_->CurrentRow());
}

void DocumentTemplatesScreen::Quit() {
    if (correcting_) return;
    // Lines changed and not saved are dropped.
    if (moved_ && !GuardedAction(*session_.messages, [&] {
            DocumentTemplateStore(*session_.PracticeDB, kind_).WriteOrder(templates_->RecordNums());
        }))
        return;
    moved_ = false;
    accept();
}

// Escape first ends a correction; otherwise it quits like "Quitter", so a changed order is written
// on Escape too.
void DocumentTemplatesScreen::reject() {
    if (correcting_)
        CancelCorrection();
    else
        Quit();
}

void DocumentTemplatesScreen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Focus goes to the list on each showing, so the arrow keys start there.
    templates_->setFocus();
}

bool DocumentTemplatesScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn)
        if (auto* line = qobject_cast<QLineEdit*>(watched); line && lines_.contains(line))
            line->setSelection(0, std::min(kLineSelection, static_cast<int>(line->text().size())));
    return QDialog::eventFilter(watched, event);
}

}  // namespace orvane
