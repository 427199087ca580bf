/*
 * A modal screen that lists the movements of one bank account at a time, with the previous
 * balance, the debit and credit totals and the new balance, all from one LedgerListing read
 * through MovementStore. A toolbar of pictures runs New, Modify, Delete, Dates, another account,
 * print, export, recap and quit. Three overlay panels cover the list for entry, account choice and
 * the balances summary. While a panel is shown the toolbar is hidden and PanelShown makes the
 * toolbar actions do nothing. The state they share is displayed_ (the account shown), period_ (an
 * optional period filter), listing_ (the nums and figures on screen) and, for the entry panel,
 * mode_, editNum_ and editStamp_. Every store call goes through GuardedAction or GuardedSave,
 * which report failures through Messages, and every write is followed by Relist.
 */
#include "bank/ui/ledger_screen.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "bank/money.h"
#include "bank/ui/account_choice_panel.h"
#include "bank/ui/amount_label.h"
#include "bank/ui/balances_summary_panel.h"
#include "common/amount_format.h"
#include "common/csv_export.h"
#include "common/guarded_action.h"
#include "common/messages.h"
#include "common/report_printing.h"
#include "common/ui/csv_file_chooser.h"
#include "common/ui/date_box.h"
#include "common/ui/focus_chain.h"
#include "common/ui/form_builder.h"
#include "common/ui/navigator.h"
#include "common/ui/overlay_panel.h"
#include "common/ui/picture_button.h"
#include "common/ui/record_grid.h"
#include "common/ui/screen_style.h"
#include "common/ui/wait_cursor.h"
#include "shell/screen_names.h"
#include "shell/session.h"
#include "store/store_error.h"

