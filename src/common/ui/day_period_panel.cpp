/*
 * Builds the day-or-period chooser as two tab pages of date boxes with OK and cancel pictures. The
 * OK pictures and Enter in any box, wired through a FocusChain per tab, lead to ConfirmDay or
 * ConfirmPeriod. Both run each box through CheckedDate, which first applies the box's own leaving
 * check and then requires a full dd/MM/yyyy day. A success emits `chosen` with both bounds; any
 * failure shows a message and leaves the panel open with the caret in the box at fault.
 */
#include "common/ui/day_period_panel.h"

#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/messages.h"
#include "common/ui/date_box.h"
#include "common/ui/focus_chain.h"
#include "common/ui/form_builder.h"
#include "common/ui/picture_button.h"

namespace orvane {
namespace {

// Title of the "Date incorrecte" message only; the reversed-dates message uses kTitleOrvane
// instead.
const QString kTitleChoice = QStringLiteral("Attention");

DateBox* MakeDateBox(Messages& messages, const QString& objectName, QWidget* parent) {
    auto* box = new DateBox(messages, parent);
    box->setObjectName(objectName);
    // Silent refusal on leaving: the box is emptied and keeps the caret.
    box->SetKeepFocusOnRefusal(true);
    // Sized for a sample one digit longer than a full date, plus 12 pixels, so that a complete
    // date shows without scrolling.
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
    return box;
}

QHBoxLayout* DateRow(const QString& caption, DateBox* box) {
    QHBoxLayout* row = CaptionRow(caption, box, 40);
    // The trailing stretch keeps the fixed-width box at the left instead of spreading the row.
    row->addStretch(1);
    return row;
}

}  // namespace

QString ChoiceDateText(const QDate& date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }

DayPeriodPanel::DayPeriodPanel(Messages& messages, QWidget* parent) : QWidget(parent), messages_(messages) {
    setObjectName(QStringLiteral("Frame_Dates"));
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("Onglets_Dates"));

    // The pages are created without a parent; addTab below reparents them into the tab widget.
    auto* dayPage = new QWidget;
    day_ = MakeDateBox(messages_, QStringLiteral("Text_Jour"), dayPage);
    auto* dayOk = MakePictureButton(QStringLiteral("Image_OK_Jour"), QStringLiteral("validate"),
                                    QStringLiteral("OK"), dayPage);
    auto* dayCancel = MakePictureButton(QStringLiteral("Image_Annuler_Jour"), QStringLiteral("cancel"),
                                        QStringLiteral("Annuler"), dayPage);
    auto* dayLayout = new QVBoxLayout(dayPage);
    dayLayout->addLayout(DateRow(QStringLiteral(" Du"), day_));
    dayLayout->addStretch(1);
    dayLayout->addLayout(ButtonRow({dayOk, dayCancel}));

    auto* periodPage = new QWidget;
    from_ = MakeDateBox(messages_, QStringLiteral("Text_Du"), periodPage);
    to_ = MakeDateBox(messages_, QStringLiteral("Text_Au"), periodPage);
    auto* periodOk = MakePictureButton(QStringLiteral("Image_OK_Periode"), QStringLiteral("validate"),
                                       QStringLiteral("OK"), periodPage);
    auto* periodCancel = MakePictureButton(QStringLiteral("Image_Annuler_Periode"), QStringLiteral("cancel"),
                                           QStringLiteral("Annuler"), periodPage);
    auto* periodLayout = new QVBoxLayout(periodPage);
    periodLayout->addLayout(DateRow(QStringLiteral(" Du"), from_));
    periodLayout->addLayout(DateRow(QStringLiteral(" Au"), to_));
    periodLayout->addStretch(1);
    periodLayout->addLayout(ButtonRow({periodOk, periodCancel}));

    // The day tab is added first, so it has index 0; PeriodShown and Reset rely on the period tab
    // being index 1.
    tabs_->addTab(dayPage, QStringLiteral("Une journée"));
    tabs_->addTab(periodPage, QStringLiteral("Une période"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs_);

    connect(dayOk, &PictureButton::clicked, this, &DayPeriodPanel::ConfirmDay);
    connect(periodOk, &PictureButton::clicked, this, &DayPeriodPanel::ConfirmPeriod);
    connect(dayCancel, &PictureButton::clicked, this, &DayPeriodPanel::Cancel);
    connect(periodCancel, &PictureButton::clicked, this, &DayPeriodPanel::Cancel);

    // Enter in a box is the OK of its tab (the chain refuses it while a date is half typed).
    auto* dayKeys = new FocusChain({day_}, this);
    dayKeys->SetEnterAction(day_, [this] { ConfirmDay(); });
    auto* periodKeys = new FocusChain({from_, to_}, this);
    periodKeys->SetEnterAction(from_, [this] { ConfirmPeriod(); });
    periodKeys->SetEnterAction(to_, [this] { ConfirmPeriod(); });
}

void DayPeriodPanel::Reset(const QDate& today) {
    // All three boxes are reset, so the period tab also opens on today-to-today.
    for (DateBox* box : {day_, from_, to_}) box->setText(ChoiceDateText(today));
    tabs_->setCurrentIndex(0);
}

void DayPeriodPanel::FocusFirstBox() { (PeriodShown() ? from_ : day_)->setFocus(Qt::OtherFocusReason); }

bool DayPeriodPanel::PeriodShown() const { return tabs_->currentIndex() == 1; }

QDate DayPeriodPanel::CheckedDate(DateBox* box) {
    // Enter and the OK picture do not leave the box, so its own check on leaving has not run:
    // a day that does not exist (31/02) is emptied here as it would be there.
    if (box->CheckDate()) {
        const QString text = box->text().trimmed();
        const QDate date = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
        // The length test is needed as well as the parse. An empty box passes CheckDate, but its
        // length of 0 fails here, so it also gets "Date incorrecte".
        if (text.size() == 10 && date.isValid()) return date;
    }
    messages_.Inform(QStringLiteral("Date incorrecte"), Messages::Icon::Error, kTitleChoice);
    // The caret goes back into the box at fault so that the user can type the date again.
    box->setFocus(Qt::OtherFocusReason);
    return {};
}

void DayPeriodPanel::ConfirmDay() {
    const QDate day = CheckedDate(day_);
    if (!day.isValid()) return;
    // A single day is sent with the same date as both bounds.
    emit chosen({false, day, day});
}

void DayPeriodPanel::ConfirmPeriod() {
    // The "Du" box is checked before the "Au" box, and the method stops at the first failure, so
    // at most one message appears even when both dates are wrong.
    const QDate first = CheckedDate(from_);
    if (!first.isValid()) return;
    const QDate last = CheckedDate(to_);
    if (!last.isValid()) return;
    // daysTo + 1 is the number of days in the period. From 12/03 to 11/03 it gives 0, which is
    // accepted as an empty period. From 12/03 to 10/03 it gives -1, which is refused.
    if (first.daysTo(last) + 1 < 0) {
        messages_.Inform(QStringLiteral("Dates inversées"), Messages::Icon::Error, kTitleOrvane);
        return;
    }
    emit chosen({true, first, last});
}

void DayPeriodPanel::Cancel() { emit cancelled(); }

}  // namespace orvane
