/*
 * A panel laid over the ledger's list that shows each account's balance in a Dinar or a Euro
 * column, with the totals lined up under those columns. Fill turns the accounts and their balances
 * in cents into rows and keeps the two sums in dinars_ and euros_. Recompute then derives every
 * total from those two sums and from what is typed in the rate and cash boxes. Typing in a box
 * empties the totals that depend on it until Enter or the compute picture runs Recompute again.
 * The close picture and Escape only emit closed, and the owner hides the panel; it is built
 * hidden.
 */
#include "bank/ui/balances_summary_panel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QVBoxLayout>

#include "bank/ui/amount_label.h"
#include "common/amount_format.h"
#include "common/messages.h"
#include "common/ui/form_builder.h"
#include "common/ui/picture_button.h"
#include "common/ui/record_grid.h"

namespace orvane {
namespace {

// List columns: the agency, then the balance in Dinars or in Euros.
enum Column { kAgency, kDinars, kEuros };

// A balance in its cell or a total in its box: "### ###.00", a total of 0 empty.
QString TotalText(Cents cents) { return cents != 0 ? FormatCents(cents, kBankAmount) : QString(); }

}  // namespace

BalancesSummaryPanel::BalancesSummaryPanel(Messages& messages, QWidget* over, QWidget* parent)
    : OverlayPanel(over, parent), messages_(messages) {
    setObjectName(QStringLiteral("Frame_Recap"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    SetFillCovered(false);

    grid_ = new RecordGrid(this);
    grid_->setObjectName(QStringLiteral("Grid_Soldes"));
    grid_->SetColumns({QStringLiteral("Agernce"), QStringLiteral("DA"), QStringLiteral("Euro")},
                      {2400, 1900, 1900}, false);
    grid_->SetAlignment(kDinars, Qt::AlignRight | Qt::AlignVCenter);
    grid_->SetAlignment(kEuros, Qt::AlignRight | Qt::AlignVCenter);
    grid_->setMinimumHeight(grid_->UnitsToPixels(1800));
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The minimum width is the three columns, both frame edges and the vertical scroll bar's
    // width, so the columns fit without the horizontal bar, which is turned off.
    int width = grid_->frameWidth() * 2 + grid_->verticalScrollBar()->sizeHint().width();
    for (int column = kAgency; column <= kEuros; ++column) width += grid_->columnWidth(column);
    grid_->setMinimumWidth(width);

    totalDinars_ = AmountLabel(QStringLiteral("Label_TotalDA"), this);
    totalEuros_ = AmountLabel(QStringLiteral("Label_TotalEuro"), this);
    converted_ = AmountLabel(QStringLiteral("Label_Converti"), this);
    grandTotal_ = AmountLabel(QStringLiteral("Label_TotalGeneral"), this);
    // The rate is free text: "96", "137,5" (a comma is a decimal point).
    rate_ = MakeBox(QStringLiteral("Text_Taux"), 0, this);
    rate_->setAlignment(Qt::AlignRight);
    // The rate box starts at 96 Dinars per Euro, and a later Fill keeps whatever has been typed
    // since.
    rate_->setText(QStringLiteral("96"));
    rate_->setToolTip(QStringLiteral("Dinars pour un Euro"));
    cash_ = MakeBox(QStringLiteral("Text_Especes"), 15, this);
    cash_->setAlignment(Qt::AlignRight);
    // A total that depends on a box being typed in is stale until computed again.
    connect(rate_, &QLineEdit::textChanged, this, [this] {
        converted_->clear();
        grandTotal_->clear();
    });
    // The cash box feeds only the grand total, so the converted Euro total stays shown while it is
    // edited.
    connect(cash_, &QLineEdit::textChanged, this, [this] { grandTotal_->clear(); });
    // Enter in either box recomputes, as the compute picture does.
    connect(rate_, &QLineEdit::returnPressed, this, &BalancesSummaryPanel::Recompute);
    connect(cash_, &QLineEdit::returnPressed, this, &BalancesSummaryPanel::Recompute);

    compute_ =
        MakePictureButton(QStringLiteral("Image_Recap_0"), QStringLiteral("validate"), QString(), this);
    compute_->setToolTip(QStringLiteral("Calculer les totaux"));
    close_ = MakePictureButton(QStringLiteral("Image_Recap_1"), QStringLiteral("exit"), QString(), this);
    close_->setToolTip(QStringLiteral("Fermer (Échap)"));
    connect(compute_, &PictureButton::clicked, this, &BalancesSummaryPanel::Recompute);
    connect(close_, &PictureButton::clicked, this, &BalancesSummaryPanel::closed);

    // The boxes and totals stand under the list's columns.
    const int agencyWidth = grid_->columnWidth(kAgency) + grid_->frameWidth();
    // The totals and both boxes take the "DA" column's width; the "Euro" column was given the same
    // width (1900), so they fit under whichever column they stand in.
    for (QWidget* w : {static_cast<QWidget*>(totalDinars_), static_cast<QWidget*>(totalEuros_),
                       static_cast<QWidget*>(converted_), static_cast<QWidget*>(grandTotal_),
                       static_cast<QWidget*>(rate_), static_cast<QWidget*>(cash_)})
        w->setFixedWidth(grid_->columnWidth(kDinars));

    auto* top = new QHBoxLayout;
    top->addWidget(PanelTitle(QStringLiteral("Etat Récapitulatif"), this, QStringLiteral("Label_Recap")), 1);
    top->addWidget(close_, 0, Qt::AlignRight | Qt::AlignTop);

    auto* balances = new QLabel(QStringLiteral("Soldes"), this);
    balances->setAlignment(Qt::AlignCenter);
    balances->setFrameShape(QFrame::Panel);
    balances->setFrameShadow(QFrame::Raised);
    // The "Soldes" heading spans both amount columns and starts at agencyWidth, which includes the
    // grid's frame, so it sits right above them.
    balances->setFixedWidth(grid_->columnWidth(kDinars) + grid_->columnWidth(kEuros));
    auto* heading = new QHBoxLayout;
    heading->setSpacing(0);
    heading->addSpacing(agencyWidth);
    heading->addWidget(balances);
    heading->addStretch(1);

    auto* totals = new QGridLayout;
    totals->setHorizontalSpacing(0);
    totals->setColumnMinimumWidth(0, agencyWidth);
    const auto caption = [this](const QString& text) {
        auto* label = new QLabel(text, this);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return label;
    };
    auto* rateCaption = caption(QStringLiteral("Taux : "));
    rateCaption->setBuddy(rate_);
    rateCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* cashCaption = caption(QStringLiteral("Espèces"));
    cashCaption->setBuddy(cash_);
    totals->addWidget(caption(QStringLiteral("Totaux")), 0, 0);
    totals->addWidget(totalDinars_, 0, 1);
    totals->addWidget(totalEuros_, 0, 2);
    totals->addWidget(rateCaption, 1, 0);
    totals->addWidget(converted_, 1, 1);
    totals->addWidget(rate_, 1, 2);
    totals->addWidget(cashCaption, 2, 0);
    totals->addWidget(cash_, 2, 1);
    totals->addWidget(caption(QStringLiteral("Total Général")), 3, 0);
    totals->addWidget(grandTotal_, 3, 1);
    // The compute picture spans rows 2 and 3 of the amount column, beside the cash box and the
    // grand total.
    totals->addWidget(compute_, 2, 2, 2, 1, Qt::AlignCenter);
    // The stretch in the empty fourth column takes any extra width, so the first three keep the
    // widths that line them up with the list.
    totals->setColumnStretch(3, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(heading);
    layout->addWidget(grid_, 1);
    layout->addLayout(totals);
    resize(sizeHint());
    // Built hidden; the owner shows and raises it, then calls Fill.
    hide();
}

// Both sums are reset first, so filling again replaces the earlier figures instead of adding to
// them.
void BalancesSummaryPanel::Fill(const QList<Account>& accounts, const QHash<int, Cents>& balances) {
    QList<QStringList> rows;
    QList<int> nums;
    dinars_ = 0;
    euros_ = 0;
    for (const Account& a : accounts) {
        QStringList cells{a.agence.trimmed(), QString(), QString()};
        const auto it = balances.constFind(a.num);
        if (it != balances.constEnd()) {
            // The cell is chosen by currency and gets a trailing blank. For example, a Euro
            // account with 12345 cents puts its formatted amount under "Euro" and adds 12345 to
            // euros_, while "DA" stays empty.
            cells[a.IsEuro() ? kEuros : kDinars] = FormatCents(*it, kBankAmount) + u' ';
            (a.IsEuro() ? euros_ : dinars_) += *it;
        }
        rows.append(cells);
        nums.append(a.num);
    }
    grid_->SetRows(rows, nums);
    // A row becomes current only when there is one, so an empty account list leaves no selection.
    if (!rows.isEmpty()) grid_->SetCurrentRow(0);
    // The totals are redone at once from the new sums, with the rate and cash still as typed.
    Recompute();
}

std::optional<qint64> BalancesSummaryPanel::Rate() const {
    // An empty box counts as 0 and is never refused; otherwise the trimmed text goes to
    // ParseRateMillionths, and an empty optional means it could not be read.
    if (rate_->text().trimmed().isEmpty()) return 0;
    return ParseRateMillionths(rate_->text().trimmed());
}

std::optional<Cents> BalancesSummaryPanel::Cash() const {
    // As for the rate, an empty box is 0 and only text that ParseTypedCents cannot read is
    // refused.
    if (cash_->text().trimmed().isEmpty()) return 0;
    return ParseTypedCents(cash_->text().trimmed());
}

// The message is shown first, then the caret goes back to the box with its text selected, so the
// next keys typed replace what was refused.
void BalancesSummaryPanel::Refuse(QLineEdit* box) {
    messages_.Inform(QStringLiteral("Montant incorrect"), Messages::Icon::Error, kTitleAttention);
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

// The two sums are always shown. The dependent totals are emptied before anything is read, so a
// refusal leaves them empty. The rate is read before the cash, so a bad rate stops here with one
// message and the cash is not looked at. For example, with dinars_ 500000, an empty rate and an
// empty cash box, the converted total is ConvertCents(euros_, 0) and the grand total is that plus
// 500000.
void BalancesSummaryPanel::Recompute() {
    totalDinars_->setText(TotalText(dinars_));
    totalEuros_->setText(TotalText(euros_));
    converted_->clear();
    grandTotal_->clear();
    const std::optional<qint64> rate = Rate();
    if (!rate) {
        Refuse(rate_);
        return;
    }
    const Cents converted = ConvertCents(euros_, *rate);
    converted_->setText(TotalText(converted));
    const std::optional<Cents> cash = Cash();
    if (!cash) {
        Refuse(cash_);
        return;
    }
    // The grand total is summed in cents, never from the texts shown, and TotalText leaves a zero
    // result empty.
    grandTotal_->setText(TotalText(converted + dinars_ + *cash));
}

void BalancesSummaryPanel::keyPressEvent(QKeyEvent* event) {
    // Escape is handled here and not passed on; every other key goes to OverlayPanel.
    if (event->key() == Qt::Key_Escape) {
        emit closed();
        return;
    }
    OverlayPanel::keyPressEvent(event);
}

}  // namespace orvane
