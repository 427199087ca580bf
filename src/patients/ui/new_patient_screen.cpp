/*
 * Registers a new patient through a modal form and then opens the medical file screen, with a
 * search panel laid over the form for finding a patient who is already on file. The constructor
 * builds the entry boxes, then the panel around them, then the search overlay, and only then loads
 * the diagnoses and resets the entry, because those steps write into widgets the builders create.
 * Validate checks the form, runs the duplicate checks and the insert in one transaction, and
 * leaves the new patient's number and card in the session before opening the medical file. The
 * search path puts its selection in the session, opens the result screen and reads the session's
 * search result back to decide whether to open the file. Both paths end the dialog with accept,
 * while Quitter, and Escape with the panel hidden, reject it.
 */
#include "patients/ui/new_patient_screen.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/guarded_action.h"
#include "common/messages.h"
#include "common/ui/date_box.h"
#include "common/ui/filtered_box.h"
#include "common/ui/focus_chain.h"
#include "common/ui/form_builder.h"
#include "common/ui/navigator.h"
#include "common/ui/overlay_panel.h"
#include "common/ui/picture_button.h"
#include "common/ui/screen_style.h"
#include "common/ui/stock_icons.h"
#include "patients/diagnosis_store.h"
#include "patients/patient_store.h"
#include "shell/screen_names.h"
#include "shell/session.h"

namespace orvane {
namespace {

// A label tied to its field with setBuddy, so a shortcut in the label's text would move focus to
// that field.
QLabel* Caption(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

NewPatientScreen::NewPatientScreen(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(screens::kNewPatient);
    setWindowTitle(QStringLiteral(" "));
    setModal(true);

    // The order matters: BuildEntryPanel lays out the boxes and main_ that BuildEntryBoxes
    // creates, and BuildSearchPanel puts its overlay over main_.
    BuildEntryBoxes();
    BuildEntryPanel();
    BuildSearchPanel();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TitlePanel(QStringLiteral("Nouveau Patient"), this));
    layout->addWidget(main_, 1);
    // The main panel is made at least as large as the search panel asks to be, because the search
    // panel is shown over it and would otherwise be squeezed into its size.
    main_->setMinimumSize(main_->minimumSizeHint().expandedTo(search_->sizeHint()));
    // SetFixedSize gives the dialog its layout's size hint and stops the user from resizing it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Keyboard: Enter and the arrows walk the boxes in index order; Tab also reaches the
    // drop-down lists.
    new FocusChain({boxes_[0], boxes_[1], boxes_[2], boxes_[3], boxes_[4], boxes_[5], boxes_[6], boxes_[7]},
                   this);
    // The Tab order differs from the Enter chain: the sex list and the spouse box come after the
    // first name, and the diagnosis list comes before the alert box.
    const QList<QWidget*> tabOrder = {boxes_[0], boxes_[1], boxes_[2], sex_,       spouse_,  boxes_[3],
                                      boxes_[4], boxes_[5], boxes_[6], diagnosis_, boxes_[7]};
    // Each widget is chained to the next one, pair by pair.
    for (qsizetype i = 1; i < tabOrder.size(); ++i) QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);
    PrepareScreen(this);

