#pragma once

#include <QString>

namespace orvane {

// What went wrong while reading or rendering a template. `line` is 1-based in the template
// file, 0 when the fault is not tied to a line (missing file, bad formula, database).
struct ReportError {
    QString file;
    int line = 0;
    QString message;

    // "Modèle « Ordonnce.RPT », ligne 12 : <message>", or without the parts that are unknown.
    QString Text() const;
};

}  // namespace orvane
