/*
 * Fills the shared ordered-list screen with the drug presentations. The base class drives the
 * screen and calls back ReadRows, LoadBoxes, AddFromBoxes and the others, and each of these hands
 * the work straight to the PresentationStore. The single name box is always read trimmed, so a
 * name made only of blanks counts as empty and edge blanks are never stored. The stamp that
 * LoadBoxes keeps is handed back by UpdateFromBoxes, so an update goes with the row that was last
 * loaded.
 */
#include "catalogue/ui/presentations_screen.h"

#include <QHBoxLayout>

#include "catalogue/ui/list_removal.h"
#include "common/ui/filtered_box.h"
#include "common/ui/form_builder.h"
#include "shell/screen_names.h"
#include "shell/session.h"

namespace orvane {

// Static, because it is called in the base-class initializer, before store_ or any box exists.
OrderedListScreen::Setup PresentationsScreen::ScreenSetup() {
    Setup setup;
    setup.title = QStringLiteral("Présentation");
    setup.headers = {QStringLiteral("Dénomination")};
    setup.widths = {2760};
    setup.notFound = {QStringLiteral("Présentation introuvable")};
    setup.saved = {QStringLiteral("Présentation enregistrée avec succès"), Messages::Icon::Information,
                   kTitleOrvane};
    return setup;
}

PresentationsScreen::PresentationsScreen(Session& session, QWidget* parent)
    : OrderedListScreen(*session.messages, screens::kPresentations, ScreenSetup(), parent),
      store_(*session.PracticeDB) {
    denom_ = new FilteredBox(FilteredBox::Kind::FirstCapital);
    denom_->setObjectName(QStringLiteral("Text1"));
    denom_->setMaxLength(40);
    denom_->setMinimumWidth(280);

    Build(CaptionRow(QStringLiteral("Présentation"), denom_), {denom_});
    // Called after Build and after store_ is set, since the rows come through ReadRows, which
    // reads store_.
    Fill();
}

QList<OrderedListScreen::Row> PresentationsScreen::ReadRows() {
    QList<Row> rows;
    for (const Presentation& p : store_.List()) rows.append({p.num, {p.denom}});
    return rows;
}

// Gives false when the number is no longer in the table; the box and stamp_ then keep what they
// held.
bool PresentationsScreen::LoadBoxes(int num) {
    const std::optional<Presentation> presentation = store_.Find(num);
    if (!presentation) return false;
    stamp_ = presentation->stamp;
    denom_->setText(presentation->denom);
    return true;
}

void PresentationsScreen::ClearBoxes() { denom_->clear(); }

bool PresentationsScreen::BoxesComplete() const { return !denom_->text().trimmed().isEmpty(); }

QStringList PresentationsScreen::BoxCells() const { return {denom_->text().trimmed()}; }

int PresentationsScreen::AddFromBoxes() { return store_.Add(denom_->text().trimmed()); }

// stamp_ is the one read by the last LoadBoxes, so this expects LoadBoxes to have run for the same
// num.
bool PresentationsScreen::UpdateFromBoxes(int num) {
    return store_.Update(num, denom_->text().trimmed(), stamp_);
}

bool PresentationsScreen::InUse(int num) { return store_.InUse(num); }

OrderedListScreen::Removal PresentationsScreen::Remove(int num) { return ToRemoval(store_.Remove(num)); }

void PresentationsScreen::WriteOrder(const QList<int>& nums) { store_.WriteOrder(nums); }

}  // namespace orvane
