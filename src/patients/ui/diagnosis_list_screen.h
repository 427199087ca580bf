#pragma once

#include "common/ui/ordered_list_screen.h"

namespace orvane {

class FilteredBox;
class Session;

// `Diag1`: the list of initial diagnoses (table Diagno). Entries are added, renamed,
// deleted and moved; the first entry is fixed. Each save and each deletion reads the list
// again; moves stay on the screen until "Quitter", which writes Ordre 1..n.
class DiagnosisListScreen : public OrderedListScreen {
    Q_OBJECT

public:
    DiagnosisListScreen(Session& session, QWidget* parent = nullptr);

protected:
    QList<Row> ReadRows() override;
    bool LoadBoxes(int num) override;
    void ClearBoxes() override;
    bool BoxesComplete() const override;
    QStringList BoxCells() const override;
    int AddFromBoxes() override;
    bool UpdateFromBoxes(int num) override;
    Removal Remove(int num) override;
    void WriteOrder(const QList<int>& nums) override;
    // A click on a name copies it into the box.
    void RowClicked(int row) override;

private:
    static Setup ScreenSetup();

    Session& session_;
    FilteredBox* box_ = nullptr;
    // The place a new entry takes, worked out each time the list is read.
    int nextOrdre_ = 1;
    // The entry opened for modification as its row stood then: a save over another desk's
    // since is refused.
    QByteArray stamp_;
};

}  // namespace orvane
