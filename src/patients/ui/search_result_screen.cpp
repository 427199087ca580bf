/*
 * Shows the patients matched by the session's PassedSearch in a grid and hands the chosen one back
 * through the session. The constructor builds the window and calls Fill. When the read fails or
 * finds no patient, Fill marks the screen closed and rejected before it is shown. Each change of
 * the current row copies that row's record number and card number into the session, so Accept only
 * sets the result code. Return, Enter, a double-click and the accept button all lead to Accept,
 * while Escape and the cancel button go through reject.
 */
#include "patients/ui/search_result_screen.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "common/guarded_action.h"
#include "common/messages.h"
#include "common/ui/form_builder.h"
#include "common/ui/picture_button.h"
#include "common/ui/record_grid.h"
#include "common/ui/screen_style.h"
#include "common/ui/wait_cursor.h"
#include "patients/patient_store.h"
#include "shell/screen_names.h"
#include "shell/session.h"

namespace orvane {
namespace {

const QString kTitleVestra = QStringLiteral("Vestra");

}  // namespace

SearchResultScreen::SearchResultScreen(Session& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(screens::kSearchResult);
    setWindowTitle(QStringLiteral(" "));
    setModal(true);

    name_ = new QLabel(this);
    name_->setObjectName(QStringLiteral("Label1"));
    accept_ = MakePictureButton(QStringLiteral("Image1_1"), QStringLiteral("validate"),
                                QStringLiteral("Accepter"), this);
    cancel_ = MakePictureButton(QStringLiteral("Image1_0"), QStringLiteral("cancel"),
                                QStringLiteral("Annuler"), this);
    connect(accept_, &PictureButton::clicked, this, &SearchResultScreen::Accept);
    connect(cancel_, &PictureButton::clicked, this, &SearchResultScreen::reject);

    grid_ = new RecordGrid(this);
    grid_->setObjectName(QStringLiteral("Grid1"));
    // The window has no title to name the list after.
    grid_->setAccessibleName(QStringLiteral("Patients trouvés"));
    grid_->SetColumns(
        {QStringLiteral("N°"), QStringLiteral("Carte N°"), QStringLiteral("Nom"), QStringLiteral("Prénom"),
         QStringLiteral("Sexe"), QStringLiteral("Né(e) le"), QStringLiteral("Ville"), QStringLiteral("Ach")},
        {700, 1200, 2800, 2800, 700, 1400, 2300, 700});
    // These indices follow the header list: 0 N°, 1 Carte N°, 4 Sexe, 7 Ach.
    grid_->SetCentred({0, 1, 4, 7});
    // The birth date is the one left-aligned column shown without a leading blank.
    grid_->Model()->SetLeadingBlank(5, false);
    // The filter catches Return and Enter on the grid so that they accept the current row.
    grid_->installEventFilter(this);
    connect(grid_, &RecordGrid::currentRowChanged, this, &SearchResultScreen::MakeCurrent);
    // The row is made current first, so MakeCurrent has filled the session before Accept reads it.
    connect(grid_, &RecordGrid::rowDoubleClicked, this, [this](int row) {
        grid_->SetCurrentRow(row);
        Accept();
    });

    auto* top = new QHBoxLayout;
    top->addWidget(name_, 1);
    top->addWidget(accept_);
    top->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);

    // The window is as wide as all the columns, plus 60 for the frame and scroll bar.
    int width = 0;
    for (int column = 0; column < grid_->Model()->columnCount(); ++column)
        width += grid_->columnWidth(column);
    resize(width + 60, 560);

    AddButtonKey(accept_, QKeySequence(Qt::ALT | Qt::Key_A));
    cancel_->setToolTip(QStringLiteral("Annuler (Échap)"));
    PrepareScreen(this);
    // Fill runs here, so closed_ is already known when exec or showEvent is reached.
    Fill();
}

void SearchResultScreen::Fill() {
    grid_->Clear();
    // The grid stays disabled unless the read returns rows.
    grid_->setEnabled(false);
    PatientRows result;
    bool read = false;
    {
        WaitCursor wait;
        // read stays false when the guarded read fails, and then the "no patient" message below is
        // skipped.
        read = GuardedAction(*session_.messages, [&] {
            result = PatientStore(*session_.PracticeDB).ReadRows(session_.PassedSearch);
        });
        if (read && !result.rows.isEmpty()) {
            // All rows go into the model at once: the view lays out only what it shows.
            QList<QStringList> cells;
            QList<int> nums;
            cells.reserve(result.rows.size());
            nums.reserve(result.rows.size());
            for (const PatientRow& r : result.rows) {
                // sexe 0 shows "M" and any other value shows "F"; flagH 1 shows "OUI" and any
                // other value leaves the cell empty.
                cells.append({r.carte, r.nom, r.prenom,
                              r.sexe == 0 ? QStringLiteral("M") : QStringLiteral("F"), r.naiss, r.ville,
                              r.flagH == 1 ? QStringLiteral("OUI") : QString()});
                nums.append(r.num);
            }
            grid_->SetRows(cells, nums);
        }
    }
    // No loop runs yet, so the result is set directly. exec then returns it at once, and showEvent
    // queues a reject.
    if (!read || result.rows.isEmpty()) {
        if (read)
            session_.messages->Inform(QStringLiteral("Aucun patient ne répond à ces critères ! ! !"),
                                      Messages::Icon::Information, kTitleVestra);
        session_.SearchResult = SearchCode::Cancelled;
        closed_ = true;
        setResult(QDialog::Rejected);
        return;
    }
    // When the limit is reached, the rows read are still shown after the message.
    if (result.limitReached)
        session_.messages->Inform(QStringLiteral("Limite maximum d'affichage (16350) atteinte"),
                                  Messages::Icon::Information, kTitleVestra);
    grid_->setEnabled(true);
    // This fires currentRowChanged, so the session holds the first patient even if the user
    // accepts at once.
    grid_->SetCurrentRow(0);
    grid_->setFocus();
}

void SearchResultScreen::MakeCurrent(int row) {
    // A negative row means no row is current, and the session keeps its previous patient.
    if (row < 0) return;
    session_.CurrentNum = grid_->RecordNum(row);
    // Column 1 holds the card number, trimmed so that any padding in the cell text is not passed
    // on.
    session_.PassedText = grid_->CellText(row, 1).trimmed();
    const RecordGridModel* model = grid_->Model();
    // The label shows the Nom (column 2) and Prénom (column 3) of the current row.
    name_->setText(model->data(model->index(row, 2)).toString() + u' ' +
                   model->data(model->index(row, 3)).toString());
}

void SearchResultScreen::Accept() {
    // Nothing is accepted on a screen already closed by an empty search, or when no row is
    // current.
    if (closed_ || grid_->CurrentRow() < 0) return;
    session_.SearchResult = SearchCode::Accepted;
    accept();
}

void SearchResultScreen::reject() {
    session_.SearchResult = SearchCode::Cancelled;
    QDialog::reject();
}

int SearchResultScreen::exec() {
    // This skips the event loop and returns the Rejected result that Fill set.
    if (closed_) return result();
    return QDialog::exec();
}

void SearchResultScreen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Shown without exec() after an empty selection: close as soon as the loop runs.
    if (closed_) QMetaObject::invokeMethod(this, &SearchResultScreen::reject, Qt::QueuedConnection);
}

bool SearchResultScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Both keys are consumed here, so they do not also reach the grid or the dialog's default
        // button.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace orvane
