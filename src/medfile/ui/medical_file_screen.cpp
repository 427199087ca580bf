/*
 * Shows and edits one patient's medical file: identity and observations on the left, and
 * consultation, prescription, analyses and memo tabs on the right. A patient arrives through the
 * search overlay, by card number or by name through a result panel that replaces the main area. In
 * the two handed modes, read from the session at construction, the patient comes directly through
 * OpenHandedPatient. ShowPatientFile fills every box, records what it showed and sets the
 * session's CurrentNum. SaveWhenChanged writes only when the boxes differ from that record, and it
 * runs before quitting, searching again or opening a consultation. Other screens receive their
 * data through Session fields; afterwards the patient row is reread.
 */
#include "medfile/ui/medical_file_screen.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "common/guarded_action.h"
#include "common/messages.h"
#include "common/ui/date_box.h"
#include "common/ui/filtered_box.h"
#include "common/ui/focus_chain.h"
#include "common/ui/form_builder.h"
#include "common/ui/navigator.h"
#include "common/ui/overlay_panel.h"
#include "common/ui/picture_button.h"
#include "common/ui/record_grid.h"
#include "common/ui/screen_style.h"
#include "common/ui/stock_icons.h"
#include "medfile/ui/memo_tab.h"
#include "patients/diagnosis_store.h"
#include "shell/screen_names.h"
#include "shell/session.h"

namespace orvane {
namespace {

// A sunken panel label, used for identity fields this screen only displays.
QLabel* ValueLabel(const QString& objectName, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(180);
    return label;
}

// A stored text as the identity boxes show it: after a blank, nothing when there is none.
QString Blanked(const QString& value) { return value.isEmpty() ? QString() : QLatin1Char(' ') + value; }

QList<QStringList> HistoryCells(const QList<HistoryEntry>& entries, QList<int>* nums) {
    // rows and nums are parallel: grid row i holds entry i, and nums[i] is its record number,
    // which Zoom and DeleteEntry read back.
    QList<QStringList> rows;
    rows.reserve(entries.size());
    nums->reserve(entries.size());
    for (const HistoryEntry& e : entries) {
        rows.append({e.date, e.text});
        nums->append(e.num);
    }
    return rows;
}

}  // namespace

MedicalFileScreen::MedicalFileScreen(Session& session, QWidget* parent)
    : QDialog(parent), session_(session), store_(*session.PracticeDB) {
    setObjectName(QStringLiteral("M_Patient"));
    setWindowTitle(QStringLiteral(" "));
    setModal(true);
    // Read once, so the opening mode stays fixed while the screen is open.
    mode_ = session_.DialogResult;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TitlePanel(QStringLiteral("Dossier médical"), this));

    mainArea_ = new QWidget(this);
    mainArea_->setObjectName(QStringLiteral("Zone_Principale"));
    auto* mainLayout = new QHBoxLayout(mainArea_);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    // Built before the search panel, which is laid over this block.
    identity_ = BuildIdentityBlock();
    mainLayout->addWidget(identity_, 1);

    auto* right = new QVBoxLayout;
    search_ = MakePictureButton(QStringLiteral("Image_Recherche"), QStringLiteral("search"),
                                QStringLiteral("Recherche"), mainArea_);
    quit_ = MakePictureButton(QStringLiteral("Image_Quitter"), QStringLiteral("exit"),
                              QStringLiteral("Quitter"), mainArea_);
    connect(search_, &PictureButton::clicked, this, &MedicalFileScreen::OpenSearch);
    connect(quit_, &PictureButton::clicked, this, &MedicalFileScreen::Quit);
    auto* commands = new QHBoxLayout;
    commands->addStretch(1);
    commands->addWidget(search_);
    commands->addWidget(quit_);
    right->addLayout(commands);
    right->addWidget(BuildHistoryTabs(), 1);
    mainLayout->addLayout(right, 1);
    layout->addWidget(mainArea_, 1);

    resultPanel_ = BuildResultPanel();
    resultPanel_->hide();
    layout->addWidget(resultPanel_, 1);

    // Needs identity_ as the overlay's parent, and creates searchCard_, which is used just below.
    BuildSearchPanel();

    // Opening mode: 1 on a given patient, 2 read-only from the recap.
    if (mode_ == DialogResultCode::OnPatient || mode_ == DialogResultCode::ReadOnlyFile) search_->hide();
    // In read-only mode each action button's picture is hidden but keeps its room, so the layout
    // does not shift; the memo hides its own actions.
    if (mode_ == DialogResultCode::ReadOnlyFile) {
        for (PictureButton* button : actions_) {
            QSizePolicy policy = button->PictureLabel()->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            button->PictureLabel()->setSizePolicy(policy);
            button->PictureLabel()->hide();
        }
        memo_->SetActionsVisible(false);
    }
    // The card number handed by the calling screen; OpenHandedPatient searches on it.
    searchCard_->setText(session_.PassedText);
    // Loaded before any patient is shown, since ShowPatientFile matches the stored diagnosis
    // number against this list.
    LoadDiagnoses();
    SetActionsAvailable();
    // With no patient yet the boxes start read-only; HideSearchPanel and CloseResultPanel open
    // them once a patient is shown.
    SetBoxesOpen(false);
    tabs_->setCurrentIndex(0);
    searchPanel_->show();
    // Opened from the menu, the user types the card number at once.
    searchCard_->setFocus(Qt::OtherFocusReason);

    resize(1100, 720);
    PrepareScreen(this);

    // Runs after the layout is complete. When the patient is found, ShowFound closes the search
    // panel shown above.
    if (mode_ == DialogResultCode::OnPatient || mode_ == DialogResultCode::ReadOnlyFile) OpenHandedPatient();
}

