#include "patients/ui/diagnosis_list_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "common/guarded_action.h"
#include "common/messages.h"
#include "common/ui/center_form.h"
#include "common/ui/filtered_box.h"
#include "common/ui/form_builder.h"
#include "common/ui/overlay_panel.h"
#include "common/ui/picture_button.h"
#include "patients/diagnosis_store.h"
#include "shell/screen_names.h"
#include "shell/session.h"

namespace orvane {

DiagnosisListScreen::DiagnosisListScreen(Session& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(screens::kDiagnoses);
    setWindowTitle(QStringLiteral("Diagnostic initial"));
    // No close box: the screen is left by "Quitter", which writes the order.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    auto* listArea = new QWidget(this);
    listArea->setObjectName(QStringLiteral("Frame_Liste"));
    list_ = new QListWidget(listArea);
    list_->setObjectName(QStringLiteral("List1"));
    list_->setMinimumSize(300, 320);
    list_->installEventFilter(this);
    QHBoxLayout* listRow = ListWithMoveArrows(
        list_, listArea, [this](int direction) { Move(direction); }, true);
    listRow->setContentsMargins(0, 0, 0, 0);
    listArea->setLayout(listRow);

    const char* icons[] = {"plus", "pencil", "trash", "exit"};
    const QString captions[] = {QStringLiteral("Nouveau"), QStringLiteral("Modifier"),
                                QStringLiteral("Supprimer"), QStringLiteral("Quitter")};
    for (int i = 0; i < 4; ++i)
        buttons_[i] = MakePictureButton(QStringLiteral("Image1_%1").arg(i), QString::fromLatin1(icons[i]),
                                        captions[i], this);
    connect(buttons_[0], &PictureButton::clicked, this, &DiagnosisListScreen::New);
    connect(buttons_[1], &PictureButton::clicked, this, &DiagnosisListScreen::Modify);
    connect(buttons_[2], &PictureButton::clicked, this, &DiagnosisListScreen::Delete);
    connect(buttons_[3], &PictureButton::clicked, this, &DiagnosisListScreen::Quit);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TitlePanel(QStringLiteral("Diagnostic initial"), this));
    layout->addWidget(listArea, 1);
    layout->addLayout(ButtonRow({buttons_[0], buttons_[1], buttons_[2], buttons_[3]}));

    // The edit panel, over the list; "Quitter" stays in sight but does not answer meanwhile.
    editPanel_ = new OverlayPanel(listArea, this);
    editPanel_->setObjectName(QStringLiteral("Frame_Edition"));
    editPanel_->SetFillCovered(false);
    editPanel_->AddCovered(buttons_[3]);
    editTitle_ = new QLabel(editPanel_);
    editTitle_->setObjectName(QStringLiteral("Label_Titre"));
    editTitle_->setAlignment(Qt::AlignCenter);
    editTitle_->setStyleSheet(QStringLiteral("font-weight: bold; color: #1d3b63;"));
    box_ = new FilteredBox(FilteredBox::Kind::FirstCapital, editPanel_);
    box_->setObjectName(QStringLiteral("Text1"));
    box_->setMaxLength(30);
    box_->setMinimumWidth(260);
    connect(box_, &QLineEdit::returnPressed, this, &DiagnosisListScreen::Validate);
    auto* validate = MakePictureButton(QStringLiteral("Image3_0"), QStringLiteral("validate"),
                                       QStringLiteral("Valider"), editPanel_);
    auto* cancel = MakePictureButton(QStringLiteral("Image3_1"), QStringLiteral("cancel"),
                                     QStringLiteral("Annuler"), editPanel_);
    validate->setToolTip(QStringLiteral("Valider (Entrée)"));
    cancel->setToolTip(QStringLiteral("Annuler (Échap)"));
    connect(validate, &PictureButton::clicked, this, &DiagnosisListScreen::Validate);
    connect(cancel, &PictureButton::clicked, this, &DiagnosisListScreen::CancelEdit);
    auto* editLayout = new QVBoxLayout(editPanel_);
    editLayout->addWidget(editTitle_);
    editLayout->addWidget(box_);
    editLayout->addLayout(ButtonRow({validate, cancel}));

