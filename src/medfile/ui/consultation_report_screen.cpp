/*
 * Records either one consultation or one radiology/analyses document, each from its own tab, for
 * the patient handed over through the session. The constructor builds the shared header (name,
 * age, sex, date) and both tabs. Load then fills them from the session's SharedTexts and the
 * practice database. Each tab's save runs EntryComplete on that tab's ten lines, builds its entry
 * from the header and the tab, writes it through ConsultationStore and closes the dialog with
 * accept. A failed check or write leaves the dialog open with what was typed. The age and date
 * boxes pass the focus to each other through eventFilter.
 */
#include "medfile/ui/consultation_report_screen.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTabWidget>
#include <QTime>
#include <QVBoxLayout>

#include "common/document_header.h"
#include "common/guarded_action.h"
#include "common/input_helpers.h"
#include "common/messages.h"
#include "common/text_helpers.h"
#include "common/ui/date_box.h"
#include "common/ui/filtered_box.h"
#include "common/ui/focus_chain.h"
#include "common/ui/form_builder.h"
#include "common/ui/navigator.h"
#include "common/ui/picture_button.h"
#include "common/ui/screen_style.h"
#include "medfile/consultation_store.h"
#include "patients/diagnosis_store.h"
#include "shell/screen_names.h"
#include "shell/session.h"

namespace orvane {
namespace {

// The practice's default fee as the fee box shows it: 1500, 150.5; nothing when unset.
std::array<QString, 10> Texts(const std::array<QLineEdit*, 10>& boxes) {
    // Keeps each line as typed, untrimmed and in box order, so entry line i is always box i even
    // when earlier boxes are blank.
    std::array<QString, 10> texts;
    for (size_t i = 0; i < boxes.size(); ++i) texts[i] = boxes[i]->text();
    return texts;
}

// Texts are trimmed, so a line holding only spaces counts as blank; one non-blank line of the ten
// is enough to return false.
bool AllBlank(const std::array<QLineEdit*, 10>& boxes) {
    for (const QLineEdit* box : boxes)
        if (!box->text().trimmed().isEmpty()) return false;
    return true;
}

// "Commentaire abrégé" and "Résumé des observations": the comment box and ten lines, chained
// for Enter and the arrows.
QList<QWidget*> ObservationBlock(QWidget* parent, QVBoxLayout* layout, const QString& prefix,
                                 QLineEdit** comment, std::array<QLineEdit*, 10>& lines) {
    QList<QWidget*> chain;
    *comment = MakeBox(QStringLiteral("Text_%1Commentaire").arg(prefix), 50, parent);
    layout->addLayout(CaptionRow(QStringLiteral("Commentaire abrégé"), *comment));
    chain << *comment;

    auto* group = new QGroupBox(QStringLiteral("Résumé des observations"), parent);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->setSpacing(2);
    for (size_t i = 0; i < lines.size(); ++i) {
        // With an empty prefix the names are Text_Commentaire and Text_Ligne_0 to Text_Ligne_9.
        // The document tab's "Doc" gives Text_DocCommentaire, Text_DocLigne_0 and so on, so the
        // two blocks never share a name.
        QLineEdit* line = MakeBox(QStringLiteral("Text_%1Ligne_%2").arg(prefix).arg(i), 50, group);
        groupLayout->addWidget(line);
        // Fills the caller's array, which is why lines_ and documentLines_ hold boxes only after
        // their tab has been built.
        lines[i] = line;
        chain << line;
    }
    layout->addWidget(group);
    return chain;
}

}  // namespace

ConsultationReportScreen::ConsultationReportScreen(Session& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(screens::kConsultationReport);
    setWindowTitle(QStringLiteral(" "));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(TitlePanel(QStringLiteral("Rapport"), this), 1);
    auto* close =
        MakePictureButton(QStringLiteral("Image_Fermer"), QStringLiteral("cancel"), QString(), this);
    close->setToolTip(QStringLiteral("Fermer"));
    // The close picture ends the dialog without saving anything.
    connect(close, &PictureButton::clicked, this, &QDialog::reject);
    top->addWidget(close, 0, Qt::AlignTop);
    layout->addLayout(top);

    layout->addWidget(BuildHeader());
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("Onglets"));
    tabs_->addTab(BuildConsultationTab(), QStringLiteral("Consultation"));
    tabs_->addTab(BuildDocumentTab(), QStringLiteral("Radios / Analyses"));
    layout->addWidget(tabs_);

