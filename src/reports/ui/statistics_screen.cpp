/*
 * Builds a two-tab dialog: a table of consultation counts by diagnosis and by sex within age
 * classes, and a bar chart of the male and female counts per class. The user first picks a day or
 * a period and the upper age bounds on an overlay panel; Choose asks StatisticsStore for the
 * counts, and ShowStatistics fills the grid, the total boxes, the fee box and the diagnosis list.
 * The last Statistics is kept in stats_, so DrawChart can redraw for any list entry without
 * another query, and headings_ carries the class captions to the grid, the chart and the prints.
 * The criteria and diagnosis panels never open together, and Escape closes whichever is shown
 * before it quits.
 */
#include "reports/ui/statistics_screen.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

#include "common/amount_format.h"
#include "common/document_header.h"
#include "common/guarded_action.h"
#include "common/messages.h"
#include "common/report_printing.h"
#include "common/ui/focus_chain.h"
#include "common/ui/form_builder.h"
#include "common/ui/overlay_panel.h"
#include "common/ui/picture_button.h"
#include "common/ui/record_grid.h"
#include "common/ui/screen_style.h"
#include "reports/statistics_store.h"
#include "shell/screen_names.h"
#include "shell/session.h"

namespace orvane {
namespace {

// The table template is passed on by this name, while the chart template below is looked up in the
// application folder whatever the case of its letters.
const QString kTableTemplate = QStringLiteral("L_Stat.RPT");
const QString kChartTemplate = QStringLiteral("pyramide.rpt");
const QString kChartPicture = QStringLiteral("COMPARA.BMP");
const QString kTitle = QStringLiteral("Etat récapitulatif des consultations");
// The leading space matches the space put before each diagnosis name, so list entries line up; the
// same text ends the chart caption when the totals are drawn.
const QString kEnsemble = QStringLiteral(" Ensemble");
const QString kChartPrefix = QStringLiteral("Pathologie :");
// Upper bounds of the first four classes, used until a selection is made; the last class has no
// upper bound.
const AgeBounds kOpeningBounds{15, 35, 55, 65};

// Zero counts show as an empty cell; PrintTable later reads such cells back as 0.
QString CountCell(qint64 value) { return value > 0 ? QString::number(value) : QString(); }

// The file of that name in the folder, whatever the case of its letters; empty when none.
QString FindFileIgnoringCase(const QString& dir, const QString& name) {
    // The name filter lists the candidates; the comparison below keeps only a file whose name
    // differs at most in case, and that file's own spelling is returned.
    const QStringList found = QDir(dir).entryList({name}, QDir::Files);
    for (const QString& file : found)
        if (file.compare(name, Qt::CaseInsensitive) == 0) return QDir(dir).filePath(file);
    return {};
}

}  // namespace

// Builds both tabs and both overlay panels, then sizes the window to the grid's columns; headings_
// starts from the opening bounds and the chart is drawn once from the default stats_.
StatisticsScreen::StatisticsScreen(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(screens::kStatistics);
    setWindowTitle(QStringLiteral(" "));
    setModal(true);
    PrepareScreen(this);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("SSTab1"));

    // Table tab.
    auto* tablePage = new QWidget(tabs_);
    caption_ = PanelTitle(QString(), tablePage, QStringLiteral("Label_Selection_0"));
    grid_ = new RecordGrid(tablePage);
    grid_->setObjectName(QStringLiteral("Grid1"));
    // One diagnosis column, then M, F and T for each age class plus a final Totaux group:
    // kAgeClasses + 1 groups of three columns.
    QStringList headers{QStringLiteral("Diagnostic")};
    QList<int> widths{2400};
    for (int k = 0; k <= kAgeClasses; ++k) {
        headers << QStringLiteral("M") << QStringLiteral("F") << QStringLiteral("T");
        widths << 450 << 450 << 450;
    }
    grid_->SetColumns(headers, widths, false);
    // A year's counts run to five or six digits: each count column is at least that wide, so
    // that no total is cut.
    const int countWidth = std::max(grid_->UnitsToPixels(450),
                                    grid_->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 8);
    // Overrides the 450-unit widths set just above for every count column, 1 to kStatColumns;
    // column 0 keeps its diagnosis width.
    for (int c = 1; c <= kStatColumns; ++c) grid_->setColumnWidth(c, countWidth);
    QList<int> centred;
    for (int c = 1; c <= kStatColumns; ++c) centred << c;
    grid_->SetCentred(centred);

