#include "patients/ui/diagnosis_list_screen.h"

#include <QVBoxLayout>

#include "common/ui/filtered_box.h"
#include "common/ui/picture_button.h"
#include "patients/diagnosis_store.h"
#include "shell/screen_names.h"
#include "shell/session.h"

namespace orvane {

OrderedListScreen::Setup DiagnosisListScreen::ScreenSetup() {
    Setup setup;
    setup.windowTitle = QStringLiteral("Diagnostic initial");
    setup.title = QStringLiteral("Diagnostic initial");
    setup.commandsBelow = true;
    setup.beeps = false;
    setup.reloadAfterWrite = true;
    setup.modifyTitle = QStringLiteral("Modification");
    setup.incomplete = {QStringLiteral("Saisie omise"), Messages::Icon::Information, kTitleOrvane};
    // The fixed first entry and an entry gone meanwhile are passed over without a word, and a
    // deletion shows the list again without a message.
    setup.fixedRow = {};
    setup.missing = {};
    setup.deleted = {};
    setup.question = {QStringLiteral("Confirmer la suppression ?"), Messages::Icon::None,
                      QStringLiteral("Attention")};
    setup.questionOrdinal = false;
    return setup;
}

DiagnosisListScreen::DiagnosisListScreen(Session& session, QWidget* parent)
    : OrderedListScreen(*session.messages, screens::kDiagnoses, ScreenSetup(), parent), session_(session) {
    // No close box: the screen is left by "Quitter", which writes the order.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    box_ = new FilteredBox(FilteredBox::Kind::FirstCapital);
    box_->setObjectName(QStringLiteral("Text1"));
    box_->setMaxLength(30);
    box_->setAccessibleName(QStringLiteral("Diagnostic initial"));
    box_->setMinimumWidth(260);
    auto* fields = new QVBoxLayout;
    fields->addWidget(box_);
    Build(fields, {box_});

    PanelButton(0)->SetCaption(QStringLiteral("Valider"));
    PanelButton(0)->setToolTip(QStringLiteral("Valider (Entrée)"));
    PanelButton(1)->SetCaption(QStringLiteral("Annuler"));
    Command(3)->setToolTip(QStringLiteral("Quitter (Échap)"));
    resize(440, 500);
    Fill();
}

QList<OrderedListScreen::Row> DiagnosisListScreen::ReadRows() {
    DiagnosisStore store(*session_.PracticeDB);
    QList<Row> rows;
    for (const Diagnosis& d : store.List()) rows.append({d.num, {d.denom}});
    nextOrdre_ = store.NextOrdre();
    return rows;
}

bool DiagnosisListScreen::LoadBoxes(int num) {
    // The name as stored now, which the stamp goes with (another desk may have renamed it
    // since the list was read); the list's own text for an entry gone meanwhile.
    const std::optional<Diagnosis> entry = DiagnosisStore(*session_.PracticeDB).Find(num);
    stamp_ = entry ? entry->stamp : QByteArray();
    box_->setText(entry ? entry->denom : RowText(CurrentRow()));
    return true;
}

void DiagnosisListScreen::ClearBoxes() { box_->clear(); }

bool DiagnosisListScreen::BoxesComplete() const { return !box_->text().trimmed().isEmpty(); }

QStringList DiagnosisListScreen::BoxCells() const { return {box_->text().trimmed()}; }

int DiagnosisListScreen::AddFromBoxes() {
    return DiagnosisStore(*session_.PracticeDB).Add(box_->text().trimmed(), nextOrdre_);
}

bool DiagnosisListScreen::UpdateFromBoxes(int num) {
    return DiagnosisStore(*session_.PracticeDB).Rename(num, box_->text().trimmed(), stamp_);
}

OrderedListScreen::Removal DiagnosisListScreen::Remove(int num) {
    return DiagnosisStore(*session_.PracticeDB).Remove(num) ? Removal::Removed : Removal::NotFound;
}

void DiagnosisListScreen::WriteOrder(const QList<int>& nums) {
    DiagnosisStore(*session_.PracticeDB).WriteOrder(nums);
}

void DiagnosisListScreen::RowClicked(int row) { box_->setText(RowText(row)); }

}  // namespace orvane