    // Load writes into the header boxes, the diagnosis combo and the fee box, so it can only run
    // after the header and both tabs exist.
    Load();
    tabs_->setCurrentIndex(0);
    // The cursor starts in the consultation comment, the first box of the first tab's chain.
    comment_->setFocus(Qt::OtherFocusReason);
    PrepareScreen(this);
}

QWidget* ConsultationReportScreen::BuildHeader() {
    auto* header = new QWidget(this);
    auto* grid = new QGridLayout(header);
    grid->setContentsMargins(0, 0, 0, 0);

    name_ = MakeBox(QStringLiteral("Text_Nom"), 0, header, 220);
    firstName_ = MakeBox(QStringLiteral("Text_Prenom"), 0, header, 220);
    // Name and first name only show the handed patient; neither save reads them.
    name_->setReadOnly(true);
    firstName_->setReadOnly(true);
    // Digits only, at most three; the entry stores the age as typed.
    age_ = MakeBox(FilteredBox::Kind::Digits, QStringLiteral("Text_Age"), 3, header);
    age_->setMaximumWidth(60);
    // Enter or Right here moves to the date box, handled in eventFilter.
    age_->installEventFilter(this);
    // Shown for the doctor's eyes only: the sex stored comes from the medical file.
    sex_ = MakeBox(FilteredBox::Kind::Capitals, QStringLiteral("Text_Sexe"), 1, header);
    sex_->setMaximumWidth(40);
    date_ = new DateBox(*session_.messages, header);
    date_->setObjectName(QStringLiteral("Text_Date"));
    date_->SetKeepFocusOnRefusal(true);
    date_->setMaximumWidth(110);
    // Enter or Left here moves back to the age box, handled in eventFilter.
    date_->installEventFilter(this);

    grid->addLayout(CaptionRow(QStringLiteral("Nom"), name_, 60), 0, 0);
    grid->addLayout(CaptionRow(QStringLiteral("Prénom"), firstName_, 60), 1, 0);
    grid->addLayout(CaptionRow(QStringLiteral("Age"), age_, 40), 0, 1);
    grid->addLayout(CaptionRow(QStringLiteral("Sexe"), sex_, 40), 1, 1);
    grid->addLayout(CaptionRow(QStringLiteral("Date"), date_, 40), 0, 2);
    grid->setColumnStretch(0, 1);
    return header;
}

PictureButton* ConsultationReportScreen::DocumentButton(const QString& objectName, const QString& picture,
                                                        const QString& caption, const QString& screen,
                                                        QWidget* parent) {
    PictureButton* button = MakePictureButton(objectName, picture, caption, parent);
    // A document screen that is not part of the program yet leaves its button unavailable.
    button->setEnabled(session_.navigator->Has(screen));
    // The click asks the navigator again, because the button's enabled state was set only once,
    // when it was built.
    connect(button, &PictureButton::clicked, this, [this, screen] {
        if (!session_.navigator->Has(screen)) return;
        // The document screen works on the patient of this consultation.
        session_.PatientContext = true;
        session_.navigator->Open(screen, this);
    });
    return button;
}

