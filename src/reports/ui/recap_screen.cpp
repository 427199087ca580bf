/*
 * Shows the consultations of a day or a period, opens a listed patient's medical file, prints the
 * list through a report template and saves it as CSV. A date panel over the grid is shown at
 * opening. Its chosen signal runs Choose, which reads the listing with RecapStore::List and hands
 * it to ShowListing; there the grid fetches each page's cells through RecapStore::Rows. listing_
 * is the shared state: Zoom takes the patient number at the current row, Print pairs its patient
 * numbers with the grid's cells, and Export rereads every line at once. While the panel is
 * visible, Zoom, Print and Export do nothing.
 */
#include "reports/ui/recap_screen.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "common/amount_format.h"
#include "common/csv_export.h"
#include "common/document_header.h"
#include "common/guarded_action.h"
#include "common/messages.h"
#include "common/report_printing.h"
#include "common/ui/csv_file_chooser.h"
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

const QString kTemplate = QStringLiteral("RCP_List.RPT");
const QString kTitle = QStringLiteral("Récap des consultations");

// Grid columns: N°, then the patient (name, first name, sex, age), then the consultation.
enum Column { kOrdinal, kName, kFirstName, kSex, kAge, kDiagnosis, kDate, kHour, kMinute, kFee };

QString ValueCell(const QVariant& value) {
    if (value.isNull()) return {};
    // Numbers stored as REAL show without their ".0"; texts (the hour "09") as stored.
    if (value.typeId() == QMetaType::Double) return QString::number(value.toDouble(), 'g', 15);
    return value.toString().trimmed();
}

// Returns nine cells, name to fee. The N° column is not among them, so cell i belongs to grid
// column i + 1. Sex shows M only for a stored 0; a null or any other value shows F. When the
// patient record is gone, name, first name and sex are blank, while the consultation cells stay
// filled.
QStringList Cells(const RecapRow& r) {
    QStringList cells;
    if (r.patientFound)
        cells << r.name << r.firstName
              << (r.sex.isNull() || r.sex.toDouble() != 0 ? QStringLiteral("F") : QStringLiteral("M"));
    else
        cells << QString() << QString() << QString();
    cells << ValueCell(r.age) << r.diagnosis << r.date << ValueCell(r.hour) << ValueCell(r.minute)
          << (r.fee.isNull() ? QString() : FormatAmount(r.fee.toDouble(), kWholeAmount) + u' ');
    return cells;
}

// A saved line: the cells as the grid shows them, with the age, the time and the fee as
// numbers (the fee to the cent, not rounded as shown) and the date as a date.
CsvRow CsvCells(int ordinal, const RecapRow& r) {
    const QStringList cells = Cells(r);
    // The N° is the ordinal the caller passes, not a cell of the grid.
    CsvRow row{CsvCell::Integer(ordinal)};
    for (int column = kName; column <= kFee; ++column) {
        // Cells has no N° column, so grid column c reads cell c − 1.
        const QString& text = cells.at(column - 1);
        switch (column) {
            case kAge:
            case kHour:
            case kMinute:
                row << CsvCell::Number(text);
                break;
            case kDate:
                row << CsvCell::DateText(text);
                break;
            case kFee:
                row << (r.fee.isNull() ? CsvCell() : CsvCell::StoredAmount(r.fee.toDouble()));
                break;
            default:
                row << CsvCell::Text(text);
        }
    }
    return row;
}