QWidget* MedicalFileScreen::BuildIdentityBlock() {
    auto* block = new QFrame(mainArea_);
    block->setObjectName(QStringLiteral("Frame_Identite"));
    block->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(block);
    int row = 0;
    // Puts the caption in column 0 and the widget across columns 1 to 3. captionLabel hands back
    // the caption so ShowSpouse can hide it together with its box.
    auto addRow = [&](const QString& caption, QWidget* widget, QLabel** captionLabel = nullptr) {
        auto* label = new QLabel(caption, block);
        label->setBuddy(widget);
        grid->addWidget(label, row, 0);
        grid->addWidget(widget, row, 1, 1, 3);
        if (captionLabel) *captionLabel = label;
        ++row;
    };

    carteLabel_ = ValueLabel(QStringLiteral("Label_Carte"), block);
    nomLabel_ = ValueLabel(QStringLiteral("Label_Nom"), block);
    prenomLabel_ = ValueLabel(QStringLiteral("Label_Prenom"), block);
    addRow(QStringLiteral("Patient N°"), carteLabel_);
    addRow(QStringLiteral("Nom"), nomLabel_);
    addRow(QStringLiteral("Prénom"), prenomLabel_);

    addRow(QStringLiteral("Sexe"), BuildSexRow(block));
    spouse_ = MakeBox(QStringLiteral("Text_Epouse"), 20, block);
    addRow(QStringLiteral("Epouse"), spouse_, &spouseCaption_);

    birth_ = new DateBox(*session_.messages, block);
    birth_->setObjectName(QStringLiteral("Text_Naiss"));
    birth_->SetKeepFocusOnRefusal(true);
    birth_->setMaximumWidth(110);
    age_ = new QLabel(block);
    age_->setObjectName(QStringLiteral("Label_Age"));
    age_->setFrameShape(QFrame::Panel);
    age_->setFrameShadow(QFrame::Sunken);
    age_->setMinimumWidth(40);
    // This row is laid out by hand: the date in column 1, the "Age" caption in column 2 and the
    // computed age in column 3.
    auto* birthCaption = new QLabel(QStringLiteral("Date de Naiss."), block);
    birthCaption->setBuddy(birth_);
    grid->addWidget(birthCaption, row, 0);
    grid->addWidget(birth_, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("Age"), block), row, 2, Qt::AlignRight);
    grid->addWidget(age_, row, 3);
    ++row;

    tel_ = MakeBox(QStringLiteral("Text_Tel"), 20, block);
    adr_ = MakeBox(QStringLiteral("Text_Adr"), 30, block);
    ville_ = MakeBox(QStringLiteral("Text_Ville"), 20, block);
    addRow(QStringLiteral("Téléphone"), tel_);
    addRow(QStringLiteral("Adresse"), adr_);
    addRow(QStringLiteral("Ville"), ville_);
    addRow(QStringLiteral("Diagnostic initial"), BuildDiagnosisRow(block));
    alert_ = MakeBox(QStringLiteral("Text_Alerte"), 25, block);
    addRow(QStringLiteral("Info d'alerte"), alert_);
    grid->addWidget(BuildObservations(block), row, 0, 1, 4);
    grid->setRowStretch(row + 1, 1);

    // The spouse and diagnosis boxes are left out of the chain; the spouse box handles its own
    // keys in eventFilter.
    QList<QWidget*> chain{birth_, tel_, adr_, ville_, alert_};
    for (QLineEdit* line : observations_) chain.append(line);
    identityChain_ = new FocusChain(chain, this);
    // Each chained box selects its text on focus through eventFilter; the birth box also updates
    // the age when left.
    for (QWidget* box : chain) box->installEventFilter(this);
    diagnosis_->installEventFilter(this);
    spouse_->installEventFilter(this);
    // male_ was checked before the toggled signal was connected, so the spouse row is hidden here
    // once by hand.
    ShowSpouse();
    return block;
}

QWidget* MedicalFileScreen::BuildSexRow(QWidget* block) {
    auto* sexRow = new QWidget(block);
    auto* sexLayout = new QHBoxLayout(sexRow);
    sexLayout->setContentsMargins(0, 0, 0, 0);
    male_ = new QRadioButton(QStringLiteral("Masculin"), sexRow);
    male_->setObjectName(QStringLiteral("Option_Masculin"));
    female_ = new QRadioButton(QStringLiteral("Féminin"), sexRow);
    female_->setObjectName(QStringLiteral("Option_Feminin"));
    male_->setChecked(true);
    sexLayout->addWidget(male_);
    sexLayout->addWidget(female_);
    sexLayout->addStretch(1);
    // Checking Féminin shows the spouse row; checking Masculin hides it again.
    connect(female_, &QRadioButton::toggled, this, &MedicalFileScreen::ShowSpouse);
    return sexRow;
}

QWidget* MedicalFileScreen::BuildDiagnosisRow(QWidget* block) {
    auto* diagnosisRow = new QWidget(block);
    auto* diagnosisLayout = new QHBoxLayout(diagnosisRow);
    diagnosisLayout->setContentsMargins(0, 0, 0, 0);
    diagnosis_ = MakeBox(QStringLiteral("Text_Diagno"), 30, diagnosisRow);
    diagnosisList_ = MakeListBox(QStringLiteral("Combo_Diagno"), diagnosisRow);
    for (QWidget* box : {static_cast<QWidget*>(diagnosis_), static_cast<QWidget*>(diagnosisList_)})
        box->setAccessibleName(QStringLiteral("Diagnostic initial"));
    // The text box and the list share one place; SwapDiagnosis shows one of them and the matching
    // picture at a time.
    diagnosisList_->hide();
    toList_ = new PictureButton(StockIcon(QStringLiteral("arrow_down")), {}, diagnosisRow, QSize(16, 16));
    toList_->setObjectName(QStringLiteral("Image_Diagno_Liste"));
    toList_->setToolTip(QStringLiteral("Choisir dans la liste des diagnostics"));
    toBox_ = new PictureButton(StockIcon(QStringLiteral("pencil")), {}, diagnosisRow, QSize(16, 16));
    toBox_->setObjectName(QStringLiteral("Image_Diagno_Texte"));
    toBox_->setToolTip(QStringLiteral("Revenir à la saisie du diagnostic"));
    toBox_->hide();
    diagnosisLayout->addWidget(diagnosis_, 1);
    diagnosisLayout->addWidget(diagnosisList_, 1);
    diagnosisLayout->addWidget(toList_);
    diagnosisLayout->addWidget(toBox_);
    connect(toList_, &PictureButton::clicked, this, [this] { SwapDiagnosis(true); });
    connect(toBox_, &PictureButton::clicked, this, [this] { SwapDiagnosis(false); });
    // activated is emitted only for a user's choice, not for setCurrentIndex. Only such a choice
    // is marked for SaveWhenChanged to store its number.
    connect(diagnosisList_, &QComboBox::activated, this, [this](int index) {
        // Copying the text changes a box that PatientFileChanged compares, so choosing a different
        // entry leads to a save.
        diagnosis_->setText(diagnosisList_->itemText(index).trimmed());
        diagnosisChosen_ = true;
    });
    return diagnosisRow;
}