QWidget* ConsultationReportScreen::BuildConsultationTab() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Tab_Consultation"));
    auto* layout = new QVBoxLayout(page);

    diagnosis_ = new QComboBox(page);
    diagnosis_->setObjectName(QStringLiteral("Combo_Diagnostic"));
    layout->addLayout(CaptionRow(QStringLiteral("Diagnostic "), diagnosis_));

    // Fills comment_ and lines_; the fee box is appended to the chain after the tenth line.
    QList<QWidget*> chain = ObservationBlock(page, layout, QString(), &comment_, lines_);

    fee_ = MakeBox(FilteredBox::Kind::Decimal, QStringLiteral("Text_Honoraires"), 10, page);
    fee_->setMaximumWidth(120);
    auto* feeRow = CaptionRow(QStringLiteral("Honoraires"), fee_);
    feeRow->addStretch(1);
    layout->addLayout(feeRow);
    chain << fee_;
    // Owned by the page; it links the comment, the ten lines and the fee.
    new FocusChain(chain, page);

    auto* certificate = DocumentButton(QStringLiteral("Image_Certificat"), QStringLiteral("certificat"),
                                       QStringLiteral("Certificat médical"), screens::kCertificates, page);
    auto* prescription = DocumentButton(QStringLiteral("Image_Ordonnance"), QStringLiteral("ordonnance"),
                                        QStringLiteral("Ordonnance"), screens::kPrescription, page);
    auto* save = MakePictureButton(QStringLiteral("Image_Sauvegarde"), QStringLiteral("validate"),
                                   QStringLiteral("Sauvegarde"), page);
    connect(save, &PictureButton::clicked, this, &ConsultationReportScreen::SaveConsultation);
    layout->addLayout(ButtonRow({certificate, prescription, save}));
    return page;
}

QWidget* ConsultationReportScreen::BuildDocumentTab() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Tab_Radios"));
    auto* layout = new QVBoxLayout(page);
    // The document tab's chain ends at its last line, since no fee follows it.
    new FocusChain(ObservationBlock(page, layout, QStringLiteral("Doc"), &documentComment_, documentLines_),
                   page);
    layout->addStretch(1);

    auto* request = DocumentButton(QStringLiteral("Image_Radios"), QStringLiteral("analyse"),
                                   QStringLiteral("Radios  Analyses"), screens::kExaminations, page);
    auto* save = MakePictureButton(QStringLiteral("Image_SauvegardeDoc"), QStringLiteral("validate"),
                                   QStringLiteral("Sauvegarde"), page);
    connect(save, &PictureButton::clicked, this, &ConsultationReportScreen::SaveDocument);
    layout->addLayout(ButtonRow({request, save}));
    return page;
}

void ConsultationReportScreen::Load() {
    QList<Diagnosis> diagnoses;
    PracticeSettings settings;
    // Both reads share one guard. The combo is then filled from whatever list it left, so an empty
    // list gives an empty combo and settings stay as constructed.
    GuardedAction(*session_.messages, [&] {
        diagnoses = DiagnosisStore(*session_.PracticeDB).List();
        settings = LoadPracticeSettings(*session_.PracticeDB);
    });
    // Each item's data is the diagnosis number, which SaveConsultation reads back through
    // currentData.
    for (const Diagnosis& d : diagnoses) diagnosis_->addItem(d.denom, d.num);

    // Trimmed because the texts handed over may carry a leading blank.
    name_->setText(session_.SharedTexts.name.trimmed());
    firstName_->setText(session_.SharedTexts.firstName.trimmed());
    age_->setText(session_.SharedTexts.age.trimmed());
    // Always today's date as dd/MM/yyyy; the user may overwrite it.
    date_->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    // Any non-zero code shows F; zero shows M.
    sex_->setText(session_.SharedTexts.sexCode != 0 ? QStringLiteral("F") : QStringLiteral("M"));
    // The patient's initial diagnosis; a position the list no longer has keeps the first entry.
    const int position = session_.SharedTexts.diagnosisIndex;
    // Example: position 3 with two diagnoses listed falls back to entry 0. With no diagnoses the
    // combo stays at -1, and the consultation is saved without a diagnosis number.
    if (position >= 0 && position < diagnosis_->count())
        diagnosis_->setCurrentIndex(position);
    else if (diagnosis_->count() > 0)
        diagnosis_->setCurrentIndex(0);
    fee_->setText(FeeText(settings));
}