    // A heading row above the grid: an empty label as wide as the diagnosis column, then one label
    // per class spanning its three count columns, so each caption sits over its M, F and T.
    auto* classRow = new QHBoxLayout;
    classRow->setSpacing(0);
    auto* diagHeading = new QLabel(QString(), tablePage);
    diagHeading->setFixedWidth(grid_->UnitsToPixels(2400));
    classRow->addWidget(diagHeading);
    for (int k = 0; k <= kAgeClasses; ++k) {
        // Class captions start empty and are set from headings_ in ShowStatistics; the last group
        // is always the totals.
        auto* label = new QLabel(k < kAgeClasses ? QString() : QStringLiteral("Totaux"), tablePage);
        label->setObjectName(QStringLiteral("Label_Classe_%1").arg(k));
        label->setAlignment(Qt::AlignCenter);
        label->setFixedWidth(3 * countWidth);
        classRow->addWidget(label);
    }
    classRow->addStretch();

    // One read-only box per count column, each as wide as the grid column above it, to hold the
    // column totals.
    auto* totalsRow = new QHBoxLayout;
    totalsRow->setSpacing(0);
    auto* totalsCaption = new QLabel(QStringLiteral("Totaux"), tablePage);
    totalsCaption->setFixedWidth(grid_->UnitsToPixels(2400));
    totalsRow->addWidget(totalsCaption);
    for (int c = 0; c < kStatColumns; ++c) {
        auto* box = MakeBox(QStringLiteral("Text_Total_%1").arg(c), 0, tablePage);
        box->setReadOnly(true);
        box->setAccessibleName(QStringLiteral("Totaux, colonne %1").arg(c + 1));
        box->setAlignment(Qt::AlignCenter);
        box->setFixedWidth(countWidth);
        totals_[static_cast<size_t>(c)] = box;
        totalsRow->addWidget(box);
    }
    totalsRow->addStretch();

    fees_ = MakeBox(QStringLiteral("Text_Honoraires"), 0, tablePage);
    fees_->setReadOnly(true);
    fees_->setAlignment(Qt::AlignRight);
    auto* feesRow = CaptionRow(QStringLiteral("Honoraires"), fees_);
    feesRow->addStretch();

    // The Imprimer and Quitter captions are shared with the chart tab.
    const QString captions[] = {QStringLiteral("Autre Date"), QStringLiteral("Imprimer"),
                                QStringLiteral("Quitter")};
    auto* otherDate =
        MakePictureButton(QStringLiteral("Image1_0"), QStringLiteral("search"), captions[0], tablePage);
    auto* printTable =
        MakePictureButton(QStringLiteral("Image1_1"), QStringLiteral("print"), captions[1], tablePage);
    auto* quitTable =
        MakePictureButton(QStringLiteral("Image1_2"), QStringLiteral("exit"), captions[2], tablePage);
    connect(otherDate, &PictureButton::clicked, this, &StatisticsScreen::OtherDate);
    connect(printTable, &PictureButton::clicked, this, &StatisticsScreen::PrintTable);
    connect(quitTable, &PictureButton::clicked, this, &StatisticsScreen::Quit);

    auto* tableLayout = new QVBoxLayout(tablePage);
    tableLayout->addWidget(TitlePanel(kTitle, tablePage));
    tableLayout->addWidget(caption_);
    tableLayout->addLayout(classRow);
    tableLayout->addWidget(grid_, 1);
    tableLayout->addLayout(totalsRow);
    tableLayout->addLayout(feesRow);
    tableLayout->addLayout(ButtonRow({otherDate, printTable, quitTable}));
    tabs_->addTab(tablePage, QStringLiteral("Récapitulatif"));

