#pragma once

#include <QByteArray>
#include <QList>
#include <QMarginsF>
#include <QSizeF>
#include <QString>

#include "reportengine/report_error.h"

namespace orvane {

// The [page] section: paper, margins and the default font. Lengths in millimetres.
struct PageSetup {
    QSizeF paperMm{210, 297};  // portrait width x height
    bool landscape = false;
    QMarginsF marginsMm{15, 15, 15, 15};  // left, top, right, bottom
    QString fontFamily = QStringLiteral("DejaVu Sans");
    double fontSizePt = 10;

    QSizeF PageSizeMm() const { return landscape ? paperMm.transposed() : paperMm; }
};

// One [data NAME] section: a single read-only SELECT.
struct DataSection {
    QString name;
    QString sql;
    int headerLine = 0;  // line of "[data ...]"
    int sqlLine = 0;     // line where the SELECT starts
    bool main = false;
};

struct ReportTemplate {
    QString file;    // path as given
    QString folder;  // folder the images are read from
    PageSetup page;
    QList<DataSection> datasets;
    QString body;
    int bodyLine = 0;  // line of the first body line
    // The [footer] section: HTML drawn at the foot of every page, where {{_page}} and
    // {{_pages}} give the page number and the page count. Empty: no footer.
    QString footer;
    int footerLine = 0;

    const DataSection* Main() const;
    const DataSection* Find(const QString& name) const;
};

// Largest template file read, far above any real layout.
inline constexpr qint64 kMaxTemplateBytes = 4 * 1024 * 1024;
// Most datasets a template declares.
inline constexpr int kMaxDatasets = 64;

// Parses the text of a template. `file` names it in the messages. Returns false with
// *error when the text is not a well-formed template (sections, keys, body tags).
bool ParseReportTemplate(const QByteArray& bytes, const QString& file, ReportTemplate* out,
                         ReportError* error);

// Reads and parses the template file at `path`.
bool LoadReportTemplate(const QString& path, ReportTemplate* out, ReportError* error);

}  // namespace orvane
