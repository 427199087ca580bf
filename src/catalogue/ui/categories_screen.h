#pragma once

#include "catalogue/category_store.h"
#include "common/ui/ordered_list_screen.h"

namespace orvane {

class FilteredBox;
class Session;

// `F_Categ`: the drug categories (table Categories), each an abbreviation shown in the drug
// list's "Cat" column and a denomination. Opened from the settings menu and from the drug
// list's edit panel.
class CategoriesScreen : public OrderedListScreen {
    Q_OBJECT

public:
    CategoriesScreen(Session& session, QWidget* parent = nullptr);

protected:
    QList<Row> ReadRows() override;
    bool LoadBoxes(int num) override;
    void ClearBoxes() override;
    bool BoxesComplete() const override;
    QStringList BoxCells() const override;
    int AddFromBoxes() override;
    bool UpdateFromBoxes(int num) override;
    bool InUse(int num) override;
    Removal Remove(int num) override;
    void WriteOrder(const QList<int>& nums) override;

private:
    static Setup ScreenSetup();

    CategoryStore store_;
    FilteredBox* abbreviation_ = nullptr;  // "Abrégée"
    FilteredBox* denom_ = nullptr;         // "Courante"
    QByteArray stamp_;                     // the category in the boxes, as read
};

}  // namespace orvane
