/*
 * Supplies OrderedListScreen with the setup of the bank accounts list and with the hooks through
 * which it reads, loads, checks, adds, updates, removes and reorders accounts. Every hook builds a
 * fresh AccountStore on the session's bank database through Store(), which throws StoreError when
 * that database is not open. LoadBoxes fills the edit boxes from one account and keeps its stamp,
 * and UpdateFromBoxes sends that stamp back with the fields that Fields() gathers from the boxes.
 * BoxesComplete and BoxesAcceptable decide whether the boxes may be saved, and BoxCells gives the
 * row the list then shows.
 */
#include "bank/ui/bank_accounts_screen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "common/ui/date_box.h"
#include "common/ui/form_builder.h"
#include "shell/screen_names.h"
#include "shell/session.h"
#include "store/store_error.h"

namespace orvane {
namespace {

// Days are shown and read as two-digit day, two-digit month and four-digit year, separated by
// slashes.
const QString kDayFirst = QStringLiteral("dd/MM/yyyy");

QString CurrencyText(bool euro) { return euro ? QStringLiteral("Euro") : QStringLiteral("Dinar"); }

// The day a date box holds, invalid unless it holds a complete, existing day.
QDate TypedDay(const QLineEdit* box) {
    // Only a text of exactly ten characters is parsed, so a half-typed day such as "12/03/20"
    // gives an invalid date without being read.
    const QString text = box->text().trimmed();
    return text.size() == 10 ? QDate::fromString(text, kDayFirst) : QDate();
}

}  // namespace

OrderedListScreen::Setup BankAccountsScreen::ScreenSetup() {
    Setup setup;
    setup.windowTitle = QStringLiteral(" ");
    setup.title = QStringLiteral("Comptes");
    setup.headers = {QStringLiteral("Numéro"), QStringLiteral("Institution"), QStringLiteral("Agence"),
                     QStringLiteral("Date ouverture"), QStringLiteral("Monnaie")};
    setup.widths = {1900, 1500, 2100, 1500, 1100};
    // Centred columns: the number, the opening date and the currency.
    setup.centred = {0, 3, 4};
    setup.ordinalColumn = false;
    setup.fixedFirstRow = false;
    setup.beeps = false;
    // A new account goes to the end of the list on screen; the table places it first (Ordre
    // null) until the order is next written, which only moves do.
    setup.saveChangesOrder = false;
    // With no account yet, the screen opens on a new one.
    setup.newWhenEmpty = true;
    setup.newTitle = QStringLiteral("NOUVEAU COMPTE");
    setup.modifyTitle = QStringLiteral("MODIFICATION");
    setup.modifyFocus = 1;  // "Institution"
    setup.notFound = {QStringLiteral("Enregistrement introuvable")};
    setup.inUse = {QStringLiteral("Ce compte est mouvementé,\n\nIl ne peut être supprimé ! ! !")};
    setup.deleted = {};
    setup.question = {QStringLiteral("Confirmer supression de ligne N° "), Messages::Icon::Question,
                      kTitleConfirmation};
    return setup;
}

BankAccountsScreen::BankAccountsScreen(Session& session, QWidget* parent)
    : OrderedListScreen(*session.messages, screens::kBankAccounts, ScreenSetup(), parent), session_(session) {
    // The boxes are made without a parent; Build puts them into the screen's layout, which owns
    // them from then on.
    numero_ = MakeBox(QStringLiteral("Text1_0"), 25, nullptr, 200);
    etab_ = MakeBox(QStringLiteral("Text1_1"), 10, nullptr, 100);
    agence_ = MakeBox(QStringLiteral("Text1_2"), 20, nullptr, 170);
    opened_ = new DateBox(*session_.messages);
    opened_->setObjectName(QStringLiteral("Text1_3"));
    // Leaving it with a day that does not exist empties it and keeps the caret there.
    opened_->SetKeepFocusOnRefusal(true);
    // The width fits one character more than a complete date, plus 12 pixels.
    opened_->setFixedWidth(opened_->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
    key1_ = MakeBox(QStringLiteral("Text1_4"), 20, nullptr, 170);
    key2_ = MakeBox(QStringLiteral("Text1_5"), 20, nullptr, 170);

    auto* currency = new QWidget;
    currency->setObjectName(QStringLiteral("Frame_Monnaie"));
    dinars_ = new QRadioButton(QStringLiteral("Dinars"), currency);
    dinars_->setObjectName(QStringLiteral("Option1_0"));
    euro_ = new QRadioButton(QStringLiteral("Euro"), currency);
    euro_->setObjectName(QStringLiteral("Option1_1"));
    // Dinars is the currency a new or cleared account starts with.
    dinars_->setChecked(true);
    auto* currencyRow = new QHBoxLayout(currency);
    currencyRow->setContentsMargins(0, 0, 0, 0);
    currencyRow->addWidget(dinars_);
    currencyRow->addWidget(euro_);
    currencyRow->addStretch(1);

    const QStringList captions = {QStringLiteral("N° du Compte"), QStringLiteral("Institution"),
                                  QStringLiteral("Agence"),       QStringLiteral("Date d'ouverture"),
                                  QStringLiteral("Clef 1"),       QStringLiteral("Clef 2"),
                                  QStringLiteral("Monnaie")};
    const QList<QWidget*> widgets = {numero_, etab_, agence_, opened_, key1_, key2_, currency};
    auto* fields = new QGridLayout;
    for (int i = 0; i < widgets.size(); ++i) {
        auto* caption = new QLabel(captions.at(i));
        // The six boxes are their captions' buddies; the currency row has none of its own, so its
        // caption points at the Dinars option.
        caption->setBuddy(i < 6 ? widgets.at(i) : dinars_);
        fields->addWidget(caption, i, 0);
        fields->addWidget(widgets.at(i), i, 1, Qt::AlignLeft);
    }

    Build(fields, {numero_, etab_, agence_, opened_, key1_, key2_});
    Fill();
}

AccountStore BankAccountsScreen::Store() const {
    if (!session_.BankDB)
        throw StoreError(-1, QStringLiteral("La base de données (BNK_ONE.MDB) n'est pas ouverte"));
    return AccountStore(*session_.BankDB);
}

// One row per account in the order List returns it, keyed by its num, with cells in header order:
// number, institution and agency trimmed, the date as day/month/year and the currency word.
QList<OrderedListScreen::Row> BankAccountsScreen::ReadRows() {
    QList<Row> rows;
    for (const Account& a : Store().List())
        rows.append({a.num,
                     {a.numero.trimmed(), a.etab.trimmed(), a.agence.trimmed(), a.opened.toString(kDayFirst),
                      CurrencyText(a.IsEuro())}});
    return rows;
}

// Returns false when the account no longer exists. Otherwise the stamp is kept for UpdateFromBoxes
// and the boxes are filled: only the number is trimmed, and a missing key shows empty.
bool BankAccountsScreen::LoadBoxes(int num) {
    const std::optional<Account> account = Store().Find(num);
    if (!account) return false;
    loadedStamp_ = account->stamp;
    ShowStored(numero_, account->numero.trimmed());
    ShowStored(etab_, account->etab);
    ShowStored(agence_, account->agence);
    opened_->setText(account->opened.toString(kDayFirst));
    ShowStored(key1_, account->key1.value_or(QString()));
    ShowStored(key2_, account->key2.value_or(QString()));
    (account->IsEuro() ? euro_ : dinars_)->setChecked(true);
    return true;
}

void BankAccountsScreen::ClearBoxes() {
    for (QLineEdit* box : {numero_, etab_, agence_, static_cast<QLineEdit*>(opened_), key1_, key2_})
        box->clear();
    // Clearing also puts the currency back to Dinars.
    dinars_->setChecked(true);
}

// A new account proposes today's date, which can be edited.
void BankAccountsScreen::PrepareNewBoxes() { opened_->setText(QDate::currentDate().toString(kDayFirst)); }

bool BankAccountsScreen::BoxesComplete() const {
    // The number, institution, agency and date are required; the two keys and the currency may
    // stay as they are.
    for (const QLineEdit* box : {numero_, etab_, agence_, static_cast<QLineEdit*>(opened_)})
        if (box->text().trimmed().isEmpty()) return false;
    return true;
}

bool BankAccountsScreen::BoxesAcceptable() {
    // The save picture does not take the caret, so the box's own check on leaving may not
    // have run: a half-typed or impossible day is refused here, and what was typed stays.
    if (TypedDay(opened_).isValid()) return true;
    session_.messages->Inform(QStringLiteral("Date incorrecte"), Messages::Icon::Error, kTitleAttention);
    opened_->setFocus(Qt::OtherFocusReason);
    return false;
}

// The row shown in the list after a save, in header order, with the date as typed but trimmed.
QStringList BankAccountsScreen::BoxCells() const {
    return {numero_->text().trimmed(), etab_->text().trimmed(), agence_->text().trimmed(),
            opened_->text().trimmed(), CurrencyText(euro_->isChecked())};
}

AccountFields BankAccountsScreen::Fields() const {
    // The keys go to the store untrimmed, unlike the other texts. The date is read through
    // TypedDay, so it is only valid after BoxesAcceptable has passed.
    return {numero_->text().trimmed(),
            etab_->text().trimmed(),
            agence_->text().trimmed(),
            TypedDay(opened_),
            key1_->text(),
            key2_->text(),
            euro_->isChecked() ? Currency::Euro : Currency::Dinar};
}

int BankAccountsScreen::AddFromBoxes() { return Store().Add(Fields()); }

// The stamp read by LoadBoxes goes with the update so the store can tell whether the account
// changed since it was loaded.
bool BankAccountsScreen::UpdateFromBoxes(int num) { return Store().Update(num, Fields(), loadedStamp_); }

bool BankAccountsScreen::InUse(int num) { return Store().HasMovements(num); }

OrderedListScreen::Removal BankAccountsScreen::Remove(int num) {
    // An account with movements is reported as in use; NotFound, and any result not listed,
    // becomes NotFound.
    switch (Store().Remove(num)) {
        case AccountRemoval::Removed:
            return Removal::Removed;
        case AccountRemoval::HasMovements:
            return Removal::InUse;
        case AccountRemoval::NotFound:
            break;
    }
    return Removal::NotFound;
}

// The nums arrive in the order the list shows them.
void BankAccountsScreen::WriteOrder(const QList<int>& nums) { Store().WriteOrder(nums); }

}  // namespace orvane