QWidget* MedicalFileScreen::BuildObservations(QWidget* block) {
    auto* observations = new QGroupBox(QStringLiteral("Observations Principales"), block);
    observations->setObjectName(QStringLiteral("Frame_Observations"));
    auto* obsLayout = new QVBoxLayout(observations);
    obsLayout->setSpacing(1);
    for (size_t k = 0; k < observations_.size(); ++k) {
        observations_[k] = MakeBox(QStringLiteral("Text_Obs_%1").arg(k), 50, observations);
        obsLayout->addWidget(observations_[k]);
    }
    return observations;
}

QWidget* MedicalFileScreen::BuildHistoryTabs() {
    tabs_ = new QTabWidget(mainArea_);
    tabs_->setObjectName(QStringLiteral("Onglets"));

    // Moves the grid onto its tab page and puts the tab's buttons in a row below it.
    auto makeTab = [this](const QString& title, RecordGrid* grid, const QList<PictureButton*>& buttons) {
        auto* page = new QWidget(tabs_);
        auto* pageLayout = new QVBoxLayout(page);
        grid->setParent(page);
        pageLayout->addWidget(grid, 1);
        pageLayout->addLayout(ButtonRow(buttons));
        tabs_->addTab(page, title);
    };
    auto makeGrid = [](const QString& objectName, const QString& second, int secondWidth,
                       bool secondCentred) {
        auto* grid = new RecordGrid;
        grid->setObjectName(objectName);
        grid->SetColumns({QStringLiteral("Date"), second}, {1200, secondWidth}, false);
        // The date column is always centred; the second column only for the line count.
        grid->SetCentred(secondCentred ? QList<int>{0, 1} : QList<int>{0});
        return grid;
    };

    consultations_ =
        makeGrid(QStringLiteral("Grille_Consultations"), QStringLiteral("Observation"), 3680, false);
    prescriptions_ = makeGrid(QStringLiteral("Grille_Ordonnances"), QStringLiteral("Nb Lignes"), 1280, true);
    analyses_ = makeGrid(QStringLiteral("Grille_Analyses"), QStringLiteral("Observations"), 3680, false);

    auto button = [this](const QString& name, const QString& icon, const QString& caption) {
        PictureButton* b = MakePictureButton(name, icon, caption, tabs_);
        // Every history command is collected in actions_, which read-only mode uses to hide their
        // pictures.
        actions_.append(b);
        return b;
    };
    newConsultation_ =
        button(QStringLiteral("Image_Consult_Nouveau"), QStringLiteral("plus"), QStringLiteral("Nouveau"));
    PictureButton* consultZoom =
        button(QStringLiteral("Image_Consult_Zoom"), QStringLiteral("search"), QStringLiteral("ZOOM"));
    PictureButton* consultDelete = button(QStringLiteral("Image_Consult_Supprimer"), QStringLiteral("trash"),
                                          QStringLiteral("Supprimer"));
    PictureButton* prescZoom =
        button(QStringLiteral("Image_Ordonn_Zoom"), QStringLiteral("search"), QStringLiteral("ZOOM"));
    PictureButton* prescDelete = button(QStringLiteral("Image_Ordonn_Supprimer"), QStringLiteral("trash"),
                                        QStringLiteral("Supprimer"));
    PictureButton* analysesZoom =
        button(QStringLiteral("Image_Analyses_Zoom"), QStringLiteral("search"), QStringLiteral("ZOOM"));
    PictureButton* analysesDelete = button(QStringLiteral("Image_Analyses_Supprimer"),
                                           QStringLiteral("trash"), QStringLiteral("Supprimer"));
    // Kept together so that SetActionsAvailable can enable all three on a single screen check.
    zoomButtons_ = {consultZoom, prescZoom, analysesZoom};

    makeTab(QStringLiteral("Consultations"), consultations_, {newConsultation_, consultZoom, consultDelete});
    makeTab(QStringLiteral("Ordonnances"), prescriptions_, {prescZoom, prescDelete});
    makeTab(QStringLiteral("Analyses"), analyses_, {analysesZoom, analysesDelete});
    memo_ = new MemoTab(session_, mainArea_, tabs_);
    tabs_->addTab(memo_, QStringLiteral(" Mémo"));

    connect(newConsultation_, &PictureButton::clicked, this, &MedicalFileScreen::NewConsultation);
    const std::pair<HistoryKind, std::pair<PictureButton*, PictureButton*>> wiring[] = {
        {HistoryKind::Consultations, {consultZoom, consultDelete}},
        {HistoryKind::Prescriptions, {prescZoom, prescDelete}},
        {HistoryKind::Analyses, {analysesZoom, analysesDelete}},
    };
    for (const auto& [kind, buttons] : wiring) {
        // Copied into a plain variable for the lambdas to capture.
        const HistoryKind k = kind;
        connect(buttons.first, &PictureButton::clicked, this, [this, k] { Zoom(k); });
        connect(buttons.second, &PictureButton::clicked, this, [this, k] { DeleteEntry(k); });
        // A double click passes true, which lets Zoom run even in read-only mode.
        connect(HistoryGrid(k), &RecordGrid::rowDoubleClicked, this, [this, k] { Zoom(k, true); });
    }
    return tabs_;
}