// "Patient" over columns 0 to 4 and "Consultation" over 5 to 9, as wide as their columns.
QHBoxLayout* GroupHeadings(RecordGrid* grid, QWidget* parent) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    QLabel* groups[] = {new QLabel(QStringLiteral("Patient"), parent),
                        new QLabel(QStringLiteral("Consultation"), parent)};
    groups[0]->setObjectName(QStringLiteral("Label_Patient"));
    groups[1]->setObjectName(QStringLiteral("Label_Consultation"));
    for (QLabel* group : groups) {
        group->setAlignment(Qt::AlignCenter);
        group->setFrameShape(QFrame::Panel);
        group->setFrameShadow(QFrame::Raised);
        row->addWidget(group);
    }
    row->addStretch(1);
    // The patient label spans the row header (when visible), the grid frame and columns 0 to 4.
    // The consultation label spans columns 5 to 9. Refitting on each sectionResized keeps both
    // labels over their columns when one is resized.
    const auto fit = [grid, groups] {
        int patient = grid->verticalHeader()->isVisible() ? grid->verticalHeader()->width() : 0;
        patient += grid->frameWidth();
        for (int column = kOrdinal; column <= kAge; ++column) patient += grid->columnWidth(column);
        int consultation = 0;
        for (int column = kDiagnosis; column <= kFee; ++column) consultation += grid->columnWidth(column);
        groups[0]->setFixedWidth(patient);
        groups[1]->setFixedWidth(consultation);
    };
    fit();
    QObject::connect(grid->horizontalHeader(), &QHeaderView::sectionResized, parent, fit);
    return row;
}

}  // namespace

RecapScreen::RecapScreen(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(screens::kRecap);
    setWindowTitle(kTitle);
    setModal(true);
    PrepareScreen(this);

    auto* title = TitlePanel(kTitle, this);
    caption_ = PanelTitle(QStringLiteral("/"), this, QStringLiteral("Label_Selection"));

    QWidget* buttonArea = CommandFrame(
        this, {{QStringLiteral("search"), QStringLiteral("Autres dates"), [this] { OtherDates(); }},
               {QStringLiteral("analyse"), QStringLiteral("ZOOM"), [this] { Zoom(); }},
               {QStringLiteral("print"), QStringLiteral("Imprimer"), [this] { Print(); }},
               {QStringLiteral("exit"), QStringLiteral("Quitter"), [this] { Quit(); }}});
    AddExportButton(buttonArea->findChild<PictureButton*>(QStringLiteral("Image1_2")), [this] { Export(); });

    grid_ = new RecordGrid(this);
    grid_->setObjectName(QStringLiteral("Grid1"));
    grid_->SetColumns(
        {QStringLiteral("N°"), QStringLiteral("Nom"), QStringLiteral("Prénom"), QStringLiteral("Sexe"),
         QStringLiteral("Age"), QStringLiteral("Diagnostic"), QStringLiteral("Date"), QStringLiteral("Heure"),
         QStringLiteral("Mn"), QStringLiteral("Honor.")},
        {600, 1800, 1800, 600, 600, 2400, 1300, 700, 600, 1100});
    grid_->SetCentred({kOrdinal, kSex, kAge, kDate, kHour, kMinute});
    grid_->SetAlignment(kFee, Qt::AlignRight | Qt::AlignVCenter);
    // The grid stays disabled until ShowListing has at least one line.
    grid_->setEnabled(false);
    // The double-clicked row is made current first because Zoom reads the current row.
    connect(grid_, &RecordGrid::rowDoubleClicked, this, [this](int row) {
        grid_->SetCurrentRow(row);
        Zoom();
    });

    total_ = new QLabel(QStringLiteral("/"), this);
    total_->setObjectName(QStringLiteral("Label_Total"));
    total_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    total_->setFrameShape(QFrame::Panel);
    total_->setFrameShadow(QFrame::Sunken);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(caption_);
    layout->addWidget(buttonArea);
    layout->addLayout(GroupHeadings(grid_, this));
    layout->addWidget(grid_, 1);
    layout->addWidget(total_);

    choicePanel_ = new OverlayPanel(grid_, this);
    choicePanel_->setObjectName(QStringLiteral("Frame_Choix"));
    choicePanel_->SetFillCovered(false);
    choicePanel_->AddCovered(buttonArea);
    dayPeriod_ = new DayPeriodPanel(*session_.messages, choicePanel_);
    auto* panelLayout = new QVBoxLayout(choicePanel_);
    panelLayout->addWidget(dayPeriod_);
    connect(dayPeriod_, &DayPeriodPanel::chosen, this, &RecapScreen::Choose);
    connect(dayPeriod_, &DayPeriodPanel::cancelled, this, &RecapScreen::CancelChoice);

    int width = 0;
    for (int column = 0; column < grid_->Model()->columnCount(); ++column)
        width += grid_->columnWidth(column);
    resize(width + 60, 560);

    // The date panel is in front at opening, on today.
    dayPeriod_->Reset(QDate::currentDate());
    choicePanel_->show();
    choicePanel_->raise();
}

