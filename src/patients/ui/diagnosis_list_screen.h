#pragma once

#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QListWidget;

namespace orvane {

class OverlayPanel;
class PictureButton;
class Session;

// `Diag1`: the list of initial diagnoses (table Diagno). Entries are added, renamed,
// deleted and moved; the first entry is fixed. Moves stay on the screen until "Quitter",
// which writes Ordre 1..n.
class DiagnosisListScreen : public QDialog {
    Q_OBJECT

public:
    DiagnosisListScreen(Session& session, QWidget* parent = nullptr);

    void New();
    void Modify();
    void Delete();
    void Validate();
    void CancelEdit();
    // Moves the selected entry one place towards the end (+1) or the start (-1).
    void Move(int direction);
    void Quit();
    // Escape and Alt+F4: leave the edit panel, or quit as "Quitter" does.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class EditMode { New, Modify };

    void Load();
    void OpenEdit(EditMode mode);
    void CloseEdit();
    int Selected() const;

    Session& session_;
    QListWidget* list_ = nullptr;
    QList<int> nums_;  // Num of each entry, in list order
    int nextOrdre_ = 1;
    bool moved_ = false;
    EditMode mode_ = EditMode::New;
    QLineEdit* box_ = nullptr;
    QLabel* editTitle_ = nullptr;
    OverlayPanel* editPanel_ = nullptr;
    PictureButton* buttons_[4] = {};
    bool centred_ = false;
};

}  // namespace orvane
