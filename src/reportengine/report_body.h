#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

#include "reportengine/report_error.h"

namespace orvane {

// The rows of one dataset, as the database gave them.
struct Dataset {
    QString name;
    QStringList columns;
    QList<QVariantList> rows;
};

// Deepest nesting of sections a body may use.
inline constexpr int kMaxSectionDepth = 24;

// The body of a report, or the footer drawn on each page (which may also use the values
// {{_page}} and {{_pages}} outside any section).
enum class BodyKind { Body, Footer };

// Checks the Mustache tags of a body: only variables {{name}}, sections {{#name}}/{{^name}}
// closed by {{/name}}, and comments {{! }}; no unescaped values, partials or delimiter
// changes. A section at the top level must name one of `datasets`. `firstLine` is the
// template line of the body's first line, for the messages.
bool ValidateReportBody(const QString& body, int firstLine, const QStringList& datasets, const QString& file,
                        ReportError* error, BodyKind kind = BodyKind::Body);

// Renders a validated body over the datasets: each dataset is a list of rows, each row
// maps its column names to their values, HTML-escaped; "_n" is the row's ordinal from 1. A
// null or empty value is false, so {{#col}}...{{/col}} shows only when the value is there.
bool RenderReportBody(const QString& body, const QList<Dataset>& datasets, QString* html, QString* error);

// The same context, kept to render the footer once per page.
class ReportContext {
public:
    explicit ReportContext(const QList<Dataset>& datasets);
    ~ReportContext();
    ReportContext(const ReportContext&) = delete;
    ReportContext& operator=(const ReportContext&) = delete;
    // Renders a validated text with {{_page}} and {{_pages}} set.
    bool Render(const QString& text, int page, int pages, QString* html, QString* error) const;

private:
    struct Data;
    std::unique_ptr<Data> data_;
};

}  // namespace orvane