void MedicalFileScreen::BuildSearchPanel() {
    // Laid over the identity block; OpenSearch separately disables the history tabs and commands
    // while it shows.
    searchPanel_ = new OverlayPanel(identity_);
    searchPanel_->setObjectName(QStringLiteral("Panneau_Recherche"));
    auto* panelLayout = new QVBoxLayout(searchPanel_);
    searchTabs_ = new QTabWidget(searchPanel_);
    searchTabs_->setObjectName(QStringLiteral("Onglets_Recherche"));
    panelLayout->addWidget(searchTabs_);

    // "N° Patient"
    auto* cardPage = new QWidget(searchTabs_);
    auto* cardLayout = new QVBoxLayout(cardPage);
    searchCard_ = MakeBox(FilteredBox::Kind::Digits, QStringLiteral("Text_Recherche_Carte"), 0, cardPage);
    cardLayout->addLayout(CaptionRow(QStringLiteral("N° Patient"), searchCard_, 90));
    cardLayout->addStretch(1);
    PictureButton* cardOk = MakePictureButton(QStringLiteral("Image_Carte_OK"), QStringLiteral("validate"),
                                              QStringLiteral("OK"), cardPage);
    PictureButton* cardClose = MakePictureButton(
        QStringLiteral("Image_Carte_Fermer"), QStringLiteral("cancel"), QStringLiteral("Fermer"), cardPage);
    cardLayout->addLayout(ButtonRow({cardOk, cardClose}));
    searchTabs_->addTab(cardPage, QStringLiteral("N° Patient"));

    searchTabs_->addTab(BuildNameSearchPage(), QStringLiteral("Nom"));

    connect(cardOk, &PictureButton::clicked, this, &MedicalFileScreen::SearchByCard);
    connect(cardClose, &PictureButton::clicked, this, &MedicalFileScreen::CloseSearchPanel);

    auto* cardChain = new FocusChain({searchCard_}, this);
    // Enter in the card box searches at once.
    cardChain->SetEnterAction(searchCard_, [this] { SearchByCard(); });
    auto* nameChain = new FocusChain({searchNom_, searchPrenom_}, this);
    // Enter in the first-name box runs the name search.
    nameChain->SetEnterAction(searchPrenom_, [this] { SearchByName(); });
    for (QLineEdit* box : {searchCard_, searchNom_, searchPrenom_}) box->installEventFilter(this);
}

QWidget* MedicalFileScreen::BuildNameSearchPage() {
    auto* namePage = new QWidget(searchTabs_);
    auto* nameLayout = new QVBoxLayout(namePage);
    searchNom_ = MakeBox(QStringLiteral("Text_Recherche_Nom"), 0, namePage);
    searchPrenom_ = MakeBox(QStringLiteral("Text_Recherche_Prenom"), 0, namePage);
    nameLayout->addLayout(CaptionRow(QStringLiteral("Nom"), searchNom_, 90));
    nameLayout->addLayout(CaptionRow(QStringLiteral("Prénom"), searchPrenom_, 90));
    // Builds a framed group box with a horizontal layout and stores a new button group, owned by
    // that box, through group.
    auto frame = [namePage](const QString& title, QButtonGroup** group) {
        auto* box = new QGroupBox(title, namePage);
        box->setObjectName(QStringLiteral("Frame_%1").arg(title));
        auto* boxLayout = new QHBoxLayout(box);
        *group = new QButtonGroup(box);
        return std::pair{box, boxLayout};
    };
    auto [sexFrame, sexLayout] = frame(QStringLiteral("Sexe"), &searchSex_);
    auto [filesFrame, filesLayout] = frame(QStringLiteral("Dossiers"), &searchFiles_);
    const std::pair<QString, QString> sexChoices[] = {
        {QStringLiteral("Masculin"), QStringLiteral("Masculin")},
        {QStringLiteral("Féminin"), QStringLiteral("Feminin")},
        {QStringLiteral("Ensemble"), QStringLiteral("Ensemble")}};
    const std::pair<QString, QString> fileChoices[] = {
        {QStringLiteral("Récents"), QStringLiteral("Recents")},
        {QStringLiteral("Archivés"), QStringLiteral("Archives")},
        {QStringLiteral("Ensemble"), QStringLiteral("Ensemble")}};
    // Button ids are the value searched: 0, 1, or -1 for "Ensemble".
    for (int i = 0; i < 3; ++i) {
        auto* sex = new QRadioButton(sexChoices[i].first, sexFrame);
        // Object names use the unaccented second text, such as Option_Sexe_Feminin.
        sex->setObjectName(QStringLiteral("Option_Sexe_%1").arg(sexChoices[i].second));
        searchSex_->addButton(sex, i == 2 ? -1 : i);
        sexLayout->addWidget(sex);
        auto* files = new QRadioButton(fileChoices[i].first, filesFrame);
        files->setObjectName(QStringLiteral("Option_Dossiers_%1").arg(fileChoices[i].second));
        searchFiles_->addButton(files, i == 2 ? -1 : i);
        filesLayout->addWidget(files);
    }
    searchSex_->button(-1)->setChecked(true);
    // The file filter starts on Récents, the first button.
    searchFiles_->button(0)->setChecked(true);
    nameLayout->addWidget(sexFrame);
    nameLayout->addWidget(filesFrame);
    nameLayout->addStretch(1);
    PictureButton* nameOk = MakePictureButton(QStringLiteral("Image_Nom_OK"), QStringLiteral("validate"),
                                              QStringLiteral("OK"), namePage);
    PictureButton* nameClose = MakePictureButton(QStringLiteral("Image_Nom_Fermer"), QStringLiteral("cancel"),
                                                 QStringLiteral("Fermer"), namePage);
    nameLayout->addLayout(ButtonRow({nameOk, nameClose}));
    connect(nameOk, &PictureButton::clicked, this, &MedicalFileScreen::SearchByName);
    connect(nameClose, &PictureButton::clicked, this, &MedicalFileScreen::CloseSearchPanel);
    return namePage;
}

