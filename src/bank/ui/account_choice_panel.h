#pragma once

#include <QList>

#include "bank/account_store.h"
#include "common/ui/overlay_panel.h"

namespace orvane {

class PictureButton;
class RecordGrid;

// The panel "Compte à afficher" of the ledger and the reconciliation, laid over the screen's
// statement: the accounts in the users' order ("Numéro", "Etablissem.", "Agence"), one chosen
// by a click, confirmed by the first picture, a double-click or Enter in the list, and dropped
// by the second picture or Escape. The screen decides what a confirmation does.
//
// Names: the panel "Frame_Comptes", its list "Grid_Comptes", the pictures "Image_Compte_0"
// (confirm) and "Image_Compte_1" (cancel).
class AccountChoicePanel : public OverlayPanel {
    Q_OBJECT

public:
    // `confirmCaption` and `cancelCaption` are shown under the pictures; empty captions leave
    // the pictures alone, named by their tooltips.
    AccountChoicePanel(QWidget* over, const QString& confirmCaption, const QString& cancelCaption,
                       const QString& confirmTip, const QString& cancelTip, QWidget* parent = nullptr);

    // Fills the list; the first account becomes the chosen one.
    void SetAccounts(const QList<Account>& accounts);
    const QList<Account>& Accounts() const { return accounts_; }
    // The chosen account, 0 when the list is empty.
    int Chosen() const;
    // Chooses an account by its number (nothing changes for an unknown number).
    void Choose(int num);
    // The account of that number in the list, null when none.
    const Account* Find(int num) const;
    // The line naming an account over a statement: "Compte N° : " + number + " / " +
    // institution + " / " + agency, each trimmed; empty for an account not in the list.
    QString AccountLine(int num) const;

    RecordGrid* Grid() const { return grid_; }

signals:
    void confirmed(int num);
    void cancelled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Confirm();

    QList<Account> accounts_;
    RecordGrid* grid_;
    PictureButton* confirm_;
    PictureButton* cancel_;
};

}  // namespace orvane