QString ConsultationReportScreen::ClockNow() const {
    // A session clock text that is not blank is returned unchanged; otherwise the current time is
    // formatted as HH:mm:ss.
    if (!session_.ClockText.trimmed().isEmpty()) return session_.ClockText;
    return QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
}

bool ConsultationReportScreen::EntryComplete(const std::array<QLineEdit*, 10>& lines,
                                             const QString& emptyMessage) {
    // A date still being typed (the save button does not take the focus) is checked as if the
    // box were left: a half-typed date is cleared rather than stored without its month or year.
    date_->CheckDate();
    QString problem;
    // Only the first missing item is reported, in the order age, date, then the tab's lines.
    // Example: no age and no lines shows only "Age omis ! ! !".
    if (age_->text().trimmed().isEmpty())
        problem = QStringLiteral("Age omis ! ! !");
    else if (date_->text().trimmed().isEmpty())
        problem = QStringLiteral("Date omise ! ! !");
    else if (AllBlank(lines))
        problem = emptyMessage;
    if (problem.isEmpty()) return true;
    // The user is told here, so callers only have to return on false.
    session_.messages->Inform(problem, Messages::Icon::Information, kTitleAttention);
    return false;
}

void ConsultationReportScreen::SaveConsultation() {
    if (!EntryComplete(lines_, QStringLiteral("Ordonnance vide ! ! !"))) return;
    ConsultationEntry entry;
    // CurrentNum is the patient set by the screen that opened this one.
    entry.patientNum = session_.CurrentNum;
    entry.age = age_->text();
    // The sex stored comes from the session, not from the sex box.
    entry.sexCode = session_.SharedTexts.sexCode;
    // Left unset when the combo is empty, since currentIndex is then -1.
    if (diagnosis_->currentIndex() >= 0) entry.diagnosisNum = diagnosis_->currentData().toInt();
    entry.date = date_->text();
    // The time is taken when saving, not when the screen opened.
    entry.clock = ClockNow();
    entry.comment = comment_->text();
    entry.lines = Texts(lines_);
    entry.fee = fee_->text();
    // On a failed write the dialog stays open with everything typed, so the save can be tried
    // again.
    if (!GuardedAction(*session_.messages,
                       [&] { ConsultationStore(*session_.PracticeDB).SaveConsultation(entry); }))
        return;
    session_.messages->Inform(QStringLiteral("Consultation enregistrée avec succès"),
                              Messages::Icon::Information, kTitleOrvane);
    // accept closes the dialog after one row, which is why one opening writes at most one entry.
    accept();
}

void ConsultationReportScreen::SaveDocument() {
    // Checks the document tab's own lines and shows its own empty message.
    if (!EntryComplete(documentLines_, QStringLiteral("Document vide ! ! !"))) return;
    // A document entry carries no sex, diagnosis, clock or fee.
    DocumentEntry entry;
    entry.patientNum = session_.CurrentNum;
    entry.age = age_->text();
    entry.date = date_->text();
    entry.comment = documentComment_->text();
    entry.lines = Texts(documentLines_);
    if (!GuardedAction(*session_.messages,
                       [&] { ConsultationStore(*session_.PracticeDB).SaveDocument(entry); }))
        return;
    session_.messages->Inform(QStringLiteral("Document enregistré avec succès"), Messages::Icon::Information,
                              kTitleOrvane);
    accept();
}

bool ConsultationReportScreen::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses in the age and date boxes are handled here; every other event, and every
    // other key in those boxes, goes to QDialog.
    if (event->type() != QEvent::KeyPress || (watched != age_ && watched != date_))
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == age_ && (enter || key->key() == Qt::Key_Right)) {
        date_->setFocus(Qt::OtherFocusReason);
        // Consumed so that the age box does not also act on the key.
        return true;
    }
    if (watched == date_ && (enter || key->key() == Qt::Key_Left)) {
        // Enter is refused (with a beep) while a date is half typed.
        if (enter && date_->FilterKey(kKeyEnter) == 0) return true;
        age_->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace orvane