QString RecapScreen::Caption() const { return caption_->text(); }

QString RecapScreen::TotalText() const { return total_->text(); }

void RecapScreen::ShowListing(const RecapListing& listing) {
    listing_ = listing;
    Database* db = session_.PracticeDB.get();
    // Only db is captured, not the screen. For each page, the grid receives one cell list per
    // number; a number no longer found (num 0) gets an empty list.
    grid_->SetLazyRows(listing_.nums, [db](const QList<int>& page) {
        QList<QStringList> cells;
        // Read while the view paints: a refusal leaves the rows empty rather than escaping.
        try {
            for (const RecapRow& r : RecapStore(*db).Rows(page))
                cells.append(r.num ? Cells(r) : QStringList());
        } catch (const StoreError&) {
        }
        return cells;
    });
    // A year's recap numbers its lines with five digits: the "N°" column widens to show them.
    const int ordinalWidth = grid_->fontMetrics().horizontalAdvance(QString::number(listing_.Count())) +
                             2 * grid_->fontMetrics().averageCharWidth();
    if (grid_->columnWidth(kOrdinal) < ordinalWidth) grid_->setColumnWidth(kOrdinal, ordinalWidth);
    // A zero total leaves the box empty.
    total_->setText(listing_.total != 0 ? FormatAmount(listing_.total, kWholeAmountWide) + u' ' : QString());
    grid_->setEnabled(listing_.Count() > 0);
    // Row 0 is made current so Zoom has a row at once.
    if (listing_.Count() > 0) grid_->SetCurrentRow(0);
}

void RecapScreen::Choose(const DayPeriodChoice& choice) {
    // A choice that arrives while the panel is hidden is ignored.
    if (!choicePanel_->isVisible()) return;
    RecapListing listing;
    // A false result leaves the screen as it was.
    if (!GuardedAction(*session_.messages,
                       [&] { listing = RecapStore(*session_.PracticeDB).List(choice.first, choice.last); }))
        return;
    // Returning before hide keeps the panel in front, so other dates can be tried at once.
    if (listing.Count() == 0) {
        // The list shown stays as it was.
        session_.messages->Inform(choice.period ? QStringLiteral("Aucune consultation durant cette période")
                                                : QStringLiteral("Aucune consultation durant cette périonde"),
                                  Messages::Icon::Error, kTitleOrvane);
        return;
    }
    // Hidden first: the panel gives the grid back the state it had when the panel was shown.
    choicePanel_->hide();
    ShowListing(listing);
    const QString first = ChoiceDateText(choice.first);
    // Qt numbers Monday 1 to Sunday 7; % 7 + 1 maps Sunday to 1 and Saturday to 7. So a Wednesday
    // (3) reads DayNames[4].
    caption_->setText(choice.period
                          ? QStringLiteral("Période du  ") + first + QStringLiteral(" au ") +
                                ChoiceDateText(choice.last)
                          : QStringLiteral("Journée du ") +
                                session_.DayNames.at(static_cast<size_t>(choice.first.dayOfWeek() % 7 + 1)) +
                                QStringLiteral("  ") + first);
    grid_->setFocus();
}

void RecapScreen::CancelChoice() {
    choicePanel_->hide();
    grid_->setFocus();
}

void RecapScreen::OtherDates() {
    choicePanel_->show();
    choicePanel_->raise();
    dayPeriod_->FocusFirstBox();
}

void RecapScreen::Zoom() {
    if (choicePanel_->isVisible() || grid_->RowCount() == 0) return;
    const int row = grid_->CurrentRow();
    // The grid row indexes listing_ directly, so grid rows must stay in listing order.
    if (row < 0 || row >= listing_.Count()) return;
    const int patientNum = listing_.patientNums[row];
    std::optional<QString> card;
    if (!GuardedAction(*session_.messages,
                       [&] { card = RecapStore(*session_.PracticeDB).CardOf(patientNum); }))
        return;
    // A consultation whose patient was deleted has no medical file to open.
    if (!card) return;
    // The session fields are set before Open is called.
    session_.DialogResult = DialogResultCode::ReadOnlyFile;
    session_.PassedText = *card;
    session_.CurrentNum = patientNum;
    session_.navigator->Open(screens::kMedicalFile, this);
}