    // Chart tab.
    auto* chartPage = new QWidget(tabs_);
    chartCaptionSelection_ = PanelTitle(QString(), chartPage, QStringLiteral("Label_Selection_1"));
    // Starts on the totals caption, matching the DrawChart(0) call at the end of the constructor.
    chartCaption_ = PanelTitle(kChartPrefix + kEnsemble, chartPage, QStringLiteral("Label_Pathologie"));
    auto* chart = new QChart;
    maleSet_ = new QBarSet(QStringLiteral(" M "));
    femaleSet_ = new QBarSet(QStringLiteral(" F "));
    auto* series = new QBarSeries;
    series->append(maleSet_);
    series->append(femaleSet_);
    chart->addSeries(series);
    auto* categories = new QBarCategoryAxis;
    chart->addAxis(categories, Qt::AlignBottom);
    series->attachAxis(categories);
    auto* valueAxis = new QValueAxis;
    // Whole numbers only on the vertical axis, since the bars are counts.
    valueAxis->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(valueAxis, Qt::AlignLeft);
    series->attachAxis(valueAxis);
    chart->setAnimationOptions(QChart::NoAnimation);
    chartView_ = new QChartView(chart, chartPage);
    chartView_->setObjectName(QStringLiteral("MSChart1"));
    chartView_->setMinimumSize(560, 320);

    auto* pathology = MakePictureButton(QStringLiteral("Image2_0"), QStringLiteral("search"),
                                        QStringLiteral("Pathologie"), chartPage);
    auto* printChart =
        MakePictureButton(QStringLiteral("Image2_1"), QStringLiteral("print"), captions[1], chartPage);
    auto* quitChart =
        MakePictureButton(QStringLiteral("Image2_2"), QStringLiteral("exit"), captions[2], chartPage);
    connect(pathology, &PictureButton::clicked, this, &StatisticsScreen::ChooseDiagnosis);
    connect(printChart, &PictureButton::clicked, this, &StatisticsScreen::PrintChart);
    connect(quitChart, &PictureButton::clicked, this, &StatisticsScreen::Quit);

    auto* chartLayout = new QVBoxLayout(chartPage);
    chartLayout->addWidget(TitlePanel(kTitle, chartPage));
    chartLayout->addWidget(chartCaptionSelection_);
    chartLayout->addWidget(chartCaption_);
    chartLayout->addWidget(chartView_, 1);
    chartLayout->addLayout(ButtonRow({pathology, printChart, quitChart}));
    tabs_->addTab(chartPage, QStringLiteral("Graphe"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);

    // The tabs stop responding while either panel is shown over them.
    BuildCriteriaPanel(tabs_);
    BuildDiagnosisPanel(tabs_);

    // The window width comes from the actual column widths, so the grid's columns fit the initial
    // width, plus a margin.
    int width = 0;
    for (int column = 0; column < grid_->Model()->columnCount(); ++column)
        width += grid_->columnWidth(column);
    resize(width + 80, 600);

    // Before any selection rowCount_ is 0, so DrawChart(0) takes the totals branch of the default
    // stats_.
    for (int k = 1; k <= kAgeClasses; ++k) headings_ << ClassHeading(kOpeningBounds, k);
    dayPeriod_->Reset(QDate::currentDate());
    DrawChart(0);
}

// The criteria panel opens only on the first show; opened_ keeps it from reopening each time the
// dialog is shown again.
void StatisticsScreen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The criteria come first, once the window (and so the panel) can really be shown.
    if (!opened_) {
        opened_ = true;
        OtherDate();
    }
}

