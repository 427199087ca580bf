/*
 * Builds the account choice overlay: a three-column RecordGrid of accounts, with a confirm picture
 * and a cancel picture under it. SetAccounts keeps its own copy of the accounts next to the grid
 * rows, which are keyed by Num. Find and AccountLine answer from that copy, while Chosen reads the
 * grid's current record. The confirm picture, a double-click and Enter in the grid all go through
 * Confirm, which emits confirmed only while the panel is shown; the cancel picture and Escape emit
 * cancelled.
 */
#include "bank/ui/account_choice_panel.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "common/ui/form_builder.h"
#include "common/ui/picture_button.h"
#include "common/ui/record_grid.h"

namespace orvane {

AccountChoicePanel::AccountChoicePanel(QWidget* over, const QString& confirmCaption,
                                       const QString& cancelCaption, const QString& confirmTip,
                                       const QString& cancelTip, QWidget* parent)
    : OverlayPanel(over, parent) {
    setObjectName(QStringLiteral("Frame_Comptes"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    SetFillCovered(false);

    grid_ = new RecordGrid(this);
    grid_->setObjectName(QStringLiteral("Grid_Comptes"));
    grid_->SetColumns({QStringLiteral("Numéro"), QStringLiteral("Etablissem."), QStringLiteral("Agence")},
                      {2100, 1500, 2100}, false);
    grid_->SetCentred({0});
    grid_->setMinimumHeight(grid_->UnitsToPixels(2200));
    grid_->setMinimumWidth(grid_->UnitsToPixels(6300));
    // The filter catches Enter in the grid before the grid handles it; see eventFilter.
    grid_->installEventFilter(this);
    // A double-click confirms whichever row is current; the row index passed in is ignored.
    connect(grid_, &RecordGrid::rowDoubleClicked, this, [this](int) { Confirm(); });

    confirm_ =
        MakePictureButton(QStringLiteral("Image_Compte_0"), QStringLiteral("validate"), confirmCaption, this);
    cancel_ =
        MakePictureButton(QStringLiteral("Image_Compte_1"), QStringLiteral("cancel"), cancelCaption, this);
    if (!confirmTip.isEmpty()) confirm_->setToolTip(confirmTip);
    if (!cancelTip.isEmpty()) cancel_->setToolTip(cancelTip);
    connect(confirm_, &PictureButton::clicked, this, &AccountChoicePanel::Confirm);
    connect(cancel_, &PictureButton::clicked, this, &AccountChoicePanel::cancelled);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PanelTitle(QStringLiteral("Compte à afficher"), this));
    layout->addWidget(grid_);
    layout->addLayout(ButtonRow({confirm_, cancel_}));
    resize(sizeHint());
    hide();
}

void AccountChoicePanel::SetAccounts(const QList<Account>& accounts) {
    accounts_ = accounts;
    QList<QStringList> rows;
    QList<int> nums;
    for (const Account& a : accounts) {
        // Only the number is trimmed for display; the institution and the agency are shown as
        // stored.
        rows.append({a.numero.trimmed(), a.etab, a.agence});
        nums.append(a.num);
    }
    grid_->SetRows(rows, nums);
    // Selecting row 0 makes the first account the one that Chosen returns.
    if (!rows.isEmpty()) grid_->SetCurrentRow(0);
}

int AccountChoicePanel::Chosen() const { return grid_->CurrentRecordNum(); }

void AccountChoicePanel::Choose(int num) {
    // indexOf gives -1 for an unknown number, and then the current row stays as it was.
    const int row = static_cast<int>(grid_->RecordNums().indexOf(num));
    if (row >= 0) grid_->SetCurrentRow(row);
}

const Account* AccountChoicePanel::Find(int num) const {
    // This is a linear search over the kept copy. The returned pointer is valid only until the
    // next SetAccounts replaces accounts_.
    for (const Account& a : accounts_)
        if (a.num == num) return &a;
    return nullptr;
}

QString AccountChoicePanel::AccountLine(int num) const {
    const Account* a = Find(num);
    if (!a) return {};
    return QStringLiteral("Compte N° : ") + a->numero.trimmed() + QStringLiteral(" / ") + a->etab.trimmed() +
           QStringLiteral(" / ") + a->agence.trimmed();
}

void AccountChoicePanel::Confirm() {
    // Confirmations that arrive while the panel is hidden are dropped.
    if (!isVisible()) return;
    emit confirmed(Chosen());
}

bool AccountChoicePanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Confirm();
            // Returning true keeps Enter from reaching the grid itself.
            return true;
        }
    }
    return OverlayPanel::eventFilter(watched, event);
}

void AccountChoicePanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Escape is consumed here and not passed on to OverlayPanel's own key handling.
        emit cancelled();
        return;
    }
    OverlayPanel::keyPressEvent(event);
}

}  // namespace orvane
