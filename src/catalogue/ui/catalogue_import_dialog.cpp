/*
 * Lets the user choose a drug list file and shows how it was read. The user then either relies on
 * the recognised public database layout or maps the file's columns, and finally previews and
 * applies the import into the practice catalogue. Open reads the file into file_ and
 * recognisedColumns_; ShowFile and FillColumnLists fill the column lists; Preview passes DrugLines
 * and Columns to PlanImport and keeps the result in plan_; Import writes plan_ with ApplyImport.
 * Every change of file or column choice goes through ForgetPlan, which drops plan_ and disables
 * Import, so only a plan built from the current choices can be written.
 */
#include "catalogue/ui/catalogue_import_dialog.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "common/guarded_action.h"
#include "common/messages.h"
#include "common/ui/form_builder.h"
#include "common/ui/screen_style.h"
#include "common/ui/wait_cursor.h"
#include "shell/practice_files.h"
#include "shell/session.h"

namespace orvane {
namespace {

const QString kFileFilter =
    QStringLiteral("Listes de médicaments (*.txt *.csv *.tsv);;Tous les fichiers (*)");
// The first entry of the form and status lists, so in those lists a column's index is its list
// index minus 1.
const QString kNoColumn = QStringLiteral("(aucune)");
// Labels an empty status value in the list; the item's data stays the empty string, which Preview
// refuses as a marketed value.
const QString kEmptyValue = QStringLiteral("(vide)");
// The preview lists this many lines of each kind; the counts say how many there are.
constexpr int kListedPerKind = 100;
// The report names the first skipped lines by number.
constexpr int kReportedSkipped = 10;
// Examples in the column lists are cut to this many characters.
constexpr int kExampleLength = 40;

// Indexes counts_ and both name arrays; kCountKinds is their size.
enum CountIndex { kAdded, kUpdated, kUnchanged, kSkipped, kPresentations, kCountKinds };

const char* const kCountNames[kCountKinds] = {"Nombre_Ajouts", "Nombre_MisesAJour", "Nombre_Inchanges",
                                              "Nombre_Ignores", "Nombre_Presentations"};
const char* const kCountCaptions[kCountKinds] = {"À ajouter", "À mettre à jour", "Inchangés", "Ignorés",
                                                 "Présentations nouvelles"};

// Rendered by CatalogueImportIcon.
const char kImportPicture[] =
    "<svg xmlns='http://www.w3.org/2000/svg' width='32' height='32' viewBox='0 0 32 32'>"
    "<path d='M4 18 L4 28 L28 28 L28 18' fill='none' stroke='#444444' stroke-width='2.2' "
    "stroke-linejoin='round'/>"
    "<path d='M16 23 L24 14 L19 14 L19 3 L13 3 L13 14 L8 14 Z' fill='#2e8b3a' stroke='#1b5e24' "
    "stroke-width='1.5' stroke-linejoin='round'/>"
    "</svg>";

// Blanks are collapsed first; a longer text keeps 39 characters plus an ellipsis, so the result
// never exceeds 40.
QString Example(const QString& value) {
    const QString text = value.simplified();
    return text.size() > kExampleLength ? text.left(kExampleLength - 1) + QChar(0x2026) : text;
}

// The first line with the file's number of fields: the one whose values the lists show.
const DrugListFile::Line* SampleLine(const DrugListFile& file) {
    for (const DrugListFile::Line& line : file.lines)
        if (line.fields.size() == file.fieldCount) return &line;
    // Falls back to the first line when none has the common field count, and gives null only for a
    // file without lines.
    return file.lines.isEmpty() ? nullptr : &file.lines.first();
}

bool HasDigit(const QStringList& fields) {
    for (const QString& field : fields)
        if (std::any_of(field.cbegin(), field.cend(), [](QChar c) { return c.isDigit(); })) return true;
    return false;
}

// An export with column titles: a first line without any digit above lines with digits (drug
// names carry their dosage).
bool LooksLikeTitles(const DrugListFile& file) {
    if (file.lines.size() < 2 || HasDigit(file.lines.first().fields)) return false;
    const int last = std::min<int>(file.lines.size(), 6);
    for (int i = 1; i < last; ++i)
        if (HasDigit(file.lines.at(i).fields)) return true;
    return false;
}

// "1 ligne" or "3 lignes".
QString Counted(qsizetype n, const QString& one, const QString& many) {
    return QStringLiteral("%1 %2").arg(n).arg(n == 1 ? one : many);
}

QString LineNumbers(const QList<SkippedLine>& skipped) {
    QStringList numbers;
    // Names at most the first 10 lines; with 12 skipped lines the text ends with ", …".
    for (int i = 0; i < std::min<int>(skipped.size(), kReportedSkipped); ++i)
        numbers << QString::number(skipped.at(i).line);
    QString text = numbers.join(QStringLiteral(", "));
    if (skipped.size() > kReportedSkipped) text += QStringLiteral(", …");
    return text;
}

}  // namespace

QIcon CatalogueImportIcon() {
    QByteArray bytes(kImportPicture);
    QBuffer buffer(&bytes);
    // Rendered at 64 by 64; when the read fails, for example without an SVG image plugin, the icon
    // is empty.
    QImageReader reader(&buffer, "svg");
    reader.setScaledSize(QSize(64, 64));
    const QImage image = reader.read();
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

// This constructor owns its FileSteps; the next one borrows the caller's, which must outlive the
// dialog.
CatalogueImportDialog::CatalogueImportDialog(Session& session, QWidget* parent)
    : QDialog(parent), session_(session), ownSteps_(std::make_unique<FileSteps>()), steps_(ownSteps_.get()) {
    Build();
}

CatalogueImportDialog::CatalogueImportDialog(Session& session, FileSteps& steps, QWidget* parent)
    : QDialog(parent), session_(session), steps_(&steps) {
    Build();
}

CatalogueImportDialog::~CatalogueImportDialog() = default;

void CatalogueImportDialog::Build() {
    setObjectName(QStringLiteral("F_ImportMedic"));
    setWindowTitle(QStringLiteral("  Importer une liste de médicaments"));
    setModal(true);
    // The file chooser and the program exit are held as members, and every use goes through them;
    // ChooseFile and Import both check that they are set.
    chooseFile_ = [](QWidget* parent) {
        return QFileDialog::getOpenFileName(parent, QStringLiteral("Liste de médicaments à importer"),
                                            QString(), kFileFilter);
    };
    endProgram_ = [](int code) { QCoreApplication::exit(code); };

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TitlePanel(QStringLiteral("Importer une liste de médicaments"), this));

    // The file, and what reading it found.
    auto* fileFrame = new QGroupBox(QStringLiteral("Fichier"), this);
    fileFrame->setObjectName(QStringLiteral("Frame_Fichier"));
    fileBox_ = MakeBox(QStringLiteral("Text_Fichier"), 0, fileFrame, 360);
    fileBox_->setReadOnly(true);
    fileBox_->setFocusPolicy(Qt::NoFocus);
    chooseButton_ = new QPushButton(QStringLiteral("&Choisir le fichier..."), fileFrame);
    chooseButton_->setObjectName(QStringLiteral("Bouton_Fichier"));
    chooseButton_->setAutoDefault(false);
    connect(chooseButton_, &QPushButton::clicked, this, &CatalogueImportDialog::ChooseFile);
    fileFacts_ = new QLabel(fileFrame);
    fileFacts_->setObjectName(QStringLiteral("Label_Lecture"));
    recognised_ = new QLabel(QStringLiteral("Base de données publique des médicaments reconnue"), fileFrame);
    recognised_->setObjectName(QStringLiteral("Label_Reconnu"));
    SetRole(recognised_, roles::kPanelTitle);
    recognised_->hide();
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(fileBox_, 1);
    fileRow->addWidget(chooseButton_);
    auto* fileLayout = new QVBoxLayout(fileFrame);
    fileLayout->addLayout(fileRow);
    fileLayout->addWidget(fileFacts_);
    fileLayout->addWidget(recognised_);
    layout->addWidget(fileFrame);

    // The columns of a file whose layout the program does not know.
    columnsFrame_ = new QGroupBox(QStringLiteral("Colonnes du fichier"), this);
    columnsFrame_->setObjectName(QStringLiteral("Frame_Colonnes"));
    titleLine_ =
        new QCheckBox(QStringLiteral("La première ligne donne les &titres des colonnes"), columnsFrame_);
    titleLine_->setObjectName(QStringLiteral("Check_Titres"));
    denomColumn_ = MakeListBox(QStringLiteral("Combo_Denomination"), columnsFrame_, 320);
    formColumn_ = MakeListBox(QStringLiteral("Combo_Forme"), columnsFrame_, 320);
    statusColumn_ = MakeListBox(QStringLiteral("Combo_Statut"), columnsFrame_, 320);
    marketedValue_ = MakeListBox(QStringLiteral("Combo_Commercialise"), columnsFrame_, 320);
    auto* columnsForm = new QGridLayout;
    const auto addRow = [&](int row, const QString& caption, QWidget* box) {
        auto* label = new QLabel(caption, columnsFrame_);
        label->setBuddy(box);
        columnsForm->addWidget(label, row, 0);
        columnsForm->addWidget(box, row, 1);
    };
    addRow(0, QStringLiteral("&Dénomination"), denomColumn_);
    addRow(1, QStringLiteral("&Forme (facultative)"), formColumn_);
    addRow(2, QStringLiteral("&Statut (facultatif)"), statusColumn_);
    addRow(3, QStringLiteral("&Valeur d'un médicament commercialisé"), marketedValue_);
    columnsForm->setColumnStretch(1, 1);
    auto* columnsLayout = new QVBoxLayout(columnsFrame_);
    columnsLayout->addWidget(titleLine_);
    columnsLayout->addLayout(columnsForm);
    columnsFrame_->hide();
    layout->addWidget(columnsFrame_);
    // Any change of the column choices drops the current preview.
    connect(titleLine_, &QCheckBox::toggled, this, [this] { ForgetPlan(); });
    connect(denomColumn_, &QComboBox::currentIndexChanged, this, [this] { ForgetPlan(); });
    connect(formColumn_, &QComboBox::currentIndexChanged, this, [this] { ForgetPlan(); });
    // Refills the marketed values first, because they depend on the status column.
    connect(statusColumn_, &QComboBox::currentIndexChanged, this, [this] {
        FillMarketedValues();
        ForgetPlan();
    });
    connect(marketedValue_, &QComboBox::currentIndexChanged, this, [this] { ForgetPlan(); });

    // The preview: how many lines of each kind, and the first ones.
    auto* previewFrame = new QGroupBox(QStringLiteral("Aperçu"), this);
    previewFrame->setObjectName(QStringLiteral("Frame_Apercu"));
    auto* countsRow = new QHBoxLayout;
    for (int i = 0; i < kCountKinds; ++i) {
        counts_[i] = new QLabel(QStringLiteral("-"), previewFrame);
        counts_[i]->setObjectName(QString::fromLatin1(kCountNames[i]));
        counts_[i]->setAlignment(Qt::AlignCenter);
        SetRole(counts_[i], roles::kPanelTitle);
        auto* caption = new QLabel(QString::fromUtf8(kCountCaptions[i]), previewFrame);
        caption->setAlignment(Qt::AlignCenter);
        auto* cell = new QVBoxLayout;
        cell->addWidget(counts_[i]);
        cell->addWidget(caption);
        countsRow->addLayout(cell);
    }
    planNote_ = new QLabel(previewFrame);
    planNote_->setObjectName(QStringLiteral("Label_Apercu"));
    planNote_->setWordWrap(true);
    previewList_ = new QTableWidget(0, 4, previewFrame);
    previewList_->setObjectName(QStringLiteral("Liste_Apercu"));
    previewList_->setHorizontalHeaderLabels({QStringLiteral("Ligne"), QStringLiteral("Action"),
                                             QStringLiteral("Dénomination"),
                                             QStringLiteral("Forme ou motif")});
    previewList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    previewList_->setSelectionBehavior(QAbstractItemView::SelectRows);
    previewList_->setSelectionMode(QAbstractItemView::SingleSelection);
    previewList_->setTabKeyNavigation(false);
    previewList_->verticalHeader()->hide();
    previewList_->verticalHeader()->setDefaultSectionSize(previewList_->fontMetrics().height() + 8);
    previewList_->horizontalHeader()->setStretchLastSection(true);
    previewList_->setColumnWidth(0, 60);
    previewList_->setColumnWidth(1, 100);
    previewList_->setColumnWidth(2, 320);
    previewList_->setMinimumHeight(200);
    auto* previewLayout = new QVBoxLayout(previewFrame);
    previewLayout->addLayout(countsRow);
    previewLayout->addWidget(planNote_);
    previewLayout->addWidget(previewList_, 1);
    layout->addWidget(previewFrame, 1);

    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("Progression"));
    progress_->setFormat(QStringLiteral("%v / %m"));
    progress_->hide();
    layout->addWidget(progress_);