QWidget* MedicalFileScreen::BuildResultPanel() {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panneau_Resultats"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto* panelLayout = new QVBoxLayout(panel);
    auto* title = new QLabel(QStringLiteral("Recherche"), panel);
    title->setObjectName(QStringLiteral("Titre_Resultats"));
    title->setAlignment(Qt::AlignCenter);
    panelLayout->addWidget(title);

    results_ = new RecordGrid(panel);
    results_->setObjectName(QStringLiteral("Grille_Resultats"));
    results_->SetColumns({QStringLiteral("N°"), QStringLiteral("Nom"), QStringLiteral("Prénom"),
                          QStringLiteral("Né(e) le"), QStringLiteral("Sexe"), QStringLiteral("Tél"),
                          QStringLiteral("Ville"), QStringLiteral("Patient N°"), QStringLiteral("Arch.")},
                         {600, 2020, 2020, 1290, 590, 1290, 1440, 1430, 580}, true);
    results_->SetCentred({0, 3, 4, 7, 8});
    results_->Model()->SetLeadingBlank(7, true);
    panelLayout->addWidget(results_, 1);
    // A double click opens the row just as OK does.
    connect(results_, &RecordGrid::rowDoubleClicked, this, [this] { OpenFoundPatient(); });

    PictureButton* ok = MakePictureButton(QStringLiteral("Image_Resultat_OK"), QStringLiteral("validate"),
                                          QStringLiteral("OK"), panel);
    PictureButton* close = MakePictureButton(QStringLiteral("Image_Resultat_Fermer"),
                                             QStringLiteral("cancel"), QStringLiteral("Fermer"), panel);
    connect(ok, &PictureButton::clicked, this, &MedicalFileScreen::OpenFoundPatient);
    connect(close, &PictureButton::clicked, this, &MedicalFileScreen::CloseResultPanel);
    panelLayout->addLayout(ButtonRow({ok, close}));
    return panel;
}

RecordGrid* MedicalFileScreen::HistoryGrid(HistoryKind kind) const {
    // Prescriptions leaves the switch and takes the final return.
    switch (kind) {
        case HistoryKind::Consultations:
            return consultations_;
        case HistoryKind::Analyses:
            return analyses_;
        case HistoryKind::Prescriptions:
            break;
    }
    return prescriptions_;
}

void MedicalFileScreen::SetActionsAvailable() {
    // Screens not yet part of the program leave their commands unavailable.
    const bool zoom = session_.navigator && session_.navigator->Has(screens::kZoom);
    for (PictureButton* button : zoomButtons_) button->setEnabled(zoom);
    // A new consultation needs the consultation report screen.
    newConsultation_->setEnabled(session_.navigator && session_.navigator->Has(screens::kConsultationReport));
}

void MedicalFileScreen::LoadDiagnoses() {
    diagnosisList_->clear();
    diagnosisNums_.clear();
    QList<Diagnosis> list;
    // On a failed read the list stays empty and nothing is proposed.
    GuardedAction(*session_.messages, [&] { list = DiagnosisStore(*session_.PracticeDB).List(); });
    QStringList texts;
    for (const Diagnosis& d : list) {
        texts.append(d.denom);
        // diagnosisNums_[i] is the number of list item i, so the two lists must stay in step.
        diagnosisNums_.append(d.num);
    }
    diagnosisList_->addItems(texts);
    if (!list.isEmpty()) {
        diagnosisList_->setCurrentIndex(0);
        // The first diagnosis is proposed in the text box before any patient is shown;
        // ShowPatientFile clears it.
        diagnosis_->setText(list.first().denom.trimmed());
    }
}

void MedicalFileScreen::ShowPatientFile(const PatientFile& p) {
    // Every box is cleared first, so nothing from the previous patient survives a field the new
    // file leaves empty.
    for (QLabel* label : {carteLabel_, nomLabel_, prenomLabel_, age_}) label->clear();
    for (QLineEdit* box : {static_cast<QLineEdit*>(birth_), tel_, adr_, ville_, alert_, spouse_, diagnosis_})
        box->clear();
    for (QLineEdit* line : observations_) line->clear();

    // Identity texts get a leading blank. A sexe of 1 checks Féminin and any other value checks
    // Masculin, which also shows or hides the spouse row.
    carteLabel_->setText(Blanked(p.carte));
    nomLabel_->setText(Blanked(p.nom));
    prenomLabel_->setText(Blanked(p.prenom));
    (p.sexe == 1 ? female_ : male_)->setChecked(true);
    birth_->setText(p.naiss);
    ShowStored(tel_, Blanked(p.tel));
    ShowStored(adr_, Blanked(p.adr));
    ShowStored(ville_, Blanked(p.ville));
    ShowStored(alert_, Blanked(p.infoA));
    ShowStored(spouse_, Blanked(p.epouse));
    // The diagnosis and the observations are shown without the leading blank.
    ShowStored(diagnosis_, p.diagno);
    for (size_t k = 0; k < observations_.size(); ++k) ShowStored(observations_[k], p.observations[k]);
    QStringList captions = MemoTab::DefaultCaptions();
    // A caption missing from the file keeps the memo's default for that column.
    for (int k = 0; k < 5; ++k)
        if (const auto& caption = p.captions[static_cast<size_t>(k)]) captions[k] = *caption;
    memo_->SetCaptions(captions);

    patient_ = p;
    ShowAge();

    // A diagnosis since removed from the list selects nothing: the file keeps it as stored
    // until the user chooses another one.
    int match = -1;
    // Example: numDiagno 7 with list numbers 3, 7, 9 selects item 1. With no 7 in the list, match
    // stays -1 and diagnosisChosen_ is false, so a save keeps the stored diagnosis.
    if (p.numDiagno) {
        for (int i = 0; i < diagnosisNums_.size() && match < 0; ++i)
            if (diagnosisNums_[i] == *p.numDiagno) match = i;
    }
    // An index of -1 leaves the list with no selection.
    diagnosisList_->setCurrentIndex(match);
    diagnosisChosen_ = match >= 0;

    // Taken after every box is filled, so PatientFileChanged stays false until the user changes
    // something.
    RememberShownValues();
    // Screens opened from here read the patient from CurrentNum.
    session_.CurrentNum = p.num;

    memo_->SetPatientName(p.nom + QLatin1Char(' ') + p.prenom);
    memo_->ListMemos(p.num);
    ListAllHistory();
}

