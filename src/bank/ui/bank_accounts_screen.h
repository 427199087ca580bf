#pragma once

#include "bank/account_store.h"
#include "common/ui/ordered_list_screen.h"

class QLineEdit;
class QRadioButton;

namespace orvane {

class DateBox;
class Session;

// `Cptes`: the practice's bank accounts (table Comptes of the bank database) in the users'
// own order, which the ledger and the reconciliation follow. Each account has a number, an
// institution, an agency, an opening date, two optional keys and a currency. An account
// with movements cannot be deleted. Moves are written as Ordre 0..n-1 on leaving; a new
// account keeps the place the table gives it until then. Opened only while the bank
// database is open (the main window checks).
class BankAccountsScreen : public OrderedListScreen {
    Q_OBJECT

public:
    BankAccountsScreen(Session& session, QWidget* parent = nullptr);

protected:
    QList<Row> ReadRows() override;
    bool LoadBoxes(int num) override;
    void ClearBoxes() override;
    void PrepareNewBoxes() override;
    bool BoxesComplete() const override;
    bool BoxesAcceptable() override;
    QStringList BoxCells() const override;
    int AddFromBoxes() override;
    bool UpdateFromBoxes(int num) override;
    bool InUse(int num) override;
    Removal Remove(int num) override;
    void WriteOrder(const QList<int>& nums) override;

private:
    static Setup ScreenSetup();
    AccountFields Fields() const;
    // The store on the bank database; a StoreError, shown by the screen, when it is not open.
    AccountStore Store() const;

    Session& session_;
    QByteArray loadedStamp_;       // the account LoadBoxes read, checked when it is saved
    QLineEdit* numero_ = nullptr;  // "N° du Compte"
    QLineEdit* etab_ = nullptr;    // "Institution"
    QLineEdit* agence_ = nullptr;  // "Agence"
    DateBox* opened_ = nullptr;    // "Date d'ouverture"
    QLineEdit* key1_ = nullptr;    // "Clef 1"
    QLineEdit* key2_ = nullptr;    // "Clef 2"
    QRadioButton* dinars_ = nullptr;
    QRadioButton* euro_ = nullptr;
};

}  // namespace orvane
