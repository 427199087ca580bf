/*
 * Shows, in a modal dialog, the reconciliation statement of one bank account chosen from an
 * AccountChoicePanel laid over the screen. The constructor builds the date box, the four balance
 * boxes, the commands, the account line, the grid of pending movements and the two column totals,
 * then loads the account list into the panel. Confirming a choice calls ShowStatement, which gets
 * the figures from MovementStore::Reconcile inside GuardedAction and passes them to ShowFigures.
 * The grid reads movement rows from the bank database a page at a time as it paints. displayed_
 * holds the account shown, so cancelling the panel can reselect it and choosing it again does not
 * recompute it. Print copies the visible texts and the grid's record numbers into a job that fills
 * the print tables through the store.
 */
#include "bank/ui/reconciliation_screen.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "bank/account_store.h"
#include "bank/money.h"
#include "bank/ui/account_choice_panel.h"
#include "bank/ui/amount_label.h"
#include "common/amount_format.h"
#include "common/guarded_action.h"
#include "common/messages.h"
#include "common/report_printing.h"
#include "common/ui/form_builder.h"
#include "common/ui/picture_button.h"
#include "common/ui/record_grid.h"
#include "common/ui/screen_style.h"
#include "shell/screen_names.h"
#include "shell/session.h"
#include "store/store_error.h"