void RecapScreen::Print() {
    if (choicePanel_->isVisible() || grid_->RowCount() == 0) return;
    // The list as shown, top to bottom; a number read from an empty cell is 0.
    QList<RecapPrintLine> lines;
    lines.reserve(grid_->RowCount());
    for (int row = 0; row < grid_->RowCount(); ++row) {
        RecapPrintLine line;
        // The patient number comes from listing_ at the same index as the grid row.
        line.patientNum = listing_.patientNums[row];
        line.age = grid_->CellText(row, kAge).toDouble();
        line.diagnosis = grid_->CellText(row, kDiagnosis);
        line.date = grid_->CellText(row, kDate);
        line.hour = grid_->CellText(row, kHour).toDouble();
        line.minute = grid_->CellText(row, kMinute).toDouble();
        line.fee = grid_->CellText(row, kFee);
        lines.append(line);
    }
    const IdentityTexts identity = session_.PracticeIdentityTexts;
    const QString caption = caption_->text();
    const QString total = total_->text();
    PrintJob job;
    job.templateName = kTemplate;
    job.absentMessage = QStringLiteral("Fichier ") + kTemplate + QStringLiteral(" absent");
    job.absentIcon = Messages::Icon::Information;
    // The lambda holds copies of the lines, identity and texts, so the fill never reads the
    // screen. It writes the header texts, then Prov and Textes, through the Database it is given.
    job.fill = [lines, identity, caption, total](Database& db) {
        SaveHeaderTexts(db, identity);
        RecapStore(db).FillPrintList(lines, caption, total);
    };
    PrintThroughTemplate(session_.PracticePrintContext(), job);
}

void RecapScreen::Export() {
    // The check uses the listing rather than the grid, since every line is read again below.
    if (choicePanel_->isVisible() || listing_.Count() == 0) return;
    const QString path =
        chooseCsv_(this, CsvFileName(QStringLiteral("Recap_consultations"), QDate::currentDate()));
    // Nothing is written when no path was returned.
    if (path.isEmpty()) return;
    CsvTable table;
    table.headings = ShownHeadings(*grid_->Model());
    {
        // The grid reads the lines on screen only: the whole period is read here at once.
        WaitCursor wait;
        QList<RecapRow> rows;
        if (!GuardedAction(*session_.messages,
                           [&] { rows = RecapStore(*session_.PracticeDB).Rows(listing_.nums); }))
            return;
        table.rows.reserve(rows.size() + 1);
        // A consultation no longer found (num 0) gives no line, but the ordinals follow list
        // positions, so each line keeps the number of its place. The reserve's extra slot is for
        // the total row.
        for (qsizetype i = 0; i < rows.size(); ++i)
            if (rows[i].num != 0) table.rows << CsvCells(static_cast<int>(i) + 1, rows[i]);
        // The total of the fees under their column, as the total box under the grid.
        CsvRow total(grid_->Model()->columnCount());
        total[kName] = CsvCell::Text(QStringLiteral("Total"));
        total[kFee] = CsvCell::StoredAmount(listing_.total);
        table.rows << total;
    }
    // The wait cursor ends with the block above, before the file is written.
    WriteCsvFile(path, table, *session_.messages);
}

void RecapScreen::Quit() { accept(); }

// Escape first closes a shown choice panel. Otherwise it leaves through Quit, so the dialog ends
// accepted rather than rejected.
void RecapScreen::reject() {
    if (choicePanel_->isVisible())
        CancelChoice();
    else
        Quit();
}

void RecapScreen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Focus goes to whatever is in front: the first date box while the panel is shown, otherwise
    // the grid.
    if (choicePanel_->isVisible())
        dayPeriod_->FocusFirstBox();
    else
        grid_->setFocus();
}

}  // namespace orvane
