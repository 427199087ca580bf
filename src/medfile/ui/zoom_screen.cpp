/*
 * Shows, in a modal read-only dialog, one archived consultation, document or prescription chosen
 * through the session's ZoomKind and ZoomRecordNum. The constructor builds a title row, the date
 * and comment boxes, a disabled diagnosis list and a frame of text lines, plus a hidden block for
 * age, reprint and header. Load then reads the entry through ZoomStore and fills either the entry
 * view or the prescription view. When loading fails, closed_ is set: exec returns without running
 * the dialog, and showEvent queues a reject. Reprint builds a PrescriptionPrint from the kept
 * prescription and the session's zoomed patient.
 */
#include "medfile/ui/zoom_screen.h"

#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/guarded_action.h"
#include "common/messages.h"
#include "common/ui/filtered_box.h"
#include "common/ui/form_builder.h"
#include "common/ui/navigator.h"
#include "common/ui/picture_button.h"
#include "common/ui/screen_style.h"
#include "medfile/medical_file_store.h"
#include "prescriptions/prescription_printing.h"
#include "shell/screen_names.h"
#include "shell/session.h"

namespace orvane {
namespace {

// A missing line shows empty. A present one gets a leading space, as the comment box does.
QString LineText(const std::optional<QString>& field) {
    return field ? QStringLiteral(" ") + *field : QString();
}

// The age at the prescription's date: the difference of the years. None without a full
// birth date or a date, and none when the birth date falls after the prescription.
QString AgeAt(const QString& birthDate, const QString& prescriptionDate) {
    if (prescriptionDate.isEmpty()) return {};
    // Only a dd/MM/yyyy date is read. Any other form gives no age.
    const QDate date = QDate::fromString(prescriptionDate, QStringLiteral("dd/MM/yyyy"));
    if (!date.isValid()) return {};
    const QString age = AgeByYears(birthDate, date);
    // A negative difference means the birth date follows the prescription. It shows empty, so the
    // age must be typed before a reprint.
    return age.toInt() < 0 ? QString() : age;
}

}  // namespace

ZoomScreen::ZoomScreen(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(screens::kZoom);
    setWindowTitle(QStringLiteral(" "));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(BuildTitleRow());
    BuildEntry(layout);
    layout->addWidget(BuildPrescriptionBlock());
    PrepareScreen(this);

    // Load runs last because it fills widgets that the build steps create.
    closed_ = !Load();
}

QHBoxLayout* ZoomScreen::BuildTitleRow() {
    auto* top = new QHBoxLayout;
    title_ = TitlePanel(session_.PassedText, this);
    top->addWidget(title_, 1);
    auto* close = MakePictureButton(QStringLiteral("Image_Fermer"), QStringLiteral("exit"), QString(), this);
    close->setToolTip(QStringLiteral("Fermer"));
    connect(close, &PictureButton::clicked, this, &QDialog::reject);
    top->addWidget(close, 0, Qt::AlignTop);
    return top;
}

void ZoomScreen::BuildEntry(QVBoxLayout* layout) {
    date_ = MakeBox(QStringLiteral("Text_Date"), 0, this);
    // Every box of the view is read-only. Only the age can be typed into.
    date_->setReadOnly(true);
    date_->setMaximumWidth(110);
    auto* dateRow = CaptionRow(QStringLiteral("Date de la consultation"), date_);
    dateRow->addStretch(1);
    layout->addLayout(dateRow);

    comment_ = MakeBox(QStringLiteral("Text_Commentaire"), 0, this);
    comment_->setReadOnly(true);
    layout->addLayout(CaptionRow(QStringLiteral("Commentaire"), comment_, 0, &commentCaption_));
    commentCaption_->setObjectName(QStringLiteral("Label_Commentaire"));

    // Kept as the form has it: an empty list beside its caption, closed to the user.
    auto* diagnosis = new QListWidget(this);
    diagnosis->setObjectName(QStringLiteral("List_Diagnostic"));
    diagnosis->setEnabled(false);
    diagnosis->setFocusPolicy(Qt::NoFocus);
    diagnosis->setMaximumHeight(40);
    layout->addLayout(CaptionRow(QStringLiteral("Diagnostic "), diagnosis));

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame_Lignes"));
    frame->setFrameShape(QFrame::StyledPanel);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setSpacing(2);
    // The caption is left empty here and set by Load or ShowPrescription according to the entry's
    // kind.
    linesCaption_ = PanelTitle(QString(), frame, QStringLiteral("Label_Entete"));
    frameLayout->addWidget(linesCaption_);
    // One label per line slot. The size of lines_ sets how many lines the frame shows.
    for (size_t k = 0; k < lines_.size(); ++k) {
        auto* line = new QLabel(frame);
        line->setObjectName(QStringLiteral("Label_Ligne_%1").arg(k));
        line->setMinimumWidth(420);
        line->setFrameShape(QFrame::Panel);
        line->setFrameShadow(QFrame::Sunken);
        line->setTextInteractionFlags(Qt::NoTextInteraction);
        frameLayout->addWidget(line);
        lines_[k] = line;
    }
    layout->addWidget(frame);
}

QWidget* ZoomScreen::BuildPrescriptionBlock() {
    prescriptionBlock_ = new QWidget(this);
    prescriptionBlock_->setObjectName(QStringLiteral("Bloc_Ordonnance"));
    auto* blockLayout = new QHBoxLayout(prescriptionBlock_);
    blockLayout->setContentsMargins(0, 0, 0, 0);
    age_ = MakeBox(FilteredBox::Kind::Digits, QStringLiteral("Text_Age"), 4, prescriptionBlock_);
    age_->setMaximumWidth(60);
    blockLayout->addLayout(CaptionRow(QStringLiteral("Age "), age_));
    print_ = MakePictureButton(QStringLiteral("Image_Imprimer"), QStringLiteral("print"), QString(),
                               prescriptionBlock_);
    print_->setToolTip(QStringLiteral("Imprimer"));
    connect(print_, &PictureButton::clicked, this, &ZoomScreen::Reprint);
    blockLayout->addWidget(print_);
    header_ = new QPushButton(QStringLiteral("En_tête de l'odonnance"), prescriptionBlock_);
    header_->setObjectName(QStringLiteral("Command_Entete"));
    header_->setAutoDefault(false);
    // The identification screen edits the header the reprint carries.
    header_->setEnabled(session_.navigator && session_.navigator->Has(screens::kIdentification));
    connect(header_, &QPushButton::clicked, this, [this] {
        // The check is repeated at click time before opening the identification screen.
        if (session_.navigator && session_.navigator->Has(screens::kIdentification))
            session_.navigator->Open(screens::kIdentification, this);
    });
    blockLayout->addWidget(header_);
    blockLayout->addStretch(1);
    // Hidden until ShowPrescription, so consultations and documents never show the age or print.
    prescriptionBlock_->hide();
    return prescriptionBlock_;
}

bool ZoomScreen::Load() {
    const int num = session_.ZoomRecordNum;
    const ZoomEntry kind = session_.ZoomKind;
    std::optional<ZoomedEntry> entry;
    std::optional<ArchivedPrescription> prescription;
    // A failed read reports through the session's messages and leaves the screen closed.
    if (!GuardedAction(*session_.messages, [&] {
            ZoomStore store(*session_.PracticeDB);
            if (kind == ZoomEntry::Prescription)
                prescription = store.Prescription(num);
            else if (kind == ZoomEntry::Consultation)
                entry = store.Consultation(num);
            else
                entry = store.Document(num);
        }))
        return false;
    // Neither kind was found for the number, so the screen closes after the message.
    if (!entry && !prescription) {
        session_.messages->Inform(QStringLiteral("Document introuvable"), Messages::Icon::None, kTitleOrvane);
        return false;
    }
    if (prescription) {
        ShowPrescription(*prescription);
    } else {
        // A consultation is captioned as observations. Any other kind that is not a prescription
        // is captioned as radios and analyses.
        linesCaption_->setText(kind == ZoomEntry::Consultation ? QStringLiteral("Observations")
                                                               : QStringLiteral("Radios et Analyses"));
        ShowEntry(*entry);
    }
    return true;
}

void ZoomScreen::ShowEntry(const ZoomedEntry& entry) {
    // A missing comment shows as the single leading space.
    comment_->setText(QStringLiteral(" ") + entry.comment.value_or(QString()));
    date_->setText(entry.date);
    for (size_t k = 0; k < lines_.size(); ++k) lines_[k]->setText(LineText(entry.lines[k]));
}

void ZoomScreen::ShowPrescription(const ArchivedPrescription& prescription) {
    // Kept for Reprint, which prints from it rather than from the labels.
    prescription_ = prescription;
    linesCaption_->setText(QStringLiteral("Ordonnance"));
    commentCaption_->hide();
    comment_->hide();
    date_->setText(prescription.date);
    // The drugs only; their numbers and posologies go to the print.
    for (size_t k = 0; k < lines_.size(); ++k) lines_[k]->setText(LineText(prescription.lines[k].drug));
    // The computed age may be empty or corrected by hand before printing.
    age_->setText(AgeAt(session_.ZoomBirthDate, prescription.date));
    prescriptionBlock_->show();
}

void ZoomScreen::Reprint() {
    if (!prescription_) return;
    // Printing is refused while the age is blank.
    if (age_->text().trimmed().isEmpty()) {
        session_.messages->Inform(QStringLiteral("Age omis ! ! !"), Messages::Icon::Error, kTitleAttention);
        return;
    }
    PrescriptionPrint print;
    print.date = prescription_->date;
    print.name = session_.ZoomName.trimmed();
    print.firstName = session_.ZoomFirstName.trimmed();
    print.age = age_->text().trimmed();
    // The stored count is bounded. A negative count prints no line, and a larger one prints at
    // most kMaxPrescriptionLines.
    const int count = std::clamp(prescription_->nbre, 0, kMaxPrescriptionLines);
    for (int i = 0; i < count; ++i) {
        const ArchivedLine& line = prescription_->lines[static_cast<size_t>(i)];
        // Missing drug, quantity or posology fields print as empty text.
        print.lines.append({line.drug.value_or(QString()), line.quantity.value_or(QString()),
                            line.posology.value_or(QString())});
    }
    // An archived prescription carries no spouse line, and its header always has the Arabic
    // block, whatever the practice prints on new ones.
    print.marriedName = std::nullopt;
    print.arabic = ArabicHeader::Always;
    PrintPrescription(session_.PracticePrintContext(), print);
}

int ZoomScreen::exec() {
    // After a failed load, the dialog's current result is returned without entering the event
    // loop.
    if (closed_) return result();
    return QDialog::exec();
}

void ZoomScreen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Shown without exec() for an entry that is gone: close as soon as the loop runs.
    if (closed_) QMetaObject::invokeMethod(this, &ZoomScreen::reject, Qt::QueuedConnection);
}

}  // namespace orvane
