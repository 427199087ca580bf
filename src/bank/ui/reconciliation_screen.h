#pragma once

#include <QDialog>
#include <QList>

#include "bank/movement_store.h"

class QLabel;
class QLineEdit;

namespace orvane {

class AccountChoicePanel;
class RecordGrid;
class Session;

// `Et_Rappr`: the reconciliation statement of one bank account. The bank balance (the
// movements notified), the withdrawals and the deposits not yet notified and the book
// balance they give ("Text_Solde_0" to "Text_Solde_3", in the box "Frame_Soldes"), the date
// of the latest movement ("Text_Date"), and the movements not yet notified ("Grid1", read a
// page at a time) with their column totals ("Label_Total_0" withdrawals, "Label_Total_1"
// deposits). Every figure is summed over cents by the store, never from the texts shown.
// The account panel ("Frame_Comptes") is in front at opening on the first account; the
// commands are "Image1_0" ("Autre  compte"), "Image1_1" ("Imprimer", through "Rapproch.RPT")
// and "Image1_2" ("Quitter"). Opened only while the bank database is open (the main window
// checks).
class ReconciliationScreen : public QDialog {
    Q_OBJECT

public:
    ReconciliationScreen(Session& session, QWidget* parent = nullptr);

    void OtherAccount();
    void Print();
    void Quit();
    // Escape and the close box: leave the account panel, or leave the screen.
    void reject() override;

    // The account whose statement is shown, 0 before any.
    int DisplayedAccount() const { return displayed_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* BuildBalances();
    QLayout* BuildTotals();
    void ConfirmAccount(int num);
    void CancelAccount();
    // Computes and shows the statement of an account; the screen is unchanged when the
    // store fails (the failure is shown).
    void ShowStatement(int account);
    void ShowFigures(const Reconciliation& statement);
    QString AccountLine(int account) const;

    Session& session_;
    int displayed_ = 0;

    QLineEdit* lastDate_ = nullptr;
    QWidget* balancesBox_ = nullptr;
    QList<QLineEdit*> balances_;  // bank, pending withdrawals, pending deposits, book
    QLabel* accountLine_ = nullptr;
    RecordGrid* grid_ = nullptr;
    QLabel* withdrawalsTotal_ = nullptr;
    QLabel* depositsTotal_ = nullptr;
    AccountChoicePanel* accountPanel_ = nullptr;
};

}  // namespace orvane