    previewButton_ = new QPushButton(QStringLiteral("&Aperçu"), this);
    previewButton_->setObjectName(QStringLiteral("Bouton_Apercu"));
    importButton_ = new QPushButton(QStringLiteral("&Importer"), this);
    importButton_->setObjectName(QStringLiteral("Bouton_Importer"));
    cancelButton_ = new QPushButton(QStringLiteral("Annuler"), this);
    cancelButton_->setObjectName(QStringLiteral("Bouton_Annuler"));
    // Enter shows the preview; writing takes a deliberate "Importer".
    previewButton_->setDefault(true);
    importButton_->setAutoDefault(false);
    cancelButton_->setAutoDefault(false);
    previewButton_->setEnabled(false);
    importButton_->setEnabled(false);
    connect(previewButton_, &QPushButton::clicked, this, &CatalogueImportDialog::Preview);
    connect(importButton_, &QPushButton::clicked, this, &CatalogueImportDialog::Import);
    connect(cancelButton_, &QPushButton::clicked, this, &CatalogueImportDialog::Cancel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(previewButton_);
    buttons->addWidget(importButton_);
    buttons->addWidget(cancelButton_);
    layout->addLayout(buttons);

    // Must come after every widget is built: it uses counts_, previewList_, planNote_ and
    // importButton_, and it sets the opening note.
    ForgetPlan();
    resize(780, 620);
    chooseButton_->setFocus();
    PrepareScreen(this);
}

void CatalogueImportDialog::ChooseFile() {
    // Ignored during an import; a cancelled file chooser gives an empty path and does nothing.
    if (running_) return;
    const QString path = chooseFile_ ? chooseFile_(this) : QString();
    if (!path.isEmpty()) Open(path);
}

void CatalogueImportDialog::Open(const QString& path) {
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
    // A file that did not open or failed while being read is reported, and the file already shown
    // stays as it was.
    if (!file.isOpen() || file.error() != QFileDevice::NoError) {
        session_.messages->Inform(
            QStringLiteral("Fichier ") + QDir::toNativeSeparators(path) + QStringLiteral(" illisible"),
            Messages::Icon::Error, kTitleAttention);
        return;
    }
    DrugListFile read;
    {
        WaitCursor wait;
        read = ReadDrugList(bytes);
    }
    // A file with no readable line is refused, and the earlier file and plan stay.
    if (read.lines.isEmpty()) {
        session_.messages->Inform(QStringLiteral("Le fichier ") + QDir::toNativeSeparators(path) +
                                      QStringLiteral(" ne contient aucune ligne de médicament"),
                                  Messages::Icon::Error, kTitleAttention);
        return;
    }
    // The dialog's state changes only once the file has been read successfully.
    path_ = path;
    file_ = std::move(read);
    recognisedColumns_ = RecognisedColumns(*file_);
    ShowFile();
}

void CatalogueImportDialog::ShowFile() {
    fileBox_->setText(QDir::toNativeSeparators(path_));
    const QString encoding =
        file_->encoding == DrugListFile::Encoding::Utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Latin-1");
    const QString separator = file_->separator == u'\t' ? QStringLiteral("tabulation")
                                                        : QStringLiteral("« %1 »").arg(file_->separator);
    QString facts = QStringLiteral("Encodage : %1 ; séparateur : %2 ; %3 lignes de %4 champs")
                        .arg(encoding, separator)
                        .arg(file_->lines.size())
                        .arg(file_->fieldCount);
    if (!file_->unreadable.isEmpty())
        facts += QStringLiteral(" ; ") + Counted(file_->unreadable.size(),
                                                 QStringLiteral("ligne illisible, ignorée"),
                                                 QStringLiteral("lignes illisibles, ignorées"));
    fileFacts_->setText(facts);
    recognised_->setVisible(recognisedColumns_.has_value());
    columnsFrame_->setVisible(!recognisedColumns_);
    if (!recognisedColumns_) {
        // Sets the box without its toggled signal; ForgetPlan still runs once at the end of
        // ShowFile.
        const QSignalBlocker blocker(titleLine_);
        titleLine_->setChecked(LooksLikeTitles(*file_));
        FillColumnLists();
    }
    previewButton_->setEnabled(true);
    ForgetPlan();
    previewButton_->setFocus();
}

void CatalogueImportDialog::FillColumnLists() {
    const DrugListFile::Line* sample = SampleLine(*file_);
    QStringList entries;
    for (int i = 0; i < file_->fieldCount; ++i)
        entries << QStringLiteral("Colonne %1 : %2")
                       .arg(i + 1)
                       .arg(Example(sample ? sample->fields.value(i) : QString()));
    {
        // The blockers keep every clear and addItems from running ForgetPlan or
        // FillMarketedValues; FillMarketedValues is called once afterwards.
        const QSignalBlocker denomBlocker(denomColumn_);
        const QSignalBlocker formBlocker(formColumn_);
        const QSignalBlocker statusBlocker(statusColumn_);
        denomColumn_->clear();
        denomColumn_->addItems(entries);
        formColumn_->clear();
        formColumn_->addItem(kNoColumn);
        formColumn_->addItems(entries);
        statusColumn_->clear();
        statusColumn_->addItem(kNoColumn);
        statusColumn_->addItems(entries);
        // The denomination is most often the first column of a drug's line that holds letters.
        int denom = 0;
        // Taken from DrugLines, so a checked title line is not the one examined. For example,
        // fields "60234100" and "DOLIPRANE 500 mg" select column 1.
        const DrugListFile drugs = DrugLines();
        const DrugListFile::Line* first = SampleLine(drugs);
        if (first)
            for (int i = 0; i < first->fields.size(); ++i)
                if (std::any_of(first->fields.at(i).cbegin(), first->fields.at(i).cend(),
                                [](QChar c) { return c.isLetter(); })) {
                    denom = i;
                    break;
                }
        // Keeps the index within the list when the guess lies beyond the common field count.
        denomColumn_->setCurrentIndex(std::min(denom, file_->fieldCount - 1));
        formColumn_->setCurrentIndex(0);
        statusColumn_->setCurrentIndex(0);
    }
    FillMarketedValues();
}

void CatalogueImportDialog::FillMarketedValues() {
    const QSignalBlocker blocker(marketedValue_);
    marketedValue_->clear();
    // Index 0 is "(aucune)", so the column is the list index minus 1, and -1 disables the list.
    const int column = statusColumn_->currentIndex() - 1;
    marketedValue_->setEnabled(column >= 0);
    if (column < 0 || !file_) return;
    // The values the column holds, the most frequent first.
    QHash<QString, int> counts;
    QStringList values;
    const DrugListFile lines = DrugLines();
    for (const DrugListFile::Line& line : lines.lines) {
        // A line too short for the column adds no value.
        if (column >= line.fields.size()) continue;
        const QString value = line.fields.at(column).trimmed();
        if (!counts.contains(value)) values << value;
        ++counts[value];
    }
    // stable_sort keeps first appearance among equal counts. With 900 "Commercialisée" and 100
    // "Non commercialisée", the first entry is "Commercialisée (900 lignes)", and its data holds
    // the whole trimmed value that Columns reads.
    std::stable_sort(values.begin(), values.end(),
                     [&](const QString& a, const QString& b) { return counts.value(a) > counts.value(b); });
    for (const QString& value : values)
        marketedValue_->addItem(
            QStringLiteral("%1 (%2)").arg(
                value.isEmpty() ? kEmptyValue : Example(value),
                Counted(counts.value(value), QStringLiteral("ligne"), QStringLiteral("lignes"))),
            value);
}

DrugListColumns CatalogueImportDialog::Columns() const {
    // A recognised layout overrides the lists, which stay hidden.
    if (recognisedColumns_) return *recognisedColumns_;
    DrugListColumns columns;
    columns.denomination = denomColumn_->currentIndex();
    columns.form = formColumn_->currentIndex() - 1;
    columns.status = statusColumn_->currentIndex() - 1;
    if (columns.status >= 0) columns.marketedValue = marketedValue_->currentData().toString();
    // An empty list gives currentIndex -1 and so -2 here, clamped back to "absent"; an empty
    // denomination list leaves -1, which Valid rejects.
    if (columns.form < -1) columns.form = -1;
    if (columns.status < -1) columns.status = -1;
    return columns;
}

DrugListFile CatalogueImportDialog::DrugLines() const {
    DrugListFile lines = *file_;
    // A copy, so the title line is dropped only from what is listed and planned; file_ keeps it.
    if (!recognisedColumns_ && titleLine_->isChecked() && !lines.lines.isEmpty()) lines.lines.removeFirst();
    return lines;
}

void CatalogueImportDialog::ForgetPlan() {
    // Called whenever the input changes, so Import can never write a plan made from other choices.
    plan_.reset();
    for (QLabel* count : counts_) count->setText(QStringLiteral("-"));
    previewList_->setRowCount(0);
    planNote_->setText(file_ ? QStringLiteral("Cliquez sur « Aperçu » pour voir ce que l'importation fera.")
                             : QStringLiteral("Choisissez le fichier de la liste de médicaments."));
    importButton_->setEnabled(false);
}

void CatalogueImportDialog::Preview() {
    if (running_ || !file_) return;
    const DrugListColumns columns = Columns();
    // A denomination column beyond the common field count is refused here, before any planning.
    if (!columns.Valid() || columns.denomination >= file_->fieldCount) {
        session_.messages->Inform(QStringLiteral("Choisissez la colonne des dénominations"),
                                  Messages::Icon::Error, kTitleAttention);
        return;
    }
    if (columns.status >= 0 && columns.marketedValue.isEmpty()) {
        session_.messages->Inform(QStringLiteral("Choisissez la valeur d'un médicament commercialisé"),
                                  Messages::Icon::Error, kTitleAttention);
        return;
    }
    // The old plan is dropped before planning, so a failed read leaves no preview and Import
    // disabled.
    ForgetPlan();
    ImportPlan plan;
    bool read = false;
    {
        WaitCursor wait;
        // Only when the planning returns normally (GuardedAction gives true) is a plan kept and
        // shown.
        read = GuardedAction(*session_.messages,
                             [&] { plan = PlanImport(*session_.PracticeDB, DrugLines(), columns); });
    }
    if (!read) return;
    plan_ = std::move(plan);
    ShowPlan();
}

void CatalogueImportDialog::ShowPlan() {
    const ImportPlan& plan = *plan_;
    counts_[kAdded]->setText(QString::number(plan.added.size()));
    counts_[kUpdated]->setText(QString::number(plan.updated.size()));
    counts_[kUnchanged]->setText(QString::number(plan.unchanged));
    counts_[kSkipped]->setText(QString::number(plan.skipped.size()));
    counts_[kPresentations]->setText(QString::number(plan.newPresentations.size()));

    previewList_->setRowCount(0);
    const auto addLine = [this](int line, const QString& action, const QString& denom, const QString& detail,
                                const QString& whole) {
        const int row = previewList_->rowCount();
        previewList_->insertRow(row);
        auto* number = new QTableWidgetItem(QString::number(line));
        number->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        previewList_->setItem(row, 0, number);
        previewList_->setItem(row, 1, new QTableWidgetItem(action));
        auto* name = new QTableWidgetItem(denom);
        // A shortened denomination shows its whole name on hovering.
        if (!whole.isEmpty() && whole != denom) name->setToolTip(whole);
        previewList_->setItem(row, 2, name);
        previewList_->setItem(row, 3, new QTableWidgetItem(detail));
    };
    // At most 100 rows of each kind are listed, in the order added, updated, skipped; unchanged
    // drugs get a count but no row.
    for (int i = 0; i < std::min<int>(plan.added.size(), kListedPerKind); ++i) {
        const ImportedDrug& drug = plan.added.at(i);
        addLine(drug.line, QStringLiteral("Ajout"), drug.denom, drug.form, drug.fullName);
    }
    for (int i = 0; i < std::min<int>(plan.updated.size(), kListedPerKind); ++i) {
        const ImportedDrug& drug = plan.updated.at(i);
        addLine(drug.line, QStringLiteral("Mise à jour"), drug.denom, drug.form, drug.fullName);
    }
    for (int i = 0; i < std::min<int>(plan.skipped.size(), kListedPerKind); ++i) {
        const SkippedLine& skipped = plan.skipped.at(i);
        addLine(skipped.line, QStringLiteral("Ignorée"), QString(), skipped.reason, QString());
    }

    // Import is enabled only when something would be written; a plan of only unchanged or skipped
    // lines offers nothing to import.
    const bool work = !plan.added.isEmpty() || !plan.updated.isEmpty() || !plan.newPresentations.isEmpty();
    QString note = work ? QStringLiteral(
                              "Cliquez sur « Importer » pour mettre le catalogue à jour. Les "
                              "médicaments saisis au cabinet sont conservés.")
                        : QStringLiteral("Le catalogue est déjà à jour : rien à importer.");
    // For example, 250 additions list 100 rows and add this sentence to the note.
    if (plan.added.size() > kListedPerKind || plan.updated.size() > kListedPerKind ||
        plan.skipped.size() > kListedPerKind)
        note +=
            QStringLiteral(" La liste montre les %1 premières lignes de chaque sorte.").arg(kListedPerKind);
    planNote_->setText(note);
    importButton_->setEnabled(work);
}

void CatalogueImportDialog::SetRunning(bool running) {
    running_ = running;
    // Cleared both when an import starts and when it ends, so a request never carries over to the
    // next import.
    cancelRequested_ = false;
    chooseButton_->setEnabled(!running);
    columnsFrame_->setEnabled(!running);
    // While running, only Cancel stays usable; afterwards Preview and Import come back according
    // to file_ and plan_.
    previewButton_->setEnabled(!running && file_.has_value());
    importButton_->setEnabled(!running && plan_.has_value());
    cancelButton_->setEnabled(true);
    progress_->setVisible(running);
    if (running) {
        // A range of 0..1 until the first progress call gives the real total.
        progress_->setRange(0, 1);
        progress_->setValue(0);
        cancelButton_->setFocus();
    }
}

bool CatalogueImportDialog::OnProgress(int done, int total) {
    // A maximum of at least 1, because a 0..0 range would turn the bar into a busy indicator; done
    // is clamped into range.
    progress_->setMaximum(std::max(total, 1));
    progress_->setValue(std::clamp(done, 0, std::max(total, 1)));
    // The dialog paints and "Annuler" is heard while the import runs.
    QCoreApplication::processEvents();
    // Returning false tells ApplyImport to cancel, which happens once a click on Cancel has set
    // cancelRequested_.
    return !cancelRequested_;
}

void CatalogueImportDialog::Import() {
    if (running_ || !plan_) return;
    // A safety copy of the whole practice file first: without it nothing is written. A
    // practice on a server has no file to copy or reopen; the import's one transaction is all
    // that guards it there.
    QString safetyCopy;
    // The default when no copy is made (a practice on a server): a success with no message and
    // nothing fatal.
    FileOutcome copied{true, {}, false};
    if (!session_.PracticeDB->OnServer()) {
        WaitCursor wait;
        copied = PracticeFiles(session_, *steps_).KeepSafetyCopy(&safetyCopy);
    }
    if (!copied.ok) {
        session_.messages->Inform(copied.message, Messages::Icon::Error, kTitleAttention);
        if (copied.fatal) {
            // The practice database could not be opened again: no screen may go on without it.
            QDialog::reject();
            if (endProgram_) endProgram_(1);
        }
        return;
    }

    SetRunning(true);
    ImportReport report;
    // The callback runs on this thread while ApplyImport works, so the dialog is repainted and
    // Cancel can be clicked during the write.
    const bool ran = GuardedAction(*session_.messages, [&] {
        report = ApplyImport(*session_.PracticeDB, *plan_,
                             [this](int done, int total) { return OnProgress(done, total); });
    });
    // Read before SetRunning(false), which clears cancelRequested_.
    const bool cancelled = cancelRequested_;
    SetRunning(false);
    // When GuardedAction returns false, nothing more is said here.
    if (!ran) return;
    if (report.completed) {
        report_ = report;
        session_.messages->Inform(ReportText(report, safetyCopy), Messages::Icon::Information, kTitleOrvane);
        accept();
        return;
    }
    // A cancellation with an error message is reported as a failure, with that message.
    if (cancelled && report.error.isEmpty())
        session_.messages->Inform(QStringLiteral("Importation annulée : le catalogue n'a pas été modifié."),
                                  Messages::Icon::Information, kTitleOrvane);
    else
        session_.messages->Inform(
            QStringLiteral("L'importation a échoué ; le catalogue n'a pas été modifié.\n") + report.error,
            Messages::Icon::Error, kTitleAttention);
}

QString CatalogueImportDialog::ReportText(const ImportReport& report, const QString& safetyCopy) const {
    QStringList lines{QStringLiteral("Importation terminée."),
                      QStringLiteral("Médicaments ajoutés : %1").arg(report.added),
                      QStringLiteral("Médicaments mis à jour : %1").arg(report.updated),
                      QStringLiteral("Médicaments inchangés : %1").arg(report.unchanged),
                      QStringLiteral("Présentations ajoutées : %1").arg(report.presentationsAdded)};
    QString skipped = QStringLiteral("Lignes ignorées : %1").arg(report.skipped.size());
    if (!report.skipped.isEmpty()) skipped += QStringLiteral(" (lignes %1)").arg(LineNumbers(report.skipped));
    lines << skipped;
    // Named only when a copy was made; on a server safetyCopy stays empty.
    if (!safetyCopy.isEmpty())
        lines
            << QStringLiteral("Copie de sécurité de la base : %1").arg(QDir::toNativeSeparators(safetyCopy));
    return lines.join(u'\n');
}

void CatalogueImportDialog::Cancel() {
    // During an import Cancel only makes a request, which OnProgress sees at its next call; the
    // button is disabled so the request is made once.
    if (running_) {
        cancelRequested_ = true;
        cancelButton_->setEnabled(false);
        return;
    }
    QDialog::reject();
}

// Escape calls reject, so it also goes through Cancel and cannot close the dialog in the middle of
// an import.
void CatalogueImportDialog::reject() { Cancel(); }

}  // namespace orvane