// Builds the criteria overlay: one row per age class with its lower bound as a label, an upper
// bound box for the first four classes, and the day/period panel whose chosen and cancelled
// signals drive Choose and CancelChoice. The overlay stays hidden until OtherDate.
void StatisticsScreen::BuildCriteriaPanel(QWidget* over) {
    criteriaPanel_ = new OverlayPanel(over, this);
    criteriaPanel_->setObjectName(QStringLiteral("Frame_Criteres"));
    criteriaPanel_->SetFillCovered(false);

    auto* ages = new QGroupBox(QStringLiteral("Age"), criteriaPanel_);
    ages->setObjectName(QStringLiteral("Frame_Age"));
    auto* form = new QGridLayout(ages);
    QList<QWidget*> chain;
    for (int k = 0; k < kAgeClasses; ++k) {
        auto* lower = new QLabel(ages);
        lower->setObjectName(QStringLiteral("Label_Bas_%1").arg(k));
        lowerLabels_[static_cast<size_t>(k)] = lower;
        form->addWidget(new QLabel(QStringLiteral("De"), ages), k, 0);
        form->addWidget(lower, k, 1);
        // Only the first four classes get an upper bound box, matching the four entries of
        // boundBoxes_; later classes read "Ans et Plus" with just their lower bound label.
        if (k < 4) {
            auto* bound = MakeBox(FilteredBox::Kind::Digits, QStringLiteral("Text2_%1").arg(k), 2, ages);
            bound->setText(QString::number(kOpeningBounds[static_cast<size_t>(k)]));
            bound->setFixedWidth(bound->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
            boundBoxes_[static_cast<size_t>(k)] = bound;
            chain << bound;
            // Each change of a bound moves the lower-bound label of the next class.
            connect(bound, &QLineEdit::textChanged, this, &StatisticsScreen::RefreshLowerBounds);
            form->addWidget(new QLabel(QStringLiteral("A"), ages), k, 2);
            form->addWidget(bound, k, 3);
            form->addWidget(new QLabel(QStringLiteral("Ans"), ages), k, 4);
        } else {
            form->addWidget(new QLabel(QStringLiteral("Ans"), ages), k, 2);
            form->addWidget(new QLabel(QStringLiteral("et Plus"), ages), k, 3);
        }
    }
    // Enter and Down move to the next bound, Up to the previous; entering a box selects it.
    new FocusChain(chain, criteriaPanel_);
    // Fills every lower-bound label once all the boxes exist; with the opening bounds 15, 35, 55
    // and 65 they read 0, 16, 36, 56 and 66.
    RefreshLowerBounds();

    // The day/period panel is a child of the criteria panel, so hiding the criteria panel hides it
    // too.
    dayPeriod_ = new DayPeriodPanel(*session_.messages, criteriaPanel_);
    connect(dayPeriod_, &DayPeriodPanel::chosen, this, &StatisticsScreen::Choose);
    connect(dayPeriod_, &DayPeriodPanel::cancelled, this, &StatisticsScreen::CancelChoice);

    auto* layout = new QVBoxLayout(criteriaPanel_);
    layout->addWidget(PanelTitle(QStringLiteral("Critères"), criteriaPanel_));
    auto* row = new QHBoxLayout;
    row->addWidget(ages);
    row->addWidget(dayPeriod_);
    layout->addLayout(row);
    criteriaPanel_->hide();
}

// Builds the diagnosis overlay: a list filled by ShowStatistics, confirmed by OK or a double click
// and closed by Annuler; it stays hidden until ChooseDiagnosis.
void StatisticsScreen::BuildDiagnosisPanel(QWidget* over) {
    diagnosisPanel_ = new OverlayPanel(over, this);
    diagnosisPanel_->setObjectName(QStringLiteral("Frame_Pathologie"));
    diagnosisPanel_->SetFillCovered(false);
    diagnoses_ = new QListWidget(diagnosisPanel_);
    diagnoses_->setObjectName(QStringLiteral("List1"));
    diagnoses_->setMinimumWidth(280);
    connect(diagnoses_, &QListWidget::itemDoubleClicked, this, [this] { ConfirmDiagnosis(); });
    auto* ok = MakePictureButton(QStringLiteral("Image3_0"), QStringLiteral("validate"), QStringLiteral("OK"),
                                 diagnosisPanel_);
    auto* cancel = MakePictureButton(QStringLiteral("Image3_1"), QStringLiteral("cancel"),
                                     QStringLiteral("Annuler"), diagnosisPanel_);
    connect(ok, &PictureButton::clicked, this, &StatisticsScreen::ConfirmDiagnosis);
    connect(cancel, &PictureButton::clicked, this, &StatisticsScreen::CancelDiagnosis);
    auto* layout = new QVBoxLayout(diagnosisPanel_);
    layout->addWidget(diagnoses_);
    layout->addLayout(ButtonRow({ok, cancel}));
    diagnosisPanel_->hide();
}

// Reads the four upper bounds from their boxes in class order, for the store query and for the
// ordering check in Choose.
AgeBounds StatisticsScreen::Bounds() const {
    AgeBounds bounds{};
    for (size_t k = 0; k < bounds.size(); ++k) bounds[k] = BoundFromText(boundBoxes_[k]->text());
    return bounds;
}

// Each class starts one year after the upper bound of the class before it; the first class always
// starts at 0.
void StatisticsScreen::RefreshLowerBounds() {
    for (int k = 0; k < kAgeClasses; ++k) {
        // The boxes are built one after the other; a label waits for its box.
        if (k > 0 && boundBoxes_[static_cast<size_t>(k - 1)] == nullptr) return;
        // For example, box 1 reading 35 gives class 2 the lower bound 36.
        const int lower = k == 0 ? 0 : BoundFromText(boundBoxes_[static_cast<size_t>(k - 1)]->text()) + 1;
        lowerLabels_[static_cast<size_t>(k)]->setText(QString::number(lower));
    }
}

// Runs when the day/period panel reports a choice. It checks that the bounds increase, queries the
// counts, and only when there is at least one consultation replaces the captions, the headings and
// the table; on every failure the criteria panel stays open for another try.
void StatisticsScreen::Choose(const DayPeriodChoice& choice) {
    // A choice arriving while the criteria panel is hidden is ignored.
    if (!criteriaPanel_->isVisible()) return;
    // Brings the lower-bound labels in line with the boxes before the bounds are read.
    RefreshLowerBounds();
    const AgeBounds bounds = Bounds();
    if (!BoundsIncreasing(bounds)) {
        session_.messages->Inform(QStringLiteral("Succession des âges non respectée"), Messages::Icon::Error,
                                  kTitleAttention);
        return;
    }
    Statistics stats;
    // A failing query ends the choice here, with the panel still open and the table untouched.
    if (!GuardedAction(*session_.messages, [&] {
            stats = StatisticsStore(*session_.PracticeDB).Compute(choice.first, choice.last, bounds);
        }))
        return;
    if (stats.consultations == 0) {
        // The table shown stays as it was.
        session_.messages->Inform(choice.period ? QStringLiteral("Aucune consultation durant cette période")
                                                : QStringLiteral("Aucune consultation durant cette périonde"),
                                  Messages::Icon::Error, kTitleOrvane);
        return;
    }
    const QString first = ChoiceDateText(choice.first);
    // A day caption names the weekday: dayOfWeek gives 1 for Monday to 7 for Sunday, so % 7 + 1
    // gives 2 to 7 for Monday to Saturday and 1 for Sunday as the DayNames index.
    const QString caption =
        choice.period
            ? QStringLiteral("Période du  ") + first + QStringLiteral(" au ") + ChoiceDateText(choice.last)
            : QStringLiteral("Journée du ") +
                  session_.DayNames.at(static_cast<size_t>(choice.first.dayOfWeek() % 7 + 1)) +
                  QStringLiteral("  ") + first;
    caption_->setText(caption);
    chartCaptionSelection_->setText(caption);
    // The panel is closed and the headings are rebuilt from the new bounds before ShowStatistics,
    // which writes headings_ into the class labels and the chart.
    criteriaPanel_->hide();
    headings_.clear();
    for (int k = 1; k <= kAgeClasses; ++k) headings_ << ClassHeading(bounds, k);
    ShowStatistics(stats);
}

// Keeps a copy in stats_ for later DrawChart calls and fills the grid and the diagnosis list from
// stats.rows, so list entry i matches grid row i and stats_.rows[i]. It then appends " Ensemble"
// at index rowCount_ and draws that entry.
void StatisticsScreen::ShowStatistics(const Statistics& stats) {
    stats_ = stats;
    for (int k = 0; k < kAgeClasses; ++k)
        findChild<QLabel*>(QStringLiteral("Label_Classe_%1").arg(k))->setText(headings_.at(k));
    QList<QStringList> rows;
    QList<int> nums;
    diagnoses_->clear();
    for (const StatRow& row : stats.rows) {
        QStringList cells{u' ' + row.denom};
        for (qint64 count : row.counts) cells << CountCell(count);
        rows << cells;
        nums << row.diagnosisNum;
        diagnoses_->addItem(u' ' + row.denom);
    }
    grid_->SetRows(rows, nums);
    // Set before the DrawChart call below, which treats any entry at or past rowCount_ as the
    // totals.
    rowCount_ = static_cast<int>(rows.size());
    for (size_t c = 0; c < totals_.size(); ++c) totals_[c]->setText(CountCell(stats.totals[c]));
    // The fee box stays blank when the store reports no fee.
    fees_->setText(stats.hasFees ? FormatAmount(stats.fees, kWholeAmountWide) : QString());
    diagnoses_->addItem(kEnsemble);
    // The totals entry is selected and drawn, so each new selection opens on " Ensemble".
    diagnoses_->setCurrentRow(diagnoses_->count() - 1);
    DrawChart(diagnoses_->count() - 1);
}

// Reads back what DrawChart last put in the bar sets: one value per class, M or F.
QList<qint64> StatisticsScreen::ChartValues(bool female) const {
    QList<qint64> values;
    for (int i = 0; i < maleSet_->count(); ++i)
        values << static_cast<qint64>((female ? femaleSet_ : maleSet_)->at(i));
    return values;
}

// Replots the bar sets from stats_. An entry below rowCount_ picks that diagnosis row; any other
// value (the " Ensemble" entry or -1) picks the totals. Counts run M, F, T per class, so class r
// uses indexes 3r and 3r+1, and T is not plotted.
void StatisticsScreen::DrawChart(int entry) {
    const bool all = entry < 0 || entry >= rowCount_;
    const StatCounts& counts = all ? stats_.totals : stats_.rows.at(entry).counts;
    maleSet_->remove(0, maleSet_->count());
    femaleSet_->remove(0, femaleSet_->count());
    QStringList labels;
    for (int r = 0; r < kAgeClasses; ++r) {
        *maleSet_ << static_cast<qreal>(counts[static_cast<size_t>(3 * r)]);
        *femaleSet_ << static_cast<qreal>(counts[static_cast<size_t>(3 * r + 1)]);
        labels << headings_.value(r).trimmed();
    }
    QChart* chart = chartView_->chart();
    auto* axis = qobject_cast<QBarCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
    axis->setCategories(labels);
    auto* valueAxis = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
    // The axis top starts at 1, so an all-zero chart still has a range; class counts up to 42 give
    // the range 0 to 42 before applyNiceNumbers rounds it.
    qint64 top = 1;
    for (int r = 0; r < kAgeClasses; ++r)
        top = std::max({top, counts[static_cast<size_t>(3 * r)], counts[static_cast<size_t>(3 * r + 1)]});
    valueAxis->setRange(0, static_cast<qreal>(top));
    valueAxis->applyNiceNumbers();
    const QString text = all ? kEnsemble : u' ' + stats_.rows.at(entry).denom;
    chartCaption_->setText(kChartPrefix + text);
}

// Opens the criteria panel over the tabs unless the diagnosis panel is already shown, so the two
// never open together.
void StatisticsScreen::OtherDate() {
    if (diagnosisPanel_->isVisible()) return;
    criteriaPanel_->show();
    criteriaPanel_->raise();
    dayPeriod_->FocusFirstBox();
}

void StatisticsScreen::CancelChoice() { criteriaPanel_->hide(); }

// The same rule the other way round: no diagnosis choice while the criteria panel is open.
void StatisticsScreen::ChooseDiagnosis() {
    if (criteriaPanel_->isVisible()) return;
    diagnosisPanel_->show();
    diagnosisPanel_->raise();
    diagnoses_->setFocus();
}

// OK and a double click both arrive here and do nothing while the panel is hidden; with no current
// row the chart stays as it was.
void StatisticsScreen::ConfirmDiagnosis() {
    if (!diagnosisPanel_->isVisible()) return;
    const int entry = diagnoses_->currentRow();
    if (entry >= 0) DrawChart(entry);
    diagnosisPanel_->hide();
}

void StatisticsScreen::CancelDiagnosis() { diagnosisPanel_->hide(); }

// Prints nothing before a selection with rows. The lines are read back from the grid cells, so
// blank zero cells become 0 and each diagnosis keeps its leading space.
void StatisticsScreen::PrintTable() {
    if (rowCount_ == 0) return;
    QList<StatPrintLine> lines;
    for (int row = 0; row < grid_->RowCount(); ++row) {
        StatPrintLine line;
        line.diag = grid_->CellText(row, 0);
        for (int c = 1; c <= kStatColumns; ++c)
            line.values[static_cast<size_t>(c - 1)] = grid_->CellText(row, c).trimmed().toDouble();
        lines << line;
    }
    // The fill gets copies of the identity, the caption and the headings, so it reads nothing from
    // the screen itself.
    const IdentityTexts identity = session_.PracticeIdentityTexts;
    const QString caption = caption_->text();
    const QStringList headings = headings_;
    PrintJob job;
    job.templateName = kTableTemplate;
    job.fill = [lines, identity, caption, headings](Database& db) {
        SaveHeaderTexts(db, identity);
        StatisticsStore(db).FillPrintTable(lines, kTitle, caption, headings);
    };
    PrintThroughTemplate(session_.PracticePrintContext(), job);
}

// A copy of the picture also goes to the clipboard. The saved file is read back and its dimensions
// are compared with the grabbed picture's, so a file that cannot be read or has other dimensions
// counts as a failure.
bool StatisticsScreen::SaveChartPicture(const QString& path) const {
    // A picture left by an earlier print must never be printed in place of this chart.
    if (QFileInfo::exists(path) && !QFile::remove(path)) return false;
    const QPixmap picture = chartView_->grab();
    if (picture.isNull()) return false;
    if (auto* clipboard = QGuiApplication::clipboard()) clipboard->setPixmap(picture);
    if (!picture.toImage().save(path, "BMP")) return false;
    QImageReader reader(path);
    return reader.canRead() && reader.size() == picture.toImage().size();
}

// Needs diagnosis rows, the chart template found in the application folder in any letter case, and
// a freshly saved bitmap of the chart; any missing piece stops the print, with a message for the
// last two.
void StatisticsScreen::PrintChart() {
    if (rowCount_ == 0) return;
    const QString templatePath = FindFileIgnoringCase(session_.AppDir(), kChartTemplate);
    if (templatePath.isEmpty()) {
        session_.messages->Inform(QStringLiteral("Fihier 'pyramide.rpt' absent"), Messages::Icon::Information,
                                  QStringLiteral("ORVANE"));
        return;
    }
    if (!SaveChartPicture(QDir(session_.AppDir()).filePath(kChartPicture))) {
        session_.messages->Inform(QStringLiteral("Impossible d'enregistrer l'image du graphe '") +
                                      kChartPicture + QStringLiteral("'"),
                                  Messages::Icon::Error, kTitleOrvane);
        return;
    }
    const IdentityTexts identity = session_.PracticeIdentityTexts;
    const QString caption = caption_->text();
    const QString chartCaption = chartCaption_->text();
    PrintJob job;
    // The spelling found on disk, so the template name passed on matches the actual file.
    job.templateName = QFileInfo(templatePath).fileName();
    job.fill = [identity, caption, chartCaption](Database& db) {
        SaveHeaderTexts(db, identity);
        StatisticsStore(db).FillPrintChart(kTitle, caption, chartCaption);
    };
    PrintThroughTemplate(session_.PracticePrintContext(), job);
}

// Both tabs' Quitter buttons, and Escape when no panel is open, end here and close the dialog as
// accepted.
void StatisticsScreen::Quit() { accept(); }

// Escape closes the diagnosis panel first, then the criteria panel, and only then the dialog.
void StatisticsScreen::reject() {
    if (diagnosisPanel_->isVisible())
        CancelDiagnosis();
    else if (criteriaPanel_->isVisible())
        CancelChoice();
    else
        Quit();
}

}  // namespace orvane