namespace orvane {
namespace {

// The report template PrintThroughTemplate fills when printing.
const QString kTemplate = QStringLiteral("RLV_BANK.RPT");
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");
// The maximum lengths given to the label and observation boxes, then to the two amount boxes.
constexpr int kLabelLength = 30;
constexpr int kAmountLength = 15;

// Grid columns.
enum Column { kOrdinal, kDate, kLabel, kDebit, kCredit, kObs, kNotified };

// An invalid date, such as the first or last date of an empty listing, shows as an empty text.
QString DateText(const QDate& date) { return date.isValid() ? date.toString(kDateFormat) : QString(); }

// The cells of a movement after its ordinal: a withdrawal under "Débit" without its sign, a
// deposit (0 among them) under "Crédit".
QStringList Cells(const Movement& m) {
    // The sign is dropped and only the column tells a withdrawal from a deposit. For example,
    // -150000 cents fills "Débit" with the formatted 150000 and a trailing blank, and leaves
    // "Crédit" empty.
    const QString amount = FormatCents(m.amount < 0 ? -m.amount : m.amount, kBankAmount) + u' ';
    return {DateText(m.date),
            m.label,
            m.amount < 0 ? amount : QString(),
            m.amount < 0 ? QString() : amount,
            m.obs,
            m.notified.value_or(false) ? QStringLiteral("OUI") : QString()};
}

// A saved line: the amount under "Débit" without its sign or under "Crédit", to the cent.
CsvRow CsvCells(int ordinal, const Movement& m) {
    // The amount goes out as a number without its sign, and the ordinal comes from the caller,
    // counted from 1.
    const CsvCell amount = CsvCell::Amount(m.amount < 0 ? -m.amount : m.amount);
    return {CsvCell::Integer(ordinal),
            CsvCell::Date(m.date),
            CsvCell::Text(m.label),
            m.amount < 0 ? amount : CsvCell(),
            m.amount < 0 ? CsvCell() : amount,
            CsvCell::Text(m.obs),
            CsvCell::Text(m.notified.value_or(false) ? QStringLiteral("OUI") : QString())};
}

// A line under the movements: its caption under "Libellé" and its amounts.
CsvRow CsvFigures(const QString& caption, std::optional<Cents> debit, std::optional<Cents> credit) {
    // One cell per grid column; a missing figure leaves its cell empty, so "Solde Antérieur"
    // passes only a credit and fills "Crédit" alone.
    CsvRow row(kNotified + 1);
    row[kLabel] = CsvCell::Text(caption);
    if (debit) row[kDebit] = CsvCell::Amount(*debit);
    if (credit) row[kCredit] = CsvCell::Amount(*credit);
    return row;
}

// A total under its column ("### ### ###.00 ", with its final blank); 0 shows empty.
QString TotalText(Cents cents) { return cents != 0 ? FormatCents(cents, kBankAmountWide) + u' ' : QString(); }

void Refuse(Messages& messages, const QString& text, QWidget* focus) {
    messages.Inform(text, Messages::Icon::Error, kTitleAttention);
    // A null focus leaves the caret where it was.
    if (focus) focus->setFocus(Qt::OtherFocusReason);
}

}  // namespace

LedgerScreen::LedgerScreen(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(screens::kBankMovements);
    setWindowTitle(QStringLiteral(" "));
    setModal(true);
    PrepareScreen(this);

    auto* title = TitlePanel(QStringLiteral("Détail des Mouvements"), this);
    toolbar_ = BuildToolbar();

    accountLine_ = new QLabel(this);
    accountLine_->setObjectName(QStringLiteral("Label_Compte"));
    SetRole(accountLine_, roles::kPanelTitle);
    previous_ = AmountLabel(QStringLiteral("Label_Anterieur"), this);

    grid_ = new RecordGrid(this);
    grid_->setObjectName(QStringLiteral("Grid1"));
    grid_->SetColumns(
        {QStringLiteral("N°"), QStringLiteral("Date "), QStringLiteral("Libellé"), QStringLiteral("Débit"),
         QStringLiteral("Crédit"), QStringLiteral("Observations"), QStringLiteral("Notif")},
        {700, 1300, 3200, 1700, 1700, 3000, 700});
    grid_->SetCentred({kOrdinal, kDate, kNotified});
    grid_->SetAlignment(kDebit, Qt::AlignRight | Qt::AlignVCenter);
    grid_->SetAlignment(kCredit, Qt::AlignRight | Qt::AlignVCenter);
    // The list stays disabled until a listing with at least one movement is shown.
    grid_->setEnabled(false);
    // The double-clicked row is made current first, because Modify works on the current row.
    connect(grid_, &RecordGrid::rowDoubleClicked, this, [this](int row) {
        grid_->SetCurrentRow(row);
        Modify();
    });
    // The previous balance is as wide as the "Crédit" column.
    previous_->setFixedWidth(grid_->columnWidth(kCredit));

    auto* header = new QHBoxLayout;
    header->addWidget(accountLine_, 1);
    auto* previousCaption = new QLabel(QStringLiteral("Solde Antérieur --->"), this);
    header->addWidget(previousCaption);
    header->addWidget(previous_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(toolbar_);
    layout->addLayout(header);
    layout->addWidget(grid_, 1);
    layout->addLayout(BuildTotals());

    // The panels are built after the list because each one is laid over grid_.
    BuildEntryPanel();
    BuildAccountPanel();
    BuildSummaryPanel();

    // Every column in sight, with room for the vertical scroll bar of a long account.
    int width = grid_->frameWidth() * 2 + grid_->verticalScrollBar()->sizeHint().width();
    // The minimum width is every column, both frame edges and the vertical scroll bar, and the
    // window starts 40 pixels wider.
    for (int column = 0; column < grid_->Model()->columnCount(); ++column)
        width += grid_->columnWidth(column);
    grid_->setMinimumWidth(width);
    resize(width + 40, 640);

    // Without the bank database no account is read and nothing is listed.
    if (!session_.BankDB) return;
    // If reading the accounts fails, the message is shown and accounts_ stays as it was.
    GuardedAction(*session_.messages, [&] { accounts_ = AccountStore(*session_.BankDB).List(); });
    accountPanel_->SetAccounts(accounts_);
    // The first account is shown on opening; with none, the screen stays empty.
    if (!accounts_.isEmpty()) ShowAccount(accounts_.first().num);
}

QWidget* LedgerScreen::BuildToolbar() {
    // The order of these commands fixes the indexes of commands_ used below: 0 new, 1 modify, 5
    // print.
    const QList<PictureCommand> commands{
        {QStringLiteral("plus"), QString(), [this] { New(); }},
        {QStringLiteral("pencil"), QString(), [this] { Modify(); }},
        {QStringLiteral("trash"), QString(), [this] { Delete(); }},
        {QStringLiteral("search"), QString(), [this] { Dates(); }},
        {QStringLiteral("arrow_down"), QString(), [this] { OtherAccount(); }},
        {QStringLiteral("print"), QString(), [this] { Print(); }},
        {QStringLiteral("analyse"), QString(), [this] { Recap(); }},
        {QStringLiteral("exit"), QString(), [this] { Quit(); }},
    };
    const QStringList names{QStringLiteral("Nouveau"),      QStringLiteral("Modifier"),
                            QStringLiteral("Supprimer"),    QStringLiteral("Dates"),
                            QStringLiteral("Autre Compte"), QStringLiteral("Imprimer"),
                            QStringLiteral("Récap"),        QStringLiteral("Quitter")};
    // CommandFrame fills commands_ with one picture per command, in the same order.
    QWidget* frame = CommandFrame(this, commands, &commands_);
    // Beside the print, named like the other pictures when the mouse is over it.
    commands_.append(AddExportButton(
        commands_[5], [this] { Export(); }, false));
    // The toolbar keeps its place while a panel hides it, so the list does not move.
    QSizePolicy policy = frame->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    frame->setSizePolicy(policy);

    // The pictures carry no caption: the one under the mouse is named in a small label
    // beside it.
    pictureName_ = new QLabel(frame);
    pictureName_->setObjectName(QStringLiteral("Label_Nom"));
    pictureName_->setFrameShape(QFrame::Box);
    pictureName_->setAutoFillBackground(true);
    pictureName_->hide();
    // names[i] belongs to commands_[i] for the eight toolbar pictures. The export picture,
    // appended last, gets only its picture name here.
    for (int i = 0; i < names.size(); ++i) {
        commands_[i]->setToolTip(names[i]);
        commands_[i]->setProperty("pictureName", names[i]);
    }
    commands_.last()->setProperty("pictureName", QStringLiteral("Exporter"));
    // The screen watches every picture, including export, to show the name of the one under the
    // mouse.
    for (PictureButton* button : commands_) button->installEventFilter(this);
    // The keys act while their picture can be clicked: not while a panel is shown.
    AddButtonKey(commands_[0], QKeySequence(Qt::Key_Insert));
    AddButtonKey(commands_[1], QKeySequence(Qt::Key_F2));
    AddButtonKey(commands_[5], QKeySequence(QKeySequence::Print));
    return frame;
}

QLayout* LedgerScreen::BuildTotals() {
    debits_ = AmountLabel(QStringLiteral("Label_TotalDebit"), this);
    credits_ = AmountLabel(QStringLiteral("Label_TotalCredit"), this);
    newBalance_ = AmountLabel(QStringLiteral("Label_NouveauSolde"), this);
    auto* totalsCaption = new QLabel(QStringLiteral("Totaux ------->"), this);
    auto* balanceCaption = new QLabel(QStringLiteral("Nouveau Solde --->"), this);
    totalsCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    balanceCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* rows = new QGridLayout;
    rows->setHorizontalSpacing(0);
    rows->addWidget(totalsCaption, 0, 0);
    rows->addWidget(debits_, 0, 1);
    rows->addWidget(credits_, 0, 2);
    // The balance caption spans the first two grid columns, so the new balance stands under
    // "Crédit".
    rows->addWidget(balanceCaption, 1, 0, 1, 2);
    rows->addWidget(newBalance_, 1, 2);
    rows->setColumnStretch(3, 1);
    // The totals stand under the "Débit" and "Crédit" columns.
    const auto fit = [this, totalsCaption] {
        // The caption's width is the frame plus the widths of the "N°", "Date " and "Libellé"
        // columns, so the first total starts exactly under "Débit".
        int left = grid_->frameWidth();
        for (int column = kOrdinal; column < kDebit; ++column) left += grid_->columnWidth(column);
        totalsCaption->setFixedWidth(left);
        debits_->setFixedWidth(grid_->columnWidth(kDebit));
        credits_->setFixedWidth(grid_->columnWidth(kCredit));
        newBalance_->setFixedWidth(grid_->columnWidth(kCredit));
    };
    fit();
    // The widths are fitted again whenever a list column is resized.
    connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, this, fit);
    return rows;
}

void LedgerScreen::BuildEntryPanel() {
    entryPanel_ = new OverlayPanel(grid_, this);
    entryPanel_->setObjectName(QStringLiteral("Frame_Saisie"));
    entryPanel_->setFrameShape(QFrame::StyledPanel);
    entryPanel_->setAutoFillBackground(true);
    entryPanel_->SetFillCovered(false);
    entryTitle_ = PanelTitle(QString(), entryPanel_, QStringLiteral("Label_Saisie"));

    date_ = new DateBox(*session_.messages, entryPanel_);
    date_->setObjectName(QStringLiteral("Text1_0"));
    // Left with a date that does not exist, the box is emptied and keeps the caret.
    date_->SetKeepFocusOnRefusal(true);
    date_->setFixedWidth(date_->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
    label_ = MakeBox(QStringLiteral("Text1_1"), kLabelLength, entryPanel_, 260);
    // Decimal boxes of kAmountLength characters.
    versementAmount_ =
        MakeBox(FilteredBox::Kind::Decimal, QStringLiteral("Text1_2"), kAmountLength, entryPanel_, 140);
    retraitAmount_ =
        MakeBox(FilteredBox::Kind::Decimal, QStringLiteral("Text1_3"), kAmountLength, entryPanel_, 140);
    versementAmount_->setAlignment(Qt::AlignRight);
    retraitAmount_->setAlignment(Qt::AlignRight);
    obs_ = MakeBox(QStringLiteral("Text1_4"), kLabelLength, entryPanel_, 260);

    auto* movement = new QGroupBox(QStringLiteral("Mouvement"), entryPanel_);
    movement->setObjectName(QStringLiteral("Frame_Mouvement"));
    versement_ = new QRadioButton(QStringLiteral("Versement"), movement);
    versement_->setObjectName(QStringLiteral("Option1_0"));
    retrait_ = new QRadioButton(QStringLiteral("Retrait"), movement);
    retrait_->setObjectName(QStringLiteral("Option1_1"));
    versement_->setChecked(true);
    auto* movementLayout = new QGridLayout(movement);
    movementLayout->addWidget(versement_, 0, 0);
    movementLayout->addWidget(versementAmount_, 0, 1);
    movementLayout->addWidget(retrait_, 1, 0);
    movementLayout->addWidget(retraitAmount_, 1, 1);
    // Both options share one parent, so checking one unchecks the other and a single toggled
    // signal from Versement covers both directions.
    connect(versement_, &QRadioButton::toggled, this, [this] { ChooseVersement(versement_->isChecked()); });
    // Clicking an option puts the caret in its amount box; only a click does this, not a change
    // made by code.
    connect(versement_, &QRadioButton::clicked, this,
            [this] { versementAmount_->setFocus(Qt::OtherFocusReason); });
    connect(retrait_, &QRadioButton::clicked, this,
            [this] { retraitAmount_->setFocus(Qt::OtherFocusReason); });
    // A new entry starts as a deposit, with the withdrawal amount locked.
    ChooseVersement(true);

    notified_ = new QCheckBox(QStringLiteral("Notification"), entryPanel_);
    notified_->setObjectName(QStringLiteral("Check1"));

    auto* form = new QGridLayout;
    const auto addRow = [&](int row, const QString& caption, QWidget* box) {
        auto* label = new QLabel(caption, entryPanel_);
        label->setBuddy(box);
        form->addWidget(label, row, 0);
        form->addWidget(box, row, 1, Qt::AlignLeft);
    };
    addRow(0, QStringLiteral("Date"), date_);
    addRow(1, QStringLiteral("Libellé"), label_);
    form->addWidget(movement, 2, 0, 1, 2);
    addRow(3, QStringLiteral("Observations"), obs_);
    form->addWidget(notified_, 4, 1);

    auto* save =
        MakePictureButton(QStringLiteral("Image3_0"), QStringLiteral("validate"), QString(), entryPanel_);
    auto* cancel =
        MakePictureButton(QStringLiteral("Image3_1"), QStringLiteral("cancel"), QString(), entryPanel_);
    save->setToolTip(QStringLiteral("Enregistrer"));
    cancel->setToolTip(QStringLiteral("Annuler (Échap)"));
    connect(save, &PictureButton::clicked, this, &LedgerScreen::SaveEntry);
    connect(cancel, &PictureButton::clicked, this, &LedgerScreen::CancelEntry);

    auto* panelLayout = new QVBoxLayout(entryPanel_);
    panelLayout->addWidget(entryTitle_);
    panelLayout->addLayout(form);
    panelLayout->addLayout(ButtonRow({save, cancel}));

    // Enter and the arrows walk the boxes (the locked amount box is passed over); Enter in
    // the observations saves.
    auto* chain = new FocusChain({date_, label_, versementAmount_, retraitAmount_, obs_}, entryPanel_);
    // Enter in the observations saves like the save picture, so the same checks apply.
    chain->SetEnterAction(obs_, [this] { SaveEntry(); });
    entryPanel_->hide();
}

void LedgerScreen::BuildAccountPanel() {
    accountPanel_ = new AccountChoicePanel(grid_, QString(), QString(), QStringLiteral("Afficher ce compte"),
                                           QStringLiteral("Annuler (Échap)"), this);
    connect(accountPanel_, &AccountChoicePanel::confirmed, this, &LedgerScreen::ConfirmAccount);
    connect(accountPanel_, &AccountChoicePanel::cancelled, this, &LedgerScreen::CancelAccount);
}

void LedgerScreen::BuildSummaryPanel() {
    summary_ = new BalancesSummaryPanel(*session_.messages, grid_, this);
    connect(summary_, &BalancesSummaryPanel::closed, this, &LedgerScreen::CloseSummary);
}

// If the listing cannot be read, nothing on screen changes and false is returned. Otherwise the
// account becomes the one shown, any period filter is dropped and the listing is shown. An account
// without movements then opens the entry panel for a new one.
bool LedgerScreen::ShowAccount(int account) {
    LedgerListing listing;
    if (!GuardedAction(*session_.messages,
                       [&] { listing = MovementStore(*session_.BankDB).Listing(account); }))
        return false;
    displayed_ = account;
    period_.reset();
    accountPanel_->Choose(account);
    SetAccountLine(account);
    ShowListing(listing, true);
    return true;
}

void LedgerScreen::SetAccountLine(int account) { accountLine_->setText(accountPanel_->AccountLine(account)); }

void LedgerScreen::ShowListing(const LedgerListing& listing, bool newWhenEmpty) {
    listing_ = listing;
    // The page reader keeps the database pointer, not the session, and is called for the pages the
    // list paints.
    Database* db = session_.BankDB.get();
    grid_->SetLazyRows(listing_.nums, [db](const QList<int>& page) {
        QList<QStringList> cells;
        // Read while the view paints: a refusal leaves the rows empty rather than escaping.
        try {
            const QList<Movement> movements = MovementStore(*db).Read(page);
            // Movements are matched to the page by num, not by position, so a num Read does not
            // return leaves only its own row empty.
            QHash<int, qsizetype> at;
            for (qsizetype i = 0; i < movements.size(); ++i) at.insert(movements[i].num, i);
            for (int num : page) {
                const auto it = at.constFind(num);
                cells.append(it != at.constEnd() ? Cells(movements[*it]) : QStringList());
            }
        } catch (const StoreError&) {
        }
        return cells;
    });

    // The previous balance uses the narrow format without a trailing blank and shows even when it
    // is 0; it is empty only when the listing has none.
    previous_->setText(listing_.previous ? FormatCents(*listing_.previous, kBankAmount) : QString());
    debits_->setText(TotalText(listing_.debits));
    credits_->setText(TotalText(listing_.credits));
    const Cents balance = listing_.NewBalance();
    // The new balance uses the wide format without the trailing blank TotalText adds, and shows
    // empty when it is 0.
    newBalance_->setText(balance != 0 ? FormatCents(balance, kBankAmountWide) : QString());

    const bool any = !listing_.nums.isEmpty();
    grid_->setEnabled(any);
    if (any) {
        grid_->SetCurrentRow(0);
        // The shown span becomes the remembered period, so the Dates dialog proposes the dates of
        // the movements listed.
        session_.JournalDates = {DateText(listing_.firstDate), DateText(listing_.lastDate)};
    } else if (newWhenEmpty) {
        OpenEntry(EntryMode::New);
    }
}

// select is a movement num, and 0 asks for no selection. A num not found in the new listing leaves
// the first row current, as ShowListing set it.
void LedgerScreen::Relist(int select) {
    LedgerListing listing;
    MovementStore store(*session_.BankDB);
    if (!GuardedAction(*session_.messages, [&] {
            listing = store.Listing(displayed_, period_);
            // A period left without any movement gives way to the whole account, whose
            // figures stay true.
            if (period_ && listing.nums.isEmpty()) {
                listing = store.Listing(displayed_);
                period_.reset();
            }
        }))
        return;
    // newWhenEmpty is false, so emptying an account by a deletion does not open the entry panel.
    ShowListing(listing, false);
    // indexOf gives -1 for a num no longer listed.
    const int row = select ? static_cast<int>(listing_.nums.indexOf(select)) : -1;
    if (row >= 0) {
        grid_->SetCurrentRow(row);
        grid_->scrollTo(grid_->model()->index(row, kOrdinal));
    }
}

bool LedgerScreen::PanelShown() const {
    return entryPanel_->isVisible() || accountPanel_->isVisible() || summary_->isVisible();
}

void LedgerScreen::ShowToolbar(bool shown) {
    // The picture name and highlights are cleared, so nothing from the picture last under the
    // mouse stays when the toolbar comes back.
    pictureName_->hide();
    for (PictureButton* button : commands_) button->SetHighlighted(false);
    toolbar_->setVisible(shown);
}

void LedgerScreen::New() {
    // A new movement needs an account on screen and no panel open.
    if (PanelShown() || displayed_ == 0) return;
    OpenEntry(EntryMode::New);
}

void LedgerScreen::OpenEntry(EntryMode mode) {
    // In New mode the boxes are cleared and today is proposed. In Modify mode they keep what
    // Modify has just loaded.
    mode_ = mode;
    if (mode == EntryMode::New) {
        ClearEntry();
        date_->setText(DateText(QDate::currentDate()));
    }
    entryTitle_->setText(mode == EntryMode::New ? QStringLiteral("NOUVEAU MOUVEMENT")
                                                : QStringLiteral("MODIFICATION"));
    ShowToolbar(false);
    entryPanel_->show();
    entryPanel_->raise();
    // A new movement starts at the date; a modification starts at the label.
    QLineEdit* first = mode == EntryMode::New ? static_cast<QLineEdit*>(date_) : label_;
    first->setFocus(Qt::OtherFocusReason);
    first->selectAll();
}

void LedgerScreen::ClearEntry() {
    date_->clear();
    label_->clear();
    obs_->clear();
    // ChooseVersement(true) empties the withdrawal amount; the deposit amount is emptied next, so
    // both end empty.
    ChooseVersement(true);
    versementAmount_->clear();
    notified_->setChecked(false);
}

// Checking an option fires the toggled connection and calls this method again; the second call
// finds the option already checked and sends no further signal, so the calls stop.
void LedgerScreen::ChooseVersement(bool versement) {
    (versement ? versement_ : retrait_)->setChecked(true);
    // Only the chosen option's amount can be typed; the other is emptied and locked.
    (versement ? retraitAmount_ : versementAmount_)->clear();
    versementAmount_->setEnabled(versement);
    retraitAmount_->setEnabled(!versement);
}

void LedgerScreen::Modify() {
    const int row = grid_->CurrentRow();
    // There must be no panel open, a non-empty list and a current row.
    if (PanelShown() || grid_->RowCount() == 0 || row < 0) return;
    const int num = grid_->RecordNum(row);
    std::optional<Movement> m;
    // The movement is looked up by its num within the account shown.
    if (!GuardedAction(*session_.messages,
                       [&] { m = MovementStore(*session_.BankDB).Find(num, displayed_); }))
        return;
    if (!m) {
        // A movement deleted elsewhere is reported, and the list is read again without a
        // selection.
        Refuse(*session_.messages, QStringLiteral("Enregistrement introuvable"), nullptr);
        Relist(0);
        return;
    }
    date_->setText(DateText(m->date));
    ShowStored(label_, m->label);
    ShowStored(obs_, m->obs);
    // Above 0 a deposit; 0 comes back as a withdrawal of 0, as it always has.
    const bool deposit = m->amount > 0;
    ChooseVersement(deposit);
    // The amount always shows without its sign, in the box of its option. For example, -2500 cents
    // is a withdrawal and the withdrawal box shows TypedCentsText(2500).
    ShowStored(deposit ? versementAmount_ : retraitAmount_, TypedCentsText(deposit ? m->amount : -m->amount));
    notified_->setChecked(m->notified.value_or(false));
    // The num and stamp stay until CloseEntry, for the Update in SaveEntry.
    editNum_ = num;
    editStamp_ = m->stamp;
    OpenEntry(EntryMode::Modify);
}

std::optional<MovementFields> LedgerScreen::EntryFields() {
    Messages& messages = *session_.messages;
    // The save picture does not take the focus: a date still being typed, or one that does
    // not exist, has not been checked on leaving its box and is checked (and emptied) here.
    if (!date_->CheckDate()) {
        Refuse(messages, QStringLiteral("Date incorrecte"), date_);
        return std::nullopt;
    }
    QLineEdit* amountBox = versement_->isChecked() ? versementAmount_ : retraitAmount_;
    // Date, label and the chosen option's amount are required; observations and notification are
    // optional.
    if (date_->text().trimmed().isEmpty() || label_->text().trimmed().isEmpty() ||
        amountBox->text().trimmed().isEmpty()) {
        // The caret goes to the first missing box in screen order: date, then label, then amount.
        QWidget* missing = date_->text().trimmed().isEmpty()    ? static_cast<QWidget*>(date_)
                           : label_->text().trimmed().isEmpty() ? static_cast<QWidget*>(label_)
                                                                : static_cast<QWidget*>(amountBox);
        Refuse(messages, QStringLiteral("Saisie incomplète"), missing);
        return std::nullopt;
    }
    const QString dateText = date_->text().trimmed();
    const QDate date = QDate::fromString(dateText, kDateFormat);
    // The date must be exactly ten characters and a real day, the same rule as the account screen.
    if (dateText.size() != 10 || !date.isValid()) {
        Refuse(messages, QStringLiteral("Date incorrecte"), date_);
        return std::nullopt;
    }
    const std::optional<Cents> amount = ParseTypedCents(amountBox->text().trimmed());
    if (!amount) {
        Refuse(messages, QStringLiteral("Montant incorrect"), amountBox);
        return std::nullopt;
    }
    MovementFields fields;
    fields.date = date;
    fields.label = label_->text().trimmed();
    fields.obs = obs_->text().trimmed();
    // Deposits are stored positive and withdrawals negative, so 2500 cents typed as a withdrawal
    // is saved as -2500.
    fields.amount = versement_->isChecked() ? *amount : -*amount;
    fields.notified = notified_->isChecked();
    return fields;
}

void LedgerScreen::SaveEntry() {
    // Enter in the observations can reach here only while the panel is shown; the check also
    // guards any other caller.
    if (!entryPanel_->isVisible()) return;
    const std::optional<MovementFields> fields = EntryFields();
    if (!fields) return;
    // num starts as the edited movement, so a modification reselects it; for a new entry Add
    // replaces it with the new movement's num.
    int num = editNum_;
    bool found = true;
    MovementStore store(*session_.BankDB);
    const SaveOutcome outcome = GuardedSave(*session_.messages, [&] {
        if (mode_ == EntryMode::New)
            num = store.Add(displayed_, *fields);
        else
            found = store.Update(editNum_, displayed_, *fields, editStamp_);
    });
    if (outcome == SaveOutcome::ChangedElsewhere) {
        // Another desk saved the movement since it was loaded: the ledger shows it as it now is.
        CloseEntry();
        // The entry is dropped and the list is read again, showing the movement as it was saved
        // elsewhere.
        Relist(num);
        return;
    }
    // On a failed write the panel stays with what was typed.
    if (outcome != SaveOutcome::Saved) return;
    // Hidden first: the panel gives the list back the state it had when the panel was shown.
    CloseEntry();
    // An update that finds no movement is reported, and the list is read again without a
    // selection.
    if (!found) Refuse(*session_.messages, QStringLiteral("Enregistrement introuvable"), nullptr);
    Relist(found ? num : 0);
}

void LedgerScreen::CancelEntry() {
    if (entryPanel_->isVisible()) CloseEntry();
}

// Resets the entry state to Modify with no movement, so a later New or Modify starts clean.
void LedgerScreen::CloseEntry() {
    entryPanel_->hide();
    ClearEntry();
    mode_ = EntryMode::Modify;
    editNum_ = 0;
    editStamp_.clear();
    ShowToolbar(true);
    grid_->setFocus();
}

void LedgerScreen::Delete() {
    const int row = grid_->CurrentRow();
    if (PanelShown() || grid_->RowCount() == 0 || row < 0) return;
    // The question ends with the row's ordinal after an extra blank. For example, the third row
    // asks "... N°  3".
    if (!session_.messages->Ask(
            QStringLiteral("Confirmer supression de ligne N° ") + u' ' + QString::number(row + 1),
            kTitleConfirmation, Messages::Icon::Question))
        return;
    bool found = false;
    if (!GuardedAction(*session_.messages, [&] {
            // The num is read from the row chosen before the question was asked.
            found = MovementStore(*session_.BankDB).Remove(grid_->RecordNum(row), displayed_);
        }))
        return;
    if (!found) Refuse(*session_.messages, QStringLiteral("Enregistrement introuvable"), nullptr);
    // The list is read again with no selection, whether or not the movement was still there.
    Relist(0);
}

void LedgerScreen::Dates() {
    if (PanelShown() || displayed_ == 0) return;
    // The result is reset before opening, so a Granted left from an earlier dialog is not taken
    // for an answer.
    session_.DialogResult = DialogResultCode::None;
    session_.navigator->Open(screens::kJournalSelection, this);
    if (session_.DialogResult != DialogResultCode::Granted) return;
    const MovementPeriod period{session_.JournalBounds.first, session_.JournalBounds.last};
    // Bounds that are not both valid dates are ignored.
    if (!period.first.isValid() || !period.last.isValid()) return;
    LedgerListing listing;
    if (!GuardedAction(*session_.messages,
                       [&] { listing = MovementStore(*session_.BankDB).Listing(displayed_, period); }))
        return;
    // A period without any movement is refused and the ledger, including its filter, stays as it
    // was.
    if (listing.nums.isEmpty()) {
        // The ledger stays as it was.
        Refuse(*session_.messages, QStringLiteral("Aucune opération selon ces critères"), nullptr);
        return;
    }
    // The period is kept, so later writes relist with the same filter.
    period_ = period;
    SetAccountLine(displayed_);
    ShowListing(listing, false);
    grid_->setFocus();
}

void LedgerScreen::OtherAccount() {
    if (PanelShown() || accounts_.isEmpty()) return;
    // The panel opens on the account shown.
    accountPanel_->Choose(displayed_);
    ShowToolbar(false);
    accountPanel_->show();
    accountPanel_->raise();
    accountPanel_->Grid()->setFocus();
}

void LedgerScreen::ConfirmAccount(int num) {
    if (!accountPanel_->isVisible()) return;
    accountPanel_->hide();
    ShowToolbar(true);
    grid_->setFocus();
    // Choosing nothing or the same account only closes the panel. If the new account cannot be
    // read, the panel goes back to the account still shown.
    if (num != 0 && num != displayed_ && !ShowAccount(num)) accountPanel_->Choose(displayed_);
}

void LedgerScreen::CancelAccount() {
    if (!accountPanel_->isVisible()) return;
    accountPanel_->hide();
    // What is written next goes to the account shown.
    accountPanel_->Choose(displayed_);
    ShowToolbar(true);
    grid_->setFocus();
}

void LedgerScreen::Recap() {
    // The balances are read before the panel is shown, so a failed read leaves the toolbar and the
    // list as they were.
    if (PanelShown() || !session_.BankDB) return;
    QHash<int, Cents> balances;
    if (!GuardedAction(*session_.messages, [&] { balances = MovementStore(*session_.BankDB).Balances(); }))
        return;
    ShowToolbar(false);
    summary_->show();
    summary_->raise();
    // Fill runs after show; the panel then computes its totals with the rate and cash as last
    // typed.
    summary_->Fill(accounts_, balances);
}

void LedgerScreen::CloseSummary() {
    if (!summary_->isVisible()) return;
    summary_->hide();
    ShowToolbar(true);
    grid_->setFocus();
}

void LedgerScreen::Print() {
    if (PanelShown()) return;
    // Printing checks the grid's row count, while exporting checks the listing's nums.
    if (grid_->RowCount() == 0) {
        session_.messages->Inform(QStringLiteral("Liste vide"), Messages::Icon::Error,
                                  QStringLiteral("Attention"));
        return;
    }
    const QString first = DateText(listing_.firstDate);
    const QString last = DateText(listing_.lastDate);
    // The printed period also becomes the remembered one.
    session_.JournalDates = {first, last};
    // Keys 1 to 7 pass the practice identity lines, the account line, the period, the previous
    // balance and the new balance to WritePrintTables.
    const QMap<int, QString> texts{
        {1, session_.PracticeIdentity(1).trimmed()},
        {2, session_.PracticeIdentity(2).trimmed()},
        {3, session_.PracticeIdentity(3).trimmed()},
        {4, accountLine_->text().trimmed()},
        {5, QStringLiteral("Effectués entre le ") + first + QStringLiteral(" et le ") + last},
        {6, QStringLiteral("Solde Antérieur --->") + QStringLiteral("  ") + previous_->text().trimmed()},
        {7, newBalance_->text().trimmed()},
    };
    PrintJob job;
    job.templateName = kTemplate;
    job.absentTitle = QStringLiteral("BNK");
    // The nums and texts are copied into the fill, which runs on the database PrintThroughTemplate
    // gives it.
    job.fill = [nums = listing_.nums, texts](Database& db) {
        MovementStore(db).WritePrintTables(nums, texts);
    };
    PrintThroughTemplate(session_.BankPrintContext(), job);
}

void LedgerScreen::Export() {
    if (PanelShown()) return;
    if (listing_.nums.isEmpty()) {
        session_.messages->Inform(QStringLiteral("Liste vide"), Messages::Icon::Error,
                                  QStringLiteral("Attention"));
        return;
    }
    const QString path = chooseCsv_(this, CsvFileName(QStringLiteral("Mouvements"), QDate::currentDate()));
    // An empty path means no file was chosen, and nothing is written.
    if (path.isEmpty()) return;
    CsvTable table;
    table.headings = ShownHeadings(*grid_->Model());
    {
        // The grid reads the rows on screen only: the whole listing is read here at once.
        WaitCursor wait;
        QList<Movement> movements;
        if (!GuardedAction(*session_.messages,
                           [&] { movements = MovementStore(*session_.BankDB).Read(listing_.nums); }))
            return;
        // Room for every movement and the three figure lines.
        table.rows.reserve(movements.size() + 3);
        // Lines are numbered from 1 in the order Read returns the movements.
        for (qsizetype i = 0; i < movements.size(); ++i)
            table.rows << CsvCells(static_cast<int>(i) + 1, movements[i]);
        // The figures under the ledger, from the same listing.
        table.rows << CsvFigures(QStringLiteral("Totaux"), listing_.debits, listing_.credits);
        // The previous balance line is written only when the listing has one, under "Crédit".
        if (listing_.previous)
            table.rows << CsvFigures(QStringLiteral("Solde Antérieur"), std::nullopt, *listing_.previous);
        table.rows << CsvFigures(QStringLiteral("Nouveau Solde"), std::nullopt, listing_.NewBalance());
    }
    // The file is written after the wait cursor's block has ended.
    WriteCsvFile(path, table, *session_.messages);
}

void LedgerScreen::Quit() { accept(); }

// Escape, the close box and the cancel paths land here: each press closes the panel shown, and
// only with no panel open does it quit.
void LedgerScreen::reject() {
    if (entryPanel_->isVisible())
        CancelEntry();
    else if (accountPanel_->isVisible())
        CancelAccount();
    else if (summary_->isVisible())
        CloseSummary();
    else
        Quit();
}

void LedgerScreen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // On showing, the caret goes to the entry date if that panel is open, otherwise to the list.
    if (entryPanel_->isVisible())
        date_->setFocus(Qt::OtherFocusReason);
    else
        grid_->setFocus();
}

bool LedgerScreen::eventFilter(QObject* watched, QEvent* event) {
    auto* button = qobject_cast<PictureButton*>(watched);
    // Only the toolbar's pictures are handled; events for other objects pass straight through.
    if (button && commands_.contains(button)) {
        if (event->type() == QEvent::Enter) {
            // The picture's name, a blank on each side, just left of the picture.
            pictureName_->setText(u' ' + button->property("pictureName").toString() + u' ');
            pictureName_->adjustSize();
            const QRect picture = button->geometry();
            // The name is placed 2 pixels left of the picture and centred on its height, never
            // left of x 0. For example, a picture at left 300 with an 80-pixel name puts the name
            // at x 218.
            pictureName_->move(std::max(0, picture.left() - pictureName_->width() - 2),
                               picture.top() + (picture.height() - pictureName_->height()) / 2);
            pictureName_->show();
            pictureName_->raise();
        } else if (event->type() == QEvent::Leave) {
            pictureName_->hide();
        }
    }
    // The event is always passed on, so the picture still reacts to the mouse.
    return QDialog::eventFilter(watched, event);
}

}  // namespace orvane
