#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

#include "common/ui/csv_file_chooser.h"
#include "common/ui/day_period_panel.h"
#include "reports/recap_store.h"

class QLabel;

namespace orvane {

class DayPeriodPanel;
class OverlayPanel;
class PictureButton;
class RecordGrid;
class Session;

// `FRecap`: the consultations of a day or a period with their fees and the total. The date
// panel is in front at opening; "ZOOM" (or a double click) opens the line's medical file
// read-only; "Imprimer" prints the list shown through "RCP_List.RPT".
class RecapScreen : public QDialog {
    Q_OBJECT

public:
    RecapScreen(Session& session, QWidget* parent = nullptr);

    void OtherDates();
    void Zoom();
    void Print();
    // Saves the lines shown and their total as a CSV file chosen by the user.
    void Export();
    void Quit();
    // Escape: leaves the date panel, or quits.
    void reject() override;

    // The caption of the selection ("/" before any choice) and the total box.
    QString Caption() const;
    QString TotalText() const;
    // Where "Exporter" asks for the file; the desktop's dialog unless replaced.
    void SetCsvChooser(CsvFileChooser chooser) { chooseCsv_ = std::move(chooser); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Choose(const DayPeriodChoice& choice);
    void CancelChoice();
    void ShowListing(const RecapListing& listing);

    Session& session_;
    QLabel* caption_ = nullptr;
    QLabel* total_ = nullptr;
    RecordGrid* grid_ = nullptr;
    OverlayPanel* choicePanel_ = nullptr;
    DayPeriodPanel* dayPeriod_ = nullptr;
    // Kept in step with the grid rows.
    RecapListing listing_;
    CsvFileChooser chooseCsv_ = ChooseCsvFile;
};

}  // namespace orvane
