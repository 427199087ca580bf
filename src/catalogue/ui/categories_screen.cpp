/*
 * Lists and edits the drug categories through the shared ordered-list frame. ScreenSetup supplies
 * the title, columns and messages. The constructor builds two boxes, hands them to Build, then
 * calls Fill. Each override turns one request of the frame into a call on the CategoryStore.
 * LoadBoxes keeps the row's stamp, which UpdateFromBoxes later hands back to the store with the
 * trimmed texts.
 */
#include "catalogue/ui/categories_screen.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "catalogue/ui/list_removal.h"
#include "common/ui/filtered_box.h"
#include "shell/screen_names.h"
#include "shell/session.h"

namespace orvane {

OrderedListScreen::Setup CategoriesScreen::ScreenSetup() {
    Setup setup;
    setup.title = QStringLiteral("Catégories");
    setup.headers = {QStringLiteral("Cat"), QStringLiteral("Dénomination")};
    setup.widths = {460, 2760};
    setup.centred = {0};
    setup.notFound = {QStringLiteral("Catégorie introuvable")};
    setup.saved = {QStringLiteral("Catégorie enregistrée avec succès"), Messages::Icon::Information,
                   kTitleOrvane};
    return setup;
}

CategoriesScreen::CategoriesScreen(Session& session, QWidget* parent)
    : OrderedListScreen(*session.messages, screens::kCategories, ScreenSetup(), parent),
      store_(*session.PracticeDB) {
    abbreviation_ = new FilteredBox(FilteredBox::Kind::Capitals);
    abbreviation_->setObjectName(QStringLiteral("Text1_0"));
    abbreviation_->setMaxLength(2);
    // Fits three wide capitals plus a 12-pixel margin, although the box takes at most 2
    // characters.
    abbreviation_->setFixedWidth(abbreviation_->fontMetrics().horizontalAdvance(QStringLiteral("WWW")) + 12);
    denom_ = new FilteredBox(FilteredBox::Kind::FirstCapital);
    denom_->setObjectName(QStringLiteral("Text1_1"));
    denom_->setMaxLength(40);
    // The denomination box may grow with the form, but never below 280 pixels.
    denom_->setMinimumWidth(280);

    auto* heading = new QLabel(QStringLiteral("Dénomination"));
    heading->setObjectName(QStringLiteral("Label_Denom"));
    auto* abbreviationCaption = new QLabel(QStringLiteral("Abrégée"));
    abbreviationCaption->setBuddy(abbreviation_);
    auto* denomCaption = new QLabel(QStringLiteral("Courante"));
    denomCaption->setBuddy(denom_);
    auto* boxes = new QGridLayout;
    boxes->addWidget(abbreviationCaption, 0, 0);
    boxes->addWidget(abbreviation_, 0, 1, Qt::AlignLeft);
    boxes->addWidget(denomCaption, 1, 0);
    boxes->addWidget(denom_, 1, 1);
    auto* fields = new QVBoxLayout;
    fields->addWidget(heading);
    fields->addLayout(boxes);

    // The boxes are passed in the order abbreviation then denomination, the same order BoxCells
    // and the grid columns use.
    Build(fields, {abbreviation_, denom_});
    Fill();
}

QList<OrderedListScreen::Row> CategoriesScreen::ReadRows() {
    QList<Row> rows;
    // The cells follow the headers, "Cat" then "Dénomination", after the record number.
    for (const Category& c : store_.List()) rows.append({c.num, {c.abbreviation, c.denom}});
    return rows;
}

bool CategoriesScreen::LoadBoxes(int num) {
    const std::optional<Category> category = store_.Find(num);
    if (!category) return false;
    // Kept so that the later update can give the store the row as it was read.
    stamp_ = category->stamp;
    abbreviation_->setText(category->abbreviation);
    denom_->setText(category->denom);
    return true;
}

void CategoriesScreen::ClearBoxes() {
    abbreviation_->clear();
    denom_->clear();
}

bool CategoriesScreen::BoxesComplete() const {
    // Text made only of blanks counts as empty, so a box holding "  " leaves the row incomplete.
    return !abbreviation_->text().trimmed().isEmpty() && !denom_->text().trimmed().isEmpty();
}

QStringList CategoriesScreen::BoxCells() const {
    return {abbreviation_->text().trimmed(), denom_->text().trimmed()};
}

int CategoriesScreen::AddFromBoxes() {
    return store_.Add(abbreviation_->text().trimmed(), denom_->text().trimmed());
}

bool CategoriesScreen::UpdateFromBoxes(int num) {
    // Passes the stamp taken by LoadBoxes, so the update works on the category as it was loaded
    // into the boxes.
    return store_.Update(num, abbreviation_->text().trimmed(), denom_->text().trimmed(), stamp_);
}

bool CategoriesScreen::InUse(int num) { return store_.InUse(num); }

// The store's outcome is translated into the frame's Removal by ToRemoval from list_removal.
OrderedListScreen::Removal CategoriesScreen::Remove(int num) { return ToRemoval(store_.Remove(num)); }

void CategoriesScreen::WriteOrder(const QList<int>& nums) { store_.WriteOrder(nums); }

}  // namespace orvane
