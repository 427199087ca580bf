#pragma once

#include <QDialog>
#include <QList>
#include <optional>

#include "bank/account_store.h"
#include "bank/movement_store.h"
#include "common/ui/csv_file_chooser.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace orvane {

class AccountChoicePanel;
class BalancesSummaryPanel;
class DateBox;
class OverlayPanel;
class PictureButton;
class RecordGrid;
class Session;

// `Details`: the movements of one bank account as a statement, with the balance before the
// period listed, the debit and credit totals and the new balance, all summed over cents by
// the store. The first account is listed in full at opening. The toolbar ("Image1_0" to
// "Image1_7": "Nouveau", "Modifier", "Supprimer", "Dates", "Autre Compte", "Imprimer",
// "Récap", "Quitter") names each picture in "Label_Nom" while the mouse is over it. Panels
// laid over the list hide the toolbar: the entry of a movement ("Frame_Saisie", titled in
// "Label_Saisie"; boxes "Text1_0" to "Text1_4", options "Option1_0" and "Option1_1", check box
// "Check1", save "Image3_0" and cancel "Image3_1"), the choice
// of another account ("Frame_Comptes") and the balances summary ("Frame_Recap"). After a
// save or a deletion the listing shown (full or period) is read again. "Imprimer" prints it
// through "RLV_BANK.RPT".
class LedgerScreen : public QDialog {
    Q_OBJECT

public:
    LedgerScreen(Session& session, QWidget* parent = nullptr);

    void New();
    void Modify();
    void Delete();
    void Dates();
    void OtherAccount();
    void Print();
    // Saves the movements listed, with the totals and balances, as a CSV file chosen by the
    // user.
    void Export();
    void Recap();
    void Quit();
    // The entry panel's save and cancel pictures.
    void SaveEntry();
    void CancelEntry();
    // Escape and the close box: leave the panel shown, or leave the screen.
    void reject() override;

    // The account listed, 0 when none.
    int DisplayedAccount() const { return displayed_; }
    // The listing shown: its movements and figures.
    const LedgerListing& Listing() const { return listing_; }
    // The period listed; nothing for the full listing.
    const std::optional<MovementPeriod>& Period() const { return period_; }
    // Where "Exporter" asks for the file; the desktop's dialog unless replaced.
    void SetCsvChooser(CsvFileChooser chooser) { chooseCsv_ = std::move(chooser); }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class EntryMode { New, Modify };

    QWidget* BuildToolbar();
    QLayout* BuildTotals();
    void BuildEntryPanel();
    void BuildAccountPanel();
    void BuildSummaryPanel();

    // The full listing of an account, or the period of the displayed one. False when the
    // store failed (shown) and the ledger is unchanged.
    bool ShowAccount(int account);
    // Reads the current listing (full or period) again after a write; `select` becomes the
    // current row when listed.
    void Relist(int select);
    // Puts a listing on screen; an account without any movement opens the entry of a new one
    // when `newWhenEmpty`.
    void ShowListing(const LedgerListing& listing, bool newWhenEmpty);
    void SetAccountLine(int account);

    void OpenEntry(EntryMode mode);
    void CloseEntry();
    void ClearEntry();
    void ChooseVersement(bool versement);
    // The movement typed, or nothing after telling the user what is missing or wrong.
    std::optional<MovementFields> EntryFields();

    void ConfirmAccount(int num);
    void CancelAccount();
    void CloseSummary();
    bool PanelShown() const;
    void ShowToolbar(bool shown);

    Session& session_;
    QList<Account> accounts_;
    int displayed_ = 0;
    std::optional<MovementPeriod> period_;
    LedgerListing listing_;
    CsvFileChooser chooseCsv_ = ChooseCsvFile;

    QWidget* toolbar_ = nullptr;
    QList<PictureButton*> commands_;
    QLabel* pictureName_ = nullptr;
    QLabel* accountLine_ = nullptr;
    QLabel* previous_ = nullptr;
    RecordGrid* grid_ = nullptr;
    QLabel* debits_ = nullptr;
    QLabel* credits_ = nullptr;
    QLabel* newBalance_ = nullptr;

    OverlayPanel* entryPanel_ = nullptr;
    QLabel* entryTitle_ = nullptr;
    DateBox* date_ = nullptr;
    QLineEdit* label_ = nullptr;
    QRadioButton* versement_ = nullptr;
    QRadioButton* retrait_ = nullptr;
    QLineEdit* versementAmount_ = nullptr;
    QLineEdit* retraitAmount_ = nullptr;
    QLineEdit* obs_ = nullptr;
    QCheckBox* notified_ = nullptr;
    EntryMode mode_ = EntryMode::Modify;
    int editNum_ = 0;       // the movement being modified
    QByteArray editStamp_;  // that movement as Modify read it, checked when it is saved

    AccountChoicePanel* accountPanel_ = nullptr;
    BalancesSummaryPanel* summary_ = nullptr;
};

}  // namespace orvane
