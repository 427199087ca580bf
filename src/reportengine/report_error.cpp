/*
 * Joins the template's file name and line, each only when known, before the message, or gives the
 * message alone.
 */
#include "reportengine/report_error.h"

#include <QFileInfo>

namespace orvane {

QString ReportError::Text() const {
    QString where;
    if (!file.isEmpty()) where = QStringLiteral("Modèle « %1 »").arg(QFileInfo(file).fileName());
    if (line > 0)
        where += (where.isEmpty() ? QStringLiteral("Ligne %1") : QStringLiteral(", ligne %1")).arg(line);
    return where.isEmpty() ? message : where + QStringLiteral(" : ") + message;
}

}  // namespace orvane
