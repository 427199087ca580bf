#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class QAbstractItemModel;
class QWidget;

namespace orvane {

class PictureButton;

// Asks where a list is saved for a spreadsheet: given the window and the proposed file name,
// gives back the chosen path, or an empty text when the user cancelled. Screens hold one so
// that tests put their own in place of the dialog.
using CsvFileChooser = std::function<QString(QWidget* parent, const QString& proposedName)>;

// The name proposed for a list saved on `day`: "Patients_2026-12-13.csv".
QString CsvFileName(const QString& stem, const QDate& day);

// The path with ".csv" added when it does not end so (in any case).
QString WithCsvSuffix(const QString& path);

// The desktop's save dialog in French ("Enregistrer au format CSV", "Fichiers CSV (*.csv)"),
// opened on the proposed name in the user's documents folder; ".csv" is added to a name
// typed without it.
QString ChooseCsvFile(QWidget* parent, const QString& proposedName);

// The column headings of a list as its grid shows them, without the blanks around them: the
// heading row of the list saved.
QStringList ShownHeadings(const QAbstractItemModel& model);

// The "Exporter" picture ("Image_Export") placed in the row of `beside` just after it, running
// `action`, with the tooltip "Enregistrer la liste au format CSV". Without `caption` it is
// named by its tooltip only, "Exporter : enregistrer la liste au format CSV", as the pictures
// of a toolbar without captions.
PictureButton* AddExportButton(PictureButton* beside, const std::function<void()>& action,
                               bool caption = true);

}  // namespace orvane