    // The diagnoses are loaded first and ResetEntry leaves the diagnosis list alone, so the first
    // diagnosis is still chosen when the form opens.
    LoadDiagnoses();
    ResetEntry();
    // Focus starts in the card box, which ResetEntry has just filled with the proposed card.
    boxes_[0]->setFocus();
}

void NewPatientScreen::BuildEntryBoxes() {
    main_ = new QWidget(this);
    main_->setObjectName(QStringLiteral("Frame_Saisie"));
    using Kind = FilteredBox::Kind;
    // boxes_[i] is Text1_i and Validate reads the slots in this order: 0 card, 1 name, 2 first
    // name, 3 birth date, 4 phone, 5 address, 6 city, 7 alert info.
    boxes_[0] = MakeBox(Kind::Digits, QStringLiteral("Text1_0"), 15, main_);
    boxes_[1] = MakeBox(Kind::Capitals, QStringLiteral("Text1_1"), 30, main_);
    boxes_[2] = MakeBox(Kind::FirstCapital, QStringLiteral("Text1_2"), 30, main_);
    birthDate_ = new DateBox(*session_.messages, main_);
    birthDate_->setObjectName(QStringLiteral("Text1_3"));
    // A date left half typed is emptied with a beep and the caret comes back.
    birthDate_->SetKeepFocusOnRefusal(true);
    // The date box takes slot 3 so that the loops over boxes_ (the focus chain, the grid rows, the
    // clearing in ResetEntry) treat it like the other boxes, while birthDate_ keeps the typed
    // pointer for CheckDate.
    boxes_[3] = birthDate_;
    boxes_[4] = MakeBox(Kind::Digits, QStringLiteral("Text1_4"), 20, main_);
    boxes_[5] = MakeBox(QStringLiteral("Text1_5"), 30, main_);
    boxes_[6] = MakeBox(Kind::FirstCapital, QStringLiteral("Text1_6"), 20, main_);
    boxes_[7] = MakeBox(QStringLiteral("Text1_7"), 30, main_);
    // spouse_ is kept out of boxes_: it is not in the Enter chain, and ResetEntry clears it on its
    // own.
    spouse_ = MakeBox(QStringLiteral("Text1_9"), 20, main_);

    sex_ = MakeListBox(QStringLiteral("Combo1"), main_);
    sex_->addItems({QStringLiteral("Masculin"), QStringLiteral("Féminin")});
    // No sex is chosen at first, and Validate refuses the entry until one is.
    sex_->setCurrentIndex(-1);
    // ChooseSex shows the spouse box for Féminin and copies the choice to the search panel's sex
    // buttons.
    connect(sex_, &QComboBox::currentIndexChanged, this, &NewPatientScreen::ChooseSex);
    diagnosis_ = MakeListBox(QStringLiteral("Combo2"), main_, 220);
}

void NewPatientScreen::BuildEntryPanel() {
    auto* validate = MakePictureButton(QStringLiteral("Image1_0"), QStringLiteral("validate"),
                                       QStringLiteral("Valider"), main_);
    auto* leave = MakePictureButton(QStringLiteral("Image1_1"), QStringLiteral("exit"),
                                    QStringLiteral("Quitter"), main_);
    // An icon-only button; only its tooltip names it.
    auto* diagnoses = new PictureButton(StockIcon(QStringLiteral("pencil")), QString(), main_, QSize(20, 20));
    diagnoses->setObjectName(QStringLiteral("Image1_2"));
    diagnoses->setToolTip(QStringLiteral("Liste des diagnostics"));
    auto* search = MakePictureButton(QStringLiteral("Image1_3"), QStringLiteral("search"),
                                     QStringLiteral("Rechercher"), main_);
    connect(validate, &PictureButton::clicked, this, &NewPatientScreen::Validate);
    connect(leave, &PictureButton::clicked, this, &QDialog::reject);
    connect(diagnoses, &PictureButton::clicked, this, &NewPatientScreen::OpenDiagnoses);
    connect(search, &PictureButton::clicked, this, &NewPatientScreen::OpenSearch);
    // Enabled only when the navigator has the diagnoses screen.
    diagnoses->setEnabled(session_.navigator->Has(screens::kDiagnoses));
    AddButtonKey(validate, QKeySequence(Qt::ALT | Qt::Key_V));
    AddButtonKey(search, QKeySequence(Qt::ALT | Qt::Key_R));
    AddButtonKey(diagnoses, QKeySequence(Qt::ALT | Qt::Key_D));
    // Quitter gets no key of its own here: Escape reaches reject through keyPressEvent.
    leave->setToolTip(QStringLiteral("Quitter (Échap)"));

    auto* form = new QGridLayout;
    const QString captions[] = {QStringLiteral("N° Patient"), QStringLiteral("Nom"),
                                QStringLiteral("Prénom"),     QStringLiteral("Date de Naiss."),
                                QStringLiteral("Téléphone"),  QStringLiteral("Adresse"),
                                QStringLiteral("Ville"),      QStringLiteral("Info d'alerte")};
    // Grid rows of the boxes Text1(0..7); row 3 holds the sex and row 8 the diagnosis.
    const int rows[] = {0, 1, 2, 4, 5, 6, 7, 9};
    // Each caption goes in column 0 and its box in column 1, on the grid row taken from rows[].
    // For example, i = 3 (the birth date) lands on grid row 4, because row 3 holds the sex.
    for (int i = 0; i < 8; ++i) {
        form->addWidget(Caption(captions[i], boxes_[i], main_), rows[i], 0);
        form->addWidget(boxes_[i], rows[i], 1);
    }
    boxes_[0]->setMaximumWidth(140);
    birthDate_->setMaximumWidth(110);
    form->addWidget(Caption(QStringLiteral("Sexe"), sex_, main_), 3, 0);
    auto* sexRow = new QHBoxLayout;
    sexRow->addWidget(sex_);
    // The spouse caption sits on the sex row after the list, so choosing Féminin shows it right
    // beside the choice.
    spouseCaption_ = Caption(QStringLiteral("Epouse"), spouse_, main_);
    sexRow->addSpacing(12);
    sexRow->addWidget(spouseCaption_);
    sexRow->addWidget(spouse_, 1);
    // Showing "Epouse" must not move the other boxes.
    for (QWidget* w : {static_cast<QWidget*>(spouseCaption_), static_cast<QWidget*>(spouse_)}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
        // Both start hidden and only ChooseSex shows them.
        w->hide();
    }
    form->addLayout(sexRow, 3, 1);
    form->addWidget(Caption(QStringLiteral("Diagno  Initial"), diagnosis_, main_), 8, 0);
    auto* diagnosisRow = new QHBoxLayout;
    diagnosisRow->addWidget(diagnosis_, 1);
    diagnosisRow->addWidget(diagnoses);
    form->addLayout(diagnosisRow, 8, 1);
    form->setColumnMinimumWidth(1, 340);

    auto* mainLayout = new QVBoxLayout(main_);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->addLayout(form);
    mainLayout->addLayout(ButtonRow({search, validate, leave}));
}

void NewPatientScreen::BuildSearchPanel() {
    // Over the main panel.
    search_ = new OverlayPanel(main_, this);
    search_->setObjectName(QStringLiteral("Frame_Recherche"));
    tabs_ = new QTabWidget(search_);
    tabs_->setObjectName(QStringLiteral("Tab_Recherche"));
    auto* byName = new QWidget(tabs_);
    // searchBoxes_ 0 and 1 take the name and first name and 2 takes the birth date, which are the
    // same three fields OpenSearch copies in from the entry.
    searchBoxes_[0] = MakeBox(QStringLiteral("Text2_0"), 30, byName);
    searchBoxes_[1] = MakeBox(QStringLiteral("Text2_1"), 30, byName);
    auto* findName = MakePictureButton(QStringLiteral("Image2_0"), QStringLiteral("search"),
                                       QStringLiteral("Rechercher"), byName);
    auto* closeName = MakePictureButton(QStringLiteral("Image2_1"), QStringLiteral("cancel"),
                                        QStringLiteral("Fermer"), byName);
    auto* nameLayout = new QVBoxLayout(byName);
    nameLayout->addLayout(CaptionRow(QStringLiteral("Nom"), searchBoxes_[0], 80));
    nameLayout->addLayout(CaptionRow(QStringLiteral("Prénom"), searchBoxes_[1], 80));
    nameLayout->addStretch(1);
    nameLayout->addLayout(ButtonRow({findName, closeName}));
    tabs_->addTab(byName, QStringLiteral("Nom"));

    auto* byDate = new QWidget(tabs_);
    searchDate_ = new DateBox(*session_.messages, byDate);
    searchDate_->setObjectName(QStringLiteral("Text2_2"));
    searchDate_->setMaximumWidth(110);
    searchBoxes_[2] = searchDate_;
    auto* findDate = MakePictureButton(QStringLiteral("Image2_2"), QStringLiteral("search"),
                                       QStringLiteral("Rechercher"), byDate);
    auto* closeDate = MakePictureButton(QStringLiteral("Image2_3"), QStringLiteral("cancel"),
                                        QStringLiteral("Fermer"), byDate);
    auto* dateLayout = new QVBoxLayout(byDate);
    auto* dateRow = CaptionRow(QStringLiteral("Né(e) le ..."), searchDate_, 80);
    dateRow->addStretch(1);
    dateLayout->addLayout(dateRow);
    dateLayout->addStretch(1);
    dateLayout->addLayout(ButtonRow({findDate, closeDate}));
    tabs_->addTab(byDate, QStringLiteral("Date Naiss"));

    auto* searchLayout = new QVBoxLayout(search_);
    searchLayout->addWidget(TitlePanel(QStringLiteral("Recherche"), search_));
    searchLayout->addWidget(tabs_, 1);
    // The sex choice sits under both tabs, so one sex applies to either search.
    searchLayout->addWidget(BuildSearchSexChoice(), 0, Qt::AlignHCenter);

    connect(findName, &PictureButton::clicked, this, &NewPatientScreen::SearchByName);
    connect(findDate, &PictureButton::clicked, this, &NewPatientScreen::SearchByBirthDate);
    connect(closeName, &PictureButton::clicked, this, &NewPatientScreen::CloseSearch);
    connect(closeDate, &PictureButton::clicked, this, &NewPatientScreen::CloseSearch);
    // Both find buttons are enabled only when the navigator has the search result screen.
    const bool canSearch = session_.navigator->Has(screens::kSearchResult);
    findName->setEnabled(canSearch);
    findDate->setEnabled(canSearch);
    closeName->setToolTip(QStringLiteral("Fermer (Échap)"));
    closeDate->setToolTip(QStringLiteral("Fermer (Échap)"));
    // On a change of tab the caret goes to that tab's first box: tab 0 to the name box, tab 1 to
    // the date box.
    connect(tabs_, &QTabWidget::currentChanged, this,
            [this](int tab) { searchBoxes_[tab == 0 ? 0 : 2]->setFocus(Qt::TabFocusReason); });

    // Enter in either name box runs the name search instead of moving on, and Enter in the date
    // box runs the date search.
    auto* nameChain = new FocusChain({searchBoxes_[0], searchBoxes_[1]}, this);
    nameChain->SetEnterAction(searchBoxes_[0], [this] { SearchByName(); });
    nameChain->SetEnterAction(searchBoxes_[1], [this] { SearchByName(); });
    auto* dateChain = new FocusChain({searchBoxes_[2]}, this);
    dateChain->SetEnterAction(searchBoxes_[2], [this] { SearchByBirthDate(); });
}

QWidget* NewPatientScreen::BuildSearchSexChoice() {
    auto* sexChoice = new QWidget(search_);
    auto* sexGroup = new QButtonGroup(sexChoice);
    auto* sexLayout = new QHBoxLayout(sexChoice);
    const QString sexes[] = {QStringLiteral("Masculin"), QStringLiteral("Féminin")};
    for (int i = 0; i < 2; ++i) {
        searchSex_[i] = new QRadioButton(sexes[i], sexChoice);
        searchSex_[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        // The group makes the two buttons exclusive, and ids 0 and 1 follow the sex indexes used
        // by sex_ and SearchedSex: 0 Masculin, 1 Féminin.
        sexGroup->addButton(searchSex_[i], i);
        sexLayout->addWidget(searchSex_[i]);
    }
    // The panel always shows the sex it searches.
    searchSex_[0]->setChecked(true);
    return sexChoice;
}

void NewPatientScreen::keyPressEvent(QKeyEvent* event) {
    // Escape closes the search panel first, then the screen.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && search_->isVisible()) {
        CloseSearch();
        event->accept();
        return;
    }
    // Any other key goes to QDialog, and so does Escape while the panel is hidden; QDialog rejects
    // the dialog on Escape.
    QDialog::keyPressEvent(event);
}

void NewPatientScreen::LoadDiagnoses() {
    QList<Diagnosis> entries;
    // If the guarded read fails, entries keeps its empty start, and the list below ends up empty.
    GuardedAction(*session_.messages, [&] { entries = DiagnosisStore(*session_.PracticeDB).List(); });
    diagnosis_->clear();
    // Each item carries the diagnosis num as its data, and Validate reads it back with
    // currentData.
    for (const Diagnosis& d : entries) diagnosis_->addItem(d.denom, d.num);
    // The first diagnosis is chosen whenever there is one, so a new patient gets it unless another
    // is picked. With an empty list nothing is chosen and Validate stores no diagnosis.
    diagnosis_->setCurrentIndex(diagnosis_->count() > 0 ? 0 : -1);
}

void NewPatientScreen::ResetEntry() {
    // The card shown when the proposal cannot be read.
    QString card = QStringLiteral("1");
    GuardedAction(*session_.messages, [&] { card = PatientStore(*session_.PracticeDB).ProposedCard(); });
    boxes_[0]->setText(card);
    // Slots 1 to 7 are emptied, and slot 0 keeps the proposed card.
    for (int i = 1; i < 8; ++i) boxes_[i]->clear();
    spouse_->clear();
    // When the index actually changes, this fires ChooseSex with -1: the spouse box hides and the
    // search sex stays as it was.
    sex_->setCurrentIndex(-1);
}

void NewPatientScreen::ChooseSex(int index) {
    // Only index 1 (Féminin) shows the spouse box; both 0 and -1 hide it.
    const bool female = index == 1;
    spouse_->setVisible(female);
    spouseCaption_->setVisible(female);
    // An index of -1 (no choice) leaves the search panel's sex as it is.
    if (index >= 0 && index < 2) searchSex_[index]->setChecked(true);
}

void NewPatientScreen::Validate() {
    // Nothing is done while the search panel covers the form.
    if (search_->isVisible()) return;
    // A date still being typed is checked as leaving the box would check it.
    if (!birthDate_->CheckDate()) {
        birthDate_->setFocus();
        return;
    }
    PatientEntry entry;
    entry.carte = boxes_[0]->text().trimmed();
    entry.nom = boxes_[1]->text().trimmed();
    entry.prenom = boxes_[2]->text().trimmed();
    // The card, name, first name and sex are required; every other field may be left empty.
    if (entry.carte.isEmpty() || entry.nom.isEmpty() || entry.prenom.isEmpty() || sex_->currentIndex() < 0) {
        session_.messages->Inform(QStringLiteral("Saisie incomplète"), Messages::Icon::Error,
                                  kTitleAttention);
        return;
    }
    // sexe is the list index: 0 for Masculin, 1 for Féminin.
    entry.sexe = sex_->currentIndex();
    entry.naiss = birthDate_->text().trimmed();
    // The phone, address, city, alert info and spouse are stored as typed, without trimming.
    entry.tel = boxes_[4]->text();
    entry.adr = boxes_[5]->text();
    entry.ville = boxes_[6]->text();
    entry.infoA = boxes_[7]->text();
    entry.epouse = spouse_->text();
    // With no diagnosis chosen, diagno and numDiagno keep the defaults of PatientEntry.
    if (diagnosis_->currentIndex() >= 0) {
        entry.diagno = diagnosis_->currentText();
        // The num put in as item data by LoadDiagnoses comes back through QVariant and is read as
        // a double.
        entry.numDiagno = diagnosis_->currentData().toDouble();
    }

    PatientStore store(*session_.PracticeDB);
    QString refusal;
    AddedPatient added;
    const bool done = GuardedAction(*session_.messages, [&] {
        // The checks and the write in one transaction: another desk registering at the same
        // moment cannot slip the same card or name in between.
        Transaction transaction(*session_.PracticeDB);
        // The card is checked first, so a used card gives "Ce Numéro existe déjà" even when the
        // name is taken too.
        if (store.CardExists(entry.carte))
            refusal = QStringLiteral("Ce Numéro existe déjà");
        else if (store.SameNameExists(entry.nom, entry.prenom))
            refusal = QStringLiteral("Ce Patient existe déjà");
        else
            added = store.Add(entry);
        // Commit also runs on the refusal paths, where nothing was written.
        transaction.Commit();
    });
    // A failed guarded block leaves the form open with what was typed.
    if (!done) return;
    if (!refusal.isEmpty()) {
        session_.messages->Inform(refusal, Messages::Icon::Error, kTitleAttention);
        return;
    }
    session_.messages->Inform(QStringLiteral("Enregistrement effectué avec sucès"),
                              Messages::Icon::Information, kTitleOrvane);
    // The new patient's num and card are left in the session, with DialogResult set to OnPatient,
    // before the medical file screen opens.
    session_.CurrentNum = added.num;
    session_.PassedText = added.carte;
    session_.DialogResult = DialogResultCode::OnPatient;
    session_.navigator->Open(screens::kMedicalFile, this);
    // accept comes after Open, so the dialog ends once that call returns.
    accept();
}

void NewPatientScreen::OpenDiagnoses() {
    session_.navigator->Open(screens::kDiagnoses, this);
    // The list is read again after the diagnoses screen returns, because entries may have been
    // added, renamed or moved there. The choice goes back to the first entry.
    LoadDiagnoses();
}

void NewPatientScreen::OpenSearch() {
    // The search starts from what the entry already holds: the name, the first name and the birth
    // date.
    searchBoxes_[0]->setText(boxes_[1]->text());
    searchBoxes_[1]->setText(boxes_[2]->text());
    searchBoxes_[2]->setText(birthDate_->text());
    search_->show();
    // Focus goes to the first box of whichever tab was left open.
    searchBoxes_[tabs_->currentIndex() == 0 ? 0 : 2]->setFocus(Qt::TabFocusReason);
}

void NewPatientScreen::CloseSearch() {
    search_->hide();
    // Focus returns to the name box rather than to where it was before the search opened.
    boxes_[1]->setFocus(Qt::TabFocusReason);
}

// The button group keeps one of the two buttons checked, so the result is 0 for Masculin and 1 for
// Féminin.
int NewPatientScreen::SearchedSex() const { return searchSex_[0]->isChecked() ? 0 : 1; }

void NewPatientScreen::SearchByName() {
    const QString nom = searchBoxes_[0]->text().trimmed();
    const QString prenom = searchBoxes_[1]->text().trimmed();
    // Either name alone is enough; the search is refused only when both are empty.
    if (nom.isEmpty() && prenom.isEmpty()) {
        session_.messages->Inform(QStringLiteral("Critères omis"), Messages::Icon::Error, kTitleAttention);
        return;
    }
    // The selection is built by a static call that takes no database, and RunSearch is what
    // queries it.
    RunSearch(PatientStore::SearchByName(SearchedSex(), nom, prenom));
}

void NewPatientScreen::SearchByBirthDate() {
    const QString typed = searchDate_->text().trimmed();
    // A date of ten characters that is no date (31/02/2020) finds nobody: refuse it as well.
    const QVariant date = DateToStore(typed);
    // For example, "5/3/1980" has 8 characters, so it is refused here whatever DateToStore makes
    // of it.
    if (typed.size() != 10 || date.isNull()) {
        session_.messages->Inform(QStringLiteral("Date incorrecte"), Messages::Icon::Error, kTitleAttention);
        return;
    }
    // The search uses the text of the converted date, not the text as typed.
    RunSearch(PatientStore::SearchByBirthDate(SearchedSex(), date.toString()));
}

void NewPatientScreen::RunSearch(const PatientSearch& selection) {
    bool found = false;
    // If the count fails, the screen stays as it is.
    if (!GuardedAction(*session_.messages,
                       [&] { found = PatientStore(*session_.PracticeDB).HasRows(selection); }))
        return;
    // An empty result keeps this screen open with a message, so the result screen never opens on
    // nothing.
    if (!found) {
        session_.messages->Inform(QStringLiteral("Aucun enregistrement selon ces critères"),
                                  Messages::Icon::Error, kTitleAttention);
        return;
    }
    // The selection reaches the result screen through the session.
    session_.PassedSearch = selection;
    // A list that gives no answer counts as cancelled.
    session_.SearchResult = SearchCode::Cancelled;
    session_.navigator->Open(screens::kSearchResult, this);
    // Only an accepted result goes on. Unlike in Validate, CurrentNum and PassedText are not set
    // here: they stay as the session holds them after the result screen.
    if (session_.SearchResult != SearchCode::Accepted) return;
    session_.DialogResult = DialogResultCode::OnPatient;
    session_.navigator->Open(screens::kMedicalFile, this);
    accept();
}

}  // namespace orvane
