#pragma once

#include <QDialog>

class QLabel;

namespace orvane {

class PictureButton;
class RecordGrid;
class Session;

// `Q_Patient`: the patients found by a search of the registration screen. It reads the
// search handed over in PassedSearch, and gives back the chosen patient: SearchResult
// Accepted with CurrentNum and PassedText (card number) of the current row, or Cancelled.
// A search that finds nobody closes it at once, cancelled.
class SearchResultScreen : public QDialog {
    Q_OBJECT

public:
    SearchResultScreen(Session& session, QWidget* parent = nullptr);

    // Returns at once, rejected, when the selection held no patient.
    int exec() override;
    void Accept();
    // Escape and the window's close box cancel too.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fill();
    void MakeCurrent(int row);

    Session& session_;
    RecordGrid* grid_ = nullptr;
    QLabel* name_ = nullptr;
    PictureButton* accept_ = nullptr;
    PictureButton* cancel_ = nullptr;
    bool closed_ = false;
};

}  // namespace orvane