    AddButtonKey(buttons_[0], QKeySequence(Qt::Key_Insert));
    AddButtonKey(buttons_[1], QKeySequence(Qt::Key_F2));
    AddButtonKey(buttons_[2], QKeySequence(Qt::Key_Delete), list_);
    buttons_[3]->setToolTip(QStringLiteral("Quitter (Échap)"));

    connect(list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { box_->setText(item->text()); });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        box_->setText(item->text());
        Modify();
    });

    resize(440, 500);
    Load();
}

void DiagnosisListScreen::Load() {
    DiagnosisStore store(*session_.PracticeDB);
    QList<Diagnosis> entries;
    int next = 1;
    GuardedAction(*session_.messages, [&] {
        entries = store.List();
        next = store.NextOrdre();
    });
    nextOrdre_ = next;
    list_->clear();
    nums_.clear();
    for (const Diagnosis& d : entries) {
        list_->addItem(d.denom);
        nums_.append(d.num);
    }
    if (list_->count() > 0) list_->setCurrentRow(0);
    box_->clear();
}

int DiagnosisListScreen::Selected() const { return list_->currentRow(); }

void DiagnosisListScreen::New() { OpenEdit(EditMode::New); }

void DiagnosisListScreen::Modify() {
    // The first entry is fixed.
    if (Selected() <= 0) return;
    OpenEdit(EditMode::Modify);
}

void DiagnosisListScreen::OpenEdit(EditMode mode) {
    mode_ = mode;
    if (mode == EditMode::New) {
        editTitle_->setText(QStringLiteral("Nouveau"));
        box_->clear();
    } else {
        editTitle_->setText(QStringLiteral("Modification"));
        box_->setText(list_->item(Selected())->text());
    }
    for (int i = 0; i < 3; ++i) buttons_[i]->hide();
    editPanel_->show();
    box_->setFocus();
    box_->selectAll();
}

void DiagnosisListScreen::CloseEdit() {
    editPanel_->hide();
    for (int i = 0; i < 3; ++i) buttons_[i]->show();
    list_->setFocus();
}

void DiagnosisListScreen::CancelEdit() { CloseEdit(); }

void DiagnosisListScreen::Validate() {
    if (!editPanel_->isVisible()) return;
    const QString name = box_->text().trimmed();
    if (name.isEmpty()) {
        session_.messages->Inform(QStringLiteral("Saisie omise"), Messages::Icon::Information, kTitleOrvane);
        box_->setFocus();
        return;
    }
    DiagnosisStore store(*session_.PracticeDB);
    const int selected = Selected();
    const bool saved = GuardedAction(*session_.messages, [&] {
        if (mode_ == EditMode::New)
            store.Add(name, nextOrdre_);
        else if (selected > 0)
            store.Rename(nums_.at(selected), name);
    });
    if (!saved) return;
    Load();
    CloseEdit();
}

void DiagnosisListScreen::Delete() {
    const int selected = Selected();
    if (selected <= 0) return;
    if (!session_.messages->Ask(QStringLiteral("Confirmer la suppression ?"), QStringLiteral("Attention"),
                                Messages::Icon::None))
        return;
    GuardedAction(*session_.messages,
                  [&] { DiagnosisStore(*session_.PracticeDB).Remove(nums_.at(selected)); });
    Load();
}

void DiagnosisListScreen::Move(int direction) {
    const int p = Selected();
    const int last = list_->count() - 1;
    // Nothing moves onto or off the fixed first place.
    const bool allowed = direction > 0 ? (p > 0 && p < last) : p >= 2;
    if (!allowed) return;
    const int target = p + direction;
    QListWidgetItem* item = list_->takeItem(p);
    list_->insertItem(target, item);
    nums_.swapItemsAt(p, target);
    list_->setCurrentRow(target);
    moved_ = true;
}

void DiagnosisListScreen::Quit() {
    if (moved_ &&
        !GuardedAction(*session_.messages, [&] { DiagnosisStore(*session_.PracticeDB).WriteOrder(nums_); }))
        return;
    moved_ = false;
    accept();
}

void DiagnosisListScreen::reject() {
    if (editPanel_->isVisible())
        CancelEdit();
    else
        Quit();
}

void DiagnosisListScreen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!centred_) {
        centred_ = true;
        CenterForm(this);
    }
    list_->setFocus();
}

bool DiagnosisListScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::ControlModifier &&
            (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            Move(key->key() == Qt::Key_Down ? +1 : -1);
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Modify();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace orvane