// Recomputed from the box text as it stands, so the age follows an edited birth date before any
// save.
void MedicalFileScreen::ShowAge() { age_->setText(AgeByYears(birth_->text(), Today())); }

void MedicalFileScreen::ShowSpouse() {
    const bool shown = female_->isChecked();
    spouse_->setVisible(shown);
    if (spouseCaption_) spouseCaption_->setVisible(shown);
}

void MedicalFileScreen::RememberShownValues() {
    shownTexts_.clear();
    // The box order must match PatientFileChanged, which compares the two lists item by item.
    for (QLineEdit* box : {static_cast<QLineEdit*>(birth_), tel_, adr_, ville_, diagnosis_, alert_, spouse_})
        shownTexts_.append(box->text());
    for (QLineEdit* line : observations_) shownTexts_.append(line->text());
    shownFemale_ = female_->isChecked();
    // Read after SetCaptions, so the caption comparison starts out equal.
    shownCaptions_ = memo_->Captions();
}

bool MedicalFileScreen::PatientFileChanged() const {
    QStringList texts;
    for (QLineEdit* box : {static_cast<QLineEdit*>(birth_), tel_, adr_, ville_, diagnosis_, alert_, spouse_})
        texts.append(box->text());
    for (QLineEdit* line : observations_) texts.append(line->text());
    // A change of sex or of a memo caption also counts as a change.
    return texts != shownTexts_ || female_->isChecked() != shownFemale_ ||
           memo_->Captions() != shownCaptions_;
}

bool MedicalFileScreen::SaveWhenChanged() {
    // No patient, or nothing changed, counts as success so that callers carry on.
    if (!patient_ || !PatientFileChanged()) return true;
    PatientFileEdit edit;
    edit.num = patient_->num;
    // Masculin gives 0 and Féminin 1, the values ShowPatientFile reads back.
    edit.sexe = male_->isChecked() ? 0 : 1;
    edit.naiss = birth_->text();
    edit.tel = tel_->text();
    edit.adr = adr_->text();
    edit.ville = ville_->text();
    edit.infoA = alert_->text();
    edit.epouse = spouse_->text();
    // Checked against diagnosisNums_ as well as the list, since a negative or stale index has no
    // number.
    const int index = diagnosisList_->currentIndex();
    // The diagnosis is written only after a list choice; otherwise diagno and numDiagno keep the
    // PatientFileEdit defaults.
    if (diagnosisChosen_ && index >= 0 && index < diagnosisNums_.size()) {
        edit.diagno = diagnosisList_->itemText(index);
        edit.numDiagno = diagnosisNums_[index];
    }
    for (size_t k = 0; k < observations_.size(); ++k) edit.observations[k] = observations_[k]->text();
    const QStringList captions = memo_->Captions();
    for (int k = 0; k < 5 && k < captions.size(); ++k) edit.captions[static_cast<size_t>(k)] = captions[k];

    // The stamp of the row as last read lets the store tell whether another desk saved it since.
    edit.stamp = patient_->stamp;

    std::optional<PatientFile> saved;
    // The file is saved, then read back, so patient_ carries the new stamp for the next save.
    const SaveOutcome outcome = GuardedSave(*session_.messages, [&] {
        store_.SavePatientFile(edit);
        saved = store_.FindByNum(edit.num);
    });
    if (outcome == SaveOutcome::ChangedElsewhere) {
        // Another desk saved this file since it was shown: it is shown again as it now is.
        std::optional<PatientFile> current;
        GuardedAction(*session_.messages, [&] { current = store_.FindByNum(edit.num); });
        // If the reread finds nothing, the screen keeps what was typed.
        if (current) ShowPatientFile(*current);
        return false;
    }
    // Any other outcome keeps the typed values on screen and returns false to the caller.
    if (outcome != SaveOutcome::Saved) return false;
    if (saved) patient_ = saved;
    RememberShownValues();
    return true;
}

void MedicalFileScreen::ReloadPatient() {
    if (!patient_) return;
    // The file stays on the patient shown, whatever a screen opened from here did with
    // CurrentNum: a later save must write this patient's row.
    if (session_.CurrentNum != patient_->num) session_.CurrentNum = patient_->num;
    std::optional<PatientFile> row;
    GuardedAction(*session_.messages, [&] { row = store_.FindByNum(session_.CurrentNum); });
    // Only patient_ is refreshed, which gives the next save the row's current stamp; the boxes
    // keep what they show.
    if (row) patient_ = row;
}

void MedicalFileScreen::ListHistory(HistoryKind kind) {
    RecordGrid* grid = HistoryGrid(kind);
    QList<HistoryEntry> entries;
    // With no patient the grid is emptied.
    if (patient_) GuardedAction(*session_.messages, [&] { entries = store_.History(kind, patient_->num); });
    QList<int> nums;
    grid->SetRows(HistoryCells(entries, &nums), nums);
    // The first row is selected, so ZOOM and Supprimer work without a click.
    if (!nums.isEmpty()) grid->SetCurrentRow(0);
}

