#pragma once

#include <QHash>
#include <QList>
#include <optional>

#include "bank/account_store.h"
#include "bank/money.h"
#include "common/ui/overlay_panel.h"

class QLabel;
class QLineEdit;

namespace orvane {

class Messages;
class PictureButton;
class RecordGrid;

// "Etat Récapitulatif", the ledger's panel of every account's balance in its currency: the
// totals in Dinars and in Euros, the Euro total converted at the rate typed, the money in
// hand typed under "Espèces" and the grand total. The balances come from cents and every
// total is made from them, never from the texts shown. It writes nothing.
//
// Names: the panel "Frame_Recap", its list "Grid_Soldes" (agency, "DA", "Euro"), the totals
// "Label_TotalDA", "Label_TotalEuro", "Label_Converti", "Label_TotalGeneral", the boxes
// "Text_Taux" (Dinars per Euro, "96" at first) and "Text_Especes", the pictures
// "Image_Recap_0" (compute) and "Image_Recap_1" (close).
class BalancesSummaryPanel : public OverlayPanel {
    Q_OBJECT

public:
    BalancesSummaryPanel(Messages& messages, QWidget* over, QWidget* parent = nullptr);

    // One row per account in the order given, its balance from `balances` (an account
    // missing there has no movement: its cells stay empty and it counts 0); then the totals.
    // The rate and the money in hand keep what was typed.
    void Fill(const QList<Account>& accounts, const QHash<int, Cents>& balances);
    // The totals from the balances, the rate and the money in hand. An unreadable rate or
    // amount is refused with "Montant incorrect" and leaves the totals it feeds empty.
    void Recompute();

signals:
    void closed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The rate typed (empty counts 0), nothing when it cannot be read.
    std::optional<qint64> Rate() const;
    std::optional<Cents> Cash() const;
    void Refuse(QLineEdit* box);

    Messages& messages_;
    RecordGrid* grid_ = nullptr;
    QLabel* totalDinars_ = nullptr;
    QLabel* totalEuros_ = nullptr;
    QLabel* converted_ = nullptr;
    QLabel* grandTotal_ = nullptr;
    QLineEdit* rate_ = nullptr;
    QLineEdit* cash_ = nullptr;
    PictureButton* compute_ = nullptr;
    PictureButton* close_ = nullptr;
    Cents dinars_ = 0;
    Cents euros_ = 0;
};

}  // namespace orvane
