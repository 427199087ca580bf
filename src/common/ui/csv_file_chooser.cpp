/*
 * Builds the pieces a list screen needs to save its rows as a spreadsheet file: the proposed file
 * name, the save dialog, the heading row read from the grid's model, and an export picture placed
 * next to an existing picture. ChooseCsvFile passes the dialog's answer through WithCsvSuffix, so
 * a cancelled dialog still comes back as an empty text.
 */
#include "common/ui/csv_file_chooser.h"

#include <QAbstractItemModel>
#include <QBoxLayout>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

#include "common/ui/form_builder.h"
#include "common/ui/picture_button.h"

namespace orvane {

QString CsvFileName(const QString& stem, const QDate& day) {
    return stem + u'_' + day.toString(Qt::ISODate) + QStringLiteral(".csv");
}

QString WithCsvSuffix(const QString& path) {
    // An empty path, which is what a cancelled dialog gives, stays empty so that callers can
    // detect the cancel. The suffix test ignores case, so "liste.CSV" is kept as it is.
    if (path.isEmpty() || path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) return path;
    return path + QStringLiteral(".csv");
}

QString ChooseCsvFile(QWidget* parent, const QString& proposedName) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when the system names no documents folder or that folder does
    // not exist.
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    const QString chosen = QFileDialog::getSaveFileName(parent, QStringLiteral("Enregistrer au format CSV"),
                                                        QDir(folder).filePath(proposedName),
                                                        QStringLiteral("Fichiers CSV (*.csv)"));
    return WithCsvSuffix(chosen);
}

QStringList ShownHeadings(const QAbstractItemModel& model) {
    QStringList headings;
    for (int column = 0; column < model.columnCount(); ++column)
        headings << model.headerData(column, Qt::Horizontal).toString().trimmed();
    return headings;
}

PictureButton* AddExportButton(PictureButton* beside, const std::function<void()>& action, bool caption) {
    QWidget* row = beside->parentWidget();
    auto* button = MakePictureButton(QStringLiteral("Image_Export"), QStringLiteral("export"),
                                     caption ? QStringLiteral("Exporter") : QString(), row);
    // Without a caption the tooltip names the picture first, as in a toolbar of names.
    button->setToolTip(caption ? QStringLiteral("Enregistrer la liste au format CSV")
                               : QStringLiteral("Exporter : enregistrer la liste au format CSV"));
    QObject::connect(button, &PictureButton::clicked, row, action);
    // When the row has no box layout, the button is added to no layout. When `beside` is not found
    // in the layout (indexOf gives -1), the button goes after the last item.
    if (auto* layout = qobject_cast<QBoxLayout*>(row->layout())) {
        const int at = layout->indexOf(beside);
        layout->insertWidget(at >= 0 ? at + 1 : layout->count(), button);
    }
    return button;
}

}  // namespace orvane