void MedicalFileScreen::ListAllHistory() {
    // Each call reads its own kind and fills its own grid.
    ListHistory(HistoryKind::Consultations);
    ListHistory(HistoryKind::Analyses);
    ListHistory(HistoryKind::Prescriptions);
}

void MedicalFileScreen::SwapDiagnosis(bool toList) {
    // Without a patient the diagnosis stays a box.
    if (!patient_) return;
    diagnosis_->setVisible(!toList);
    diagnosisList_->setVisible(toList);
    toList_->setVisible(!toList);
    toBox_->setVisible(toList);
}

void MedicalFileScreen::SetBoxesOpen(bool open) {
    for (QLineEdit* box : {static_cast<QLineEdit*>(birth_), tel_, adr_, ville_, diagnosis_, alert_, spouse_})
        box->setReadOnly(!open);
    for (QLineEdit* line : observations_) line->setReadOnly(!open);
}

void MedicalFileScreen::HideSearchPanel() {
    searchPanel_->hide();
    // Undoes what OpenSearch disabled.
    tabs_->setEnabled(true);
    search_->setEnabled(true);
    quit_->setEnabled(true);
    // Boxes become editable only while a patient is shown.
    SetBoxesOpen(PatientShown());
}

void MedicalFileScreen::Quit() {
    // A save that fails has been reported; the screen stays open with what was typed.
    if (!SaveWhenChanged()) return;
    accept();
}

// Quitter is disabled while the search panel shows, and the result panel hides mainArea_, so with
// either panel open these keys do nothing.
void MedicalFileScreen::reject() {
    // Escape and the window's close box leave as "Quitter" does, never without saving; not
    // while a panel holds the screen.
    if (quit_->isEnabled() && mainArea_->isEnabled() && resultPanel_->isHidden()) Quit();
}

void MedicalFileScreen::OpenSearch() {
    // Only the menu opening can search; the handed modes stay on their patient.
    if (mode_ != DialogResultCode::None) return;
    // The shown file is saved before another can replace it; if that fails, the search does not
    // open.
    if (!SaveWhenChanged()) return;
    // While the panel shows, the tabs and commands are disabled; HideSearchPanel enables them
    // again.
    tabs_->setEnabled(false);
    search_->setEnabled(false);
    quit_->setEnabled(false);
    searchTabs_->setCurrentIndex(0);
    searchPanel_->show();
    searchCard_->setFocus(Qt::OtherFocusReason);
}

void MedicalFileScreen::CloseSearchPanel() { HideSearchPanel(); }

void MedicalFileScreen::SearchByCard() {
    const QString card = searchCard_->text().trimmed();
    // A blank card number is refused before any read.
    if (card.isEmpty()) {
        session_.messages->Inform(QStringLiteral("N° Omis"), Messages::Icon::Error, kTitleAttention);
        return;
    }
    // ShowFound runs the lookup under a guard.
    ShowFound([&] { return store_.FindByCard(card); });
}

void MedicalFileScreen::ShowFound(const std::function<std::optional<PatientFile>()>& find) {
    std::optional<PatientFile> found;
    // A failed read returns with the search panel still open.
    if (!GuardedAction(*session_.messages, [&] { found = find(); })) return;
    // A number that finds no patient keeps the panel open for another try.
    if (!found) {
        session_.messages->Inform(QStringLiteral("Numéro inexistant"), Messages::Icon::Error,
                                  kTitleAttention);
        return;
    }
    ShowPatientFile(*found);
    // Closes the search panel and opens the boxes for the patient just shown.
    HideSearchPanel();
}

void MedicalFileScreen::OpenHandedPatient() {
    // A patient registered without a card number (an old or imported row) is opened by its
    // record number, which the screen that chose it left in CurrentNum.
    if (!searchCard_->text().trimmed().isEmpty() || session_.CurrentNum <= 0) {
        SearchByCard();
        return;
    }
    // Example: no card with CurrentNum 42 reads record 42. A typed card, or a CurrentNum of 0,
    // searches by card, and an empty card then shows "N° Omis".
    const int num = session_.CurrentNum;
    ShowFound([&] { return store_.FindByNum(num); });
}

void MedicalFileScreen::SearchByName() {
    NameSearch search;
    search.nom = searchNom_->text();
    search.prenom = searchPrenom_->text();
    search.sexe = searchSex_->checkedId();
    search.flagH = searchFiles_->checkedId();
    // At least one of the two names is needed; the sex and file choices alone are refused.
    if (search.nom.trimmed().isEmpty() && search.prenom.trimmed().isEmpty()) {
        session_.messages->Inform(QStringLiteral("Critères Omis"), Messages::Icon::Error, kTitleAttention);
        return;
    }
    const PatientSearch selection = MedicalFileStore::NameSelection(search);
    QList<FoundPatient> found;
    if (!GuardedAction(*session_.messages, [&] { found = store_.ListPatients(selection); })) return;
    if (found.isEmpty()) {
        session_.messages->Inform(QStringLiteral("Aucun enregistrement selon ces critères"),
                                  Messages::Icon::Error, kTitleAttention);
        return;
    }
    // The first result's card goes into the card box, ready if the search panel opens again.
    searchCard_->setText(found.first().carte);

    QList<QStringList> rows;
    QList<int> nums;
    rows.reserve(found.size());
    nums.reserve(found.size());
    for (const FoundPatient& p : found) {
        // A sexe of 0 shows M and anything else F; Arch. shows OUI only for flagH 1.
        rows.append({p.nom, p.prenom, p.naiss, p.sexe == 0 ? QStringLiteral("M") : QStringLiteral("F"), p.tel,
                     p.ville, p.carte, p.flagH == 1 ? QStringLiteral("OUI") : QString()});
        // Keeps each row's record number for OpenFoundPatient.
        nums.append(p.num);
    }
    results_->SetRows(rows, nums);
    results_->SetCurrentRow(0);

    HideSearchPanel();
    // The result panel replaces the whole main area until OK or Fermer.
    mainArea_->hide();
    resultPanel_->show();
    results_->setFocus(Qt::OtherFocusReason);
}

