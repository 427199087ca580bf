#pragma once

#include "catalogue/presentation_store.h"
#include "common/ui/ordered_list_screen.h"

namespace orvane {

class FilteredBox;
class Session;

// `F_Present`: the drug presentations (table Presentation), shown in the drug list's
// "Présentation" column. Opened from the settings menu and from the drug list's edit panel.
class PresentationsScreen : public OrderedListScreen {
    Q_OBJECT

public:
    PresentationsScreen(Session& session, QWidget* parent = nullptr);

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

    PresentationStore store_;
    FilteredBox* denom_ = nullptr;
    QByteArray stamp_;  // the presentation in the box, as read
};

}  // namespace orvane