namespace orvane {
namespace {

// TemplateName looks for this name in the application folder, and it is also the name used when no
// such file is there.
const QString kTemplate = QStringLiteral("Rapproch.RPT");
const QString kTitle = QStringLiteral("ETAT DE RAPPROCHEMENT");
// Used in the date box before any account is shown and for an account with no movement.
// ShowFigures leaves the box empty instead when there are movements but none has a valid date.
const QString kNoDate = QStringLiteral("/");

// Grid columns (no ordinal).
enum Column { kDate, kReference, kObservation, kWithdrawal, kDeposit };

// The balances box, top to bottom.
enum Balance { kBank, kPendingWithdrawals, kPendingDeposits, kBook };

// Balances and totals use the kBankAmountOrZero style, while grid cells use kBankAmount. Both add
// one trailing space after the amount.
QString Figure(Cents cents) { return FormatCents(cents, kBankAmountOrZero) + u' '; }

// One grid row. The sign of the amount picks the column and is then dropped: -1250 cents is shown
// as a positive figure under Dépenses, and Recettes stays empty. A zero amount counts as a
// deposit, and an invalid date gives an empty cell.
QStringList Cells(const Movement& m) {
    const QString amount = FormatCents(m.amount < 0 ? -m.amount : m.amount, kBankAmount) + u' ';
    return {m.date.isValid() ? m.date.toString(QStringLiteral("dd/MM/yyyy")) : QString(), m.label.trimmed(),
            m.obs.trimmed(), m.amount < 0 ? amount : QString(), m.amount < 0 ? QString() : amount};
}

// Read-only with no focus, so keyboard navigation passes over these display-only figures.
QLineEdit* FigureBox(const QString& name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

// The template's file in the application folder, whatever the case of its letters; its
// usual name when there is none, for the message that says so.
QString TemplateName(const QString& appDir) {
    const QStringList found = QDir(appDir).entryList({kTemplate}, QDir::Files);
    // If several files match, the first one in the listing is used.
    return found.isEmpty() ? kTemplate : found.first();
}

}  // namespace

ReconciliationScreen::ReconciliationScreen(Session& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(screens::kBankReconciliation);
    setWindowTitle(QStringLiteral(" "));
    setModal(true);
    PrepareScreen(this);

    auto* title = TitlePanel(kTitle, this);

    lastDate_ = FigureBox(QStringLiteral("Text_Date"), this);
    lastDate_->setAlignment(Qt::AlignCenter);
    // The width fits the sample date text plus 16 pixels for the frame and padding.
    lastDate_->setFixedWidth(lastDate_->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
    lastDate_->setText(kNoDate);
    auto* dateRow = CaptionRow(QStringLiteral("Dernière opération effectuée le"), lastDate_);
    dateRow->addStretch(1);

    // Kept in a member because the account panel is told to cover this box.
    balancesBox_ = BuildBalances();
    QWidget* commands = CommandFrame(
        this, {{QStringLiteral("search"), QStringLiteral("Autre  compte"), [this] { OtherAccount(); }},
               {QStringLiteral("print"), QStringLiteral("Imprimer"), [this] { Print(); }},
               {QStringLiteral("exit"), QStringLiteral("Quitter"), [this] { Quit(); }}});
    auto* middle = new QHBoxLayout;
    middle->addWidget(balancesBox_);
    middle->addStretch(1);
    middle->addWidget(commands, 0, Qt::AlignVCenter);

    accountLine_ =
        PanelTitle(QString(), this, QStringLiteral("Label_Compte"), Qt::AlignLeft | Qt::AlignVCenter);

    grid_ = new RecordGrid(this);
    grid_->setObjectName(QStringLiteral("Grid1"));
    grid_->SetColumns({QStringLiteral("Date"), QStringLiteral("Reférence"), QStringLiteral("Observation"),
                       QStringLiteral("Dépenses"), QStringLiteral("Recettes")},
                      {1300, 2800, 2800, 1700, 1700}, false);
    grid_->SetCentred({kDate});
    grid_->SetAlignment(kWithdrawal, Qt::AlignRight | Qt::AlignVCenter);
    grid_->SetAlignment(kDeposit, Qt::AlignRight | Qt::AlignVCenter);
    // Stays disabled until ShowFigures gets a statement with pending movements.
    grid_->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(dateRow);
    layout->addLayout(middle);
    layout->addWidget(accountLine_);
    layout->addWidget(grid_, 1);
    layout->addLayout(BuildTotals());

    accountPanel_ = new AccountChoicePanel(grid_, QStringLiteral("Afficher"), QStringLiteral("Quitter"),
                                           QStringLiteral("Afficher l'état du compte choisi"),
                                           QStringLiteral("Fermer la liste des comptes"), this);
    // The panel covers the balances box as well as the grid. Its confirmed and cancelled signals
    // drive ConfirmAccount and CancelAccount.
    accountPanel_->AddCovered(balancesBox_);
    connect(accountPanel_, &AccountChoicePanel::confirmed, this, &ReconciliationScreen::ConfirmAccount);
    connect(accountPanel_, &AccountChoicePanel::cancelled, this, &ReconciliationScreen::CancelAccount);

    // The starting width is both frame borders plus every column width, with 60 pixels added for
    // margins. The height is fixed at 600.
    int width = grid_->frameWidth() * 2;
    for (int column = 0; column < grid_->Model()->columnCount(); ++column)
        width += grid_->columnWidth(column);
    resize(width + 60, 600);

    // The accounts in the users' order, the first one chosen, and the panel in front.
    QList<Account> accounts;
    // If List throws inside GuardedAction, the assignment never happens, so the panel gets an
    // empty list.
    GuardedAction(*session_.messages, [&] { accounts = AccountStore(*session_.BankDB).List(); });
    accountPanel_->SetAccounts(accounts);
    accountPanel_->show();
    accountPanel_->raise();
}

QWidget* ReconciliationScreen::BuildBalances() {
    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("Frame_Soldes"));
    box->setFrameShape(QFrame::StyledPanel);
    auto* form = new QGridLayout(box);
    const QString captions[] = {
        QStringLiteral("Mon solde à la banque"), QStringLiteral("Dépenses non notifiés"),
        QStringLiteral("Recettes non notifiées"), QStringLiteral("Solde dans ma comptabilité")};
    // Each row index matches the Balance enum, kBank to kBook, and also the order in balances_.
    // ShowFigures and Print both depend on that order.
    for (int i = 0; i < 4; ++i) {
        QLineEdit* figure = FigureBox(QStringLiteral("Text_Solde_%1").arg(i), box);
        figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The width fits a sample negative figure with twelve integer digits, group separators and
        // a trailing space.
        figure->setFixedWidth(
            figure->fontMetrics().horizontalAdvance(QStringLiteral("-000 000 000 000.00 ")) + 16);
        auto* caption = new QLabel(captions[i], box);
        caption->setBuddy(figure);
        form->addWidget(caption, i, 0);
        form->addWidget(figure, i, 1);
        balances_.append(figure);
    }
    return box;
}

// The two totals under their columns, as wide as them.
QLayout* ReconciliationScreen::BuildTotals() {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    withdrawalsTotal_ = AmountLabel(QStringLiteral("Label_Total_0"), this);
    depositsTotal_ = AmountLabel(QStringLiteral("Label_Total_1"), this);
    auto* lead = new QWidget(this);
    row->addWidget(lead);
    for (QLabel* total : {withdrawalsTotal_, depositsTotal_}) row->addWidget(total);
    row->addStretch(1);
    // The lead spacer gets the frame width plus the Date, Reference and Observation widths, so
    // each total starts where its column starts. With a frame of 1 and columns of 100, 200 and 200
    // pixels, the lead is 501 pixels.
    const auto fit = [this, lead] {
        int before = grid_->frameWidth();
        for (int column = kDate; column < kWithdrawal; ++column) before += grid_->columnWidth(column);
        lead->setFixedWidth(before);
        withdrawalsTotal_->setFixedWidth(grid_->columnWidth(kWithdrawal));
        depositsTotal_->setFixedWidth(grid_->columnWidth(kDeposit));
    };
    // Run once now so the widths are right before any resize. After that, every header resize runs
    // it again.
    fit();
    connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, this, fit);
    return row;
}

QString ReconciliationScreen::AccountLine(int account) const { return accountPanel_->AccountLine(account); }

void ReconciliationScreen::ShowStatement(int account) {
    Reconciliation statement;
    // When the store fails, the function returns before displayed_ or the account line change.
    if (!GuardedAction(*session_.messages,
                       [&] { statement = MovementStore(*session_.BankDB).Reconcile(account); }))
        return;
    displayed_ = account;
    accountLine_->setText(AccountLine(account));
    // With no movement, the figures are reset from a default Reconciliation. displayed_ and the
    // account line already name the new account, so ConfirmAccount will not recompute it on a
    // repeat choice.
    if (!statement.anyMovement) {
        ShowFigures(Reconciliation());
        session_.messages->Inform(QStringLiteral("Aucune opération effectuée sur ce compte"),
                                  Messages::Icon::Error, kTitleAttention);
        return;
    }
    ShowFigures(statement);
}

void ReconciliationScreen::ShowFigures(const Reconciliation& statement) {
    Database* db = session_.BankDB.get();
    // The lambda captures only the database pointer. Rows come out in the page's order, and a
    // number the store does not return gives an empty row.
    grid_->SetLazyRows(statement.pendingNums, [db](const QList<int>& page) {
        QHash<int, QStringList> cells;
        // Read while the view paints: a refusal leaves the rows empty rather than escaping.
        try {
            for (const Movement& m : MovementStore(*db).Read(page)) cells.insert(m.num, Cells(m));
        } catch (const StoreError&) {
        }
        QList<QStringList> rows;
        rows.reserve(page.size());
        for (int num : page) rows.append(cells.value(num));
        return rows;
    });
    const bool any = statement.anyMovement;
    // The grid is enabled only when there are pending movements, and then its first row is
    // selected.
    grid_->setEnabled(!statement.pendingNums.isEmpty());
    if (!statement.pendingNums.isEmpty()) grid_->SetCurrentRow(0);

    // There are three cases: movements with a valid last date show that date, movements without
    // one leave the box empty, and no movement at all shows kNoDate.
    lastDate_->setText(any && statement.lastDate.isValid()
                           ? statement.lastDate.toString(QStringLiteral("dd/MM/yyyy"))
                       : any ? QString()
                             : kNoDate);
    const Cents figures[] = {statement.bankBalance, statement.pendingWithdrawals, statement.pendingDeposits,
                             statement.BookBalance()};
    // Follows the order of the Balance enum; when there is no movement, every box is emptied.
    for (int i = 0; i < 4; ++i) balances_[i]->setText(any ? Figure(figures[i]) : QString());
    // The column totals are those of the movements listed: the same sums of cents.
    withdrawalsTotal_->setText(any ? Figure(-statement.pendingWithdrawals) : QString());
    depositsTotal_->setText(any ? Figure(statement.pendingDeposits) : QString());
}

void ReconciliationScreen::ConfirmAccount(int num) {
    // Hidden first: the panel gives the grid back the state it had when the panel was shown.
    accountPanel_->hide();
    // When nothing is chosen (0) or the account is already shown, nothing is recomputed, but focus
    // still returns to the grid.
    if (num != 0 && num != displayed_) ShowStatement(num);
    grid_->setFocus();
}

void ReconciliationScreen::CancelAccount() {
    // Reselects the shown account so the panel matches the screen the next time it opens. Before
    // any statement, the panel's selection is left as it is.
    if (displayed_ != 0) accountPanel_->Choose(displayed_);
    accountPanel_->hide();
    grid_->setFocus();
}

void ReconciliationScreen::OtherAccount() {
    accountPanel_->show();
    accountPanel_->raise();
    accountPanel_->Grid()->setFocus();
}

void ReconciliationScreen::Print() {
    // The template slots are filled as follows: 1 to 3 from practice identity entries 1, 3 and 4,
    // 4 from the account line, and 6 from the date box.
    QMap<int, QString> texts{{1, session_.PracticeIdentity(1).trimmed()},
                             {2, session_.PracticeIdentity(3).trimmed()},
                             {3, session_.PracticeIdentity(4).trimmed()},
                             // The screen's own account line: no line is left from another print.
                             {4, accountLine_->text().trimmed()},
                             {6, lastDate_->text()}};
    // Slots 7 to 10 get the four balances in the order of the Balance enum.
    for (int i = 0; i < 4; ++i) texts.insert(7 + i, balances_[i]->text().trimmed());
    // The printed movements are the record numbers the grid lists.
    const QList<int> nums = grid_->RecordNums();
    PrintJob job;
    job.templateName = TemplateName(session_.AppDir());
    job.absentTitle = QStringLiteral("BNK");
    // The lambda captures nums and texts by value, so it does not depend on the screen when the
    // print machinery runs it with its own Database.
    job.fill = [nums, texts](Database& db) { MovementStore(db).WritePrintTables(nums, texts); };
    PrintThroughTemplate(session_.BankPrintContext(), job);
}

void ReconciliationScreen::Quit() { accept(); }

// Both paths end through accept(), never through QDialog::reject().
void ReconciliationScreen::reject() {
    if (accountPanel_->isVisible())
        CancelAccount();
    else
        Quit();
}

// The panel is visible at opening, so its grid gets the focus first. Otherwise the statement grid
// gets it.
void ReconciliationScreen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (accountPanel_->isVisible())
        accountPanel_->Grid()->setFocus();
    else
        grid_->setFocus();
}

}  // namespace orvane