void MedicalFileScreen::OpenFoundPatient() {
    // With no current row, as with no results, nothing happens.
    const int row = results_->CurrentRow();
    if (row < 0) return;
    std::optional<PatientFile> found;
    if (!GuardedAction(*session_.messages, [&] { found = store_.FindByNum(results_->RecordNum(row)); }))
        return;
    // A row that is no longer found leaves the previous patient shown; the panel closes either
    // way.
    if (found) ShowPatientFile(*found);
    CloseResultPanel();
}

void MedicalFileScreen::CloseResultPanel() {
    resultPanel_->hide();
    mainArea_->show();
    SetBoxesOpen(PatientShown());
}

void MedicalFileScreen::NewConsultation() {
    // The commands' enabled state is not relied on: no patient or read-only mode ends here.
    if (!patient_ || mode_ == DialogResultCode::ReadOnlyFile) return;
    if (!session_.navigator || !session_.navigator->Has(screens::kConsultationReport)) return;
    // The file is saved first; if that fails, no consultation opens.
    if (!SaveWhenChanged()) return;
    // The labels hold the text with its leading blank; the consultation screen trims it.
    session_.SharedTexts.name = nomLabel_->text();
    session_.SharedTexts.firstName = prenomLabel_->text();
    // The age comes from the birth date as last saved, which the save just above has brought up to
    // date.
    session_.SharedTexts.age = AgeByYears(patient_->naiss, Today());
    session_.SharedTexts.sexCode = male_->isChecked() ? 0 : 1;
    // A diagnosis missing from the list proposes the list's first entry.
    session_.SharedTexts.diagnosisIndex = std::max(0, diagnosisList_->currentIndex());
    // CurrentNum is the patient the consultation is saved for.
    session_.CurrentNum = patient_->num;
    session_.navigator->Open(screens::kConsultationReport, this);
    // Once the consultation screen has returned, the row is reread and all three histories are
    // listed again, so a new entry shows.
    ReloadPatient();
    ListAllHistory();
}

void MedicalFileScreen::Zoom(HistoryKind kind, bool doubleClick) {
    if (!patient_) return;
    // In read-only mode only a double click zooms.
    if (mode_ == DialogResultCode::ReadOnlyFile && !doubleClick) return;
    if (!session_.navigator || !session_.navigator->Has(screens::kZoom)) return;
    RecordGrid* grid = HistoryGrid(kind);
    const int row = grid->CurrentRow();
    // An empty grid or no current row does nothing.
    if (grid->RecordNums().isEmpty() || row < 0) return;
    switch (kind) {
        case HistoryKind::Consultations:
            session_.ZoomKind = ZoomEntry::Consultation;
            session_.PassedText = QStringLiteral("Consultation");
            break;
        case HistoryKind::Analyses:
            session_.ZoomKind = ZoomEntry::Analysis;
            session_.PassedText = QStringLiteral("Analyse");
            break;
        case HistoryKind::Prescriptions:
            session_.ZoomKind = ZoomEntry::Prescription;
            session_.PassedText = QStringLiteral("Ordonnance");
            // Only a prescription zoom also receives the patient's name, first name and birth
            // date.
            session_.ZoomName = nomLabel_->text();
            session_.ZoomFirstName = prenomLabel_->text();
            session_.ZoomBirthDate = birth_->text().trimmed();
            break;
    }
    session_.ZoomRecordNum = grid->RecordNum(row);
    session_.navigator->Open(screens::kZoom, this);
    ReloadPatient();
}

void MedicalFileScreen::DeleteEntry(HistoryKind kind) {
    if (!patient_ || mode_ == DialogResultCode::ReadOnlyFile) return;
    RecordGrid* grid = HistoryGrid(kind);
    const int row = grid->CurrentRow();
    if (grid->RecordNums().isEmpty() || row < 0) return;
    // The confirmation counts rows from 1.
    if (!session_.messages->Ask(QStringLiteral("Confirmer suppression de la ligne N° %1").arg(row + 1),
                                kTitleConfirmation, Messages::Icon::Question))
        return;
    const int num = grid->RecordNum(row);
    // ZoomRecordNum also carries the record number of the entry being deleted.
    session_.ZoomRecordNum = num;
    bool found = false;
    if (GuardedAction(*session_.messages,
                      [&] { found = store_.DeleteHistoryEntry(kind, patient_->num, num); })) {
        // A row deleted and a row not found give different messages.
        if (found)
            session_.messages->Inform(QStringLiteral("Suppression effectuée avec succès"),
                                      Messages::Icon::Error, kTitleInformation);
        else
            session_.messages->Inform(QStringLiteral("Enregistrement introuvable"), Messages::Icon::Error,
                                      kTitleAttention);
    }
    // The grid is listed again whether or not the delete went through.
    ListHistory(kind);
}

bool MedicalFileScreen::eventFilter(QObject* watched, QEvent* event) {
    // Only line edits are handled; the birth DateBox is one of them, as its place in the box lists
    // shows.
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::FocusIn:
            // Entering a box selects its text, once Qt has placed the caret.
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
            break;
        case QEvent::FocusOut:
            // The age follows the birth date once the box has checked it.
            if (box == birth_) QTimer::singleShot(0, this, &MedicalFileScreen::ShowAge);
            break;
        case QEvent::KeyPress:
            if (box == spouse_) {
                const int key = static_cast<QKeyEvent*>(event)->key();
                if (key == Qt::Key_Up) {
                    // Up from the spouse box goes to the last observation line.
                    observations_.back()->setFocus(Qt::BacktabFocusReason);
                    return true;
                }
                // Down and Enter are swallowed, since the spouse box is outside the chain.
                if (key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter) return true;
            }
            break;
        default:
            break;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace orvane
