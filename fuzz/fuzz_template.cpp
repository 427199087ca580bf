// Fuzz target for the report template reader: any bytes go through ParseReportTemplate,
// which also hands the body and the footer to the Mustache engine. Besides the sanitizers'
// own checks, a template that is accepted must keep the promises the renderer relies on,
// and a refused one must say where.

#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "reportengine/report_body.h"
#include "reportengine/report_template.h"

namespace {

using namespace orvane;

[[noreturn]] void Broken(const char* what, const QString& detail = QString()) {
    std::fprintf(stderr, "template invariant broken: %s %s\n", what, qPrintable(detail));
    std::abort();
}

void CheckAccepted(const ReportTemplate& tmpl, const QString& file) {
    if (tmpl.file != file) Broken("file name not kept", tmpl.file);
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}$"));
    int mains = 0;
    QStringList names;
    for (const DataSection& data : tmpl.datasets) {
        if (!name.match(data.name).hasMatch()) Broken("dataset name", data.name);
        if (names.contains(data.name)) Broken("dataset declared twice", data.name);
        names.append(data.name);
        if (data.main) ++mains;
        // The statement is wrapped for selections: no blank or ";"-terminated one.
        if (data.sql.isEmpty() || data.sql != data.sql.trimmed() || data.sql.endsWith(QLatin1Char(';')))
            Broken("dataset statement", data.sql);
        if (data.sqlLine <= data.headerLine) Broken("statement line before its header", data.name);
    }
    if (mains != 1 || !tmpl.Main()) Broken("main dataset count", QString::number(mains));

    const PageSetup& page = tmpl.page;
    const QSizeF size = page.PageSizeMm();
    if (page.paperMm.width() < 50 || page.paperMm.height() < 50 || page.paperMm.width() > 1000 ||
        page.paperMm.height() > 1000)
        Broken("paper size");
    const QMarginsF& m = page.marginsMm;
    for (double v : {m.left(), m.top(), m.right(), m.bottom()})
        if (!(v >= 0 && v <= 100)) Broken("margin");
    if (size.width() - m.left() - m.right() < 20 || size.height() - m.top() - m.bottom() < 20)
        Broken("no room left by the margins");
    if (!(page.fontSizePt >= 4 && page.fontSizePt <= 72)) Broken("font size");
    if (page.fontFamily.isEmpty()) Broken("empty font");
    if (!tmpl.footer.isEmpty() && tmpl.footer.trimmed().isEmpty()) Broken("blank footer kept");

    // A validated body and footer render: one row in every dataset, no column values.
    QList<Dataset> datasets;
    for (const QString& n : names) datasets.append(Dataset{n, {}, {QVariantList{}}});
    QString html;
    QString error;
    if (!RenderReportBody(tmpl.body, datasets, &html, &error))
        Broken("validated body does not render", error);
    if (!tmpl.footer.isEmpty()) {
        ReportContext context(datasets);
        if (!context.Render(tmpl.footer, 1, 2, &html, &error))
            Broken("validated footer does not render", error);
    }
}

void CheckRefused(const ReportError& error, const QString& file, const QByteArray& bytes) {
    if (error.file != file) Broken("error names another file", error.file);
    if (error.message.isEmpty()) Broken("refused without a message");
    const qsizetype lines = bytes.count('\n') + 1;
    if (error.line < 0 || error.line > lines)
        Broken("error line outside the file", QStringLiteral("%1 of %2").arg(error.line).arg(lines));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString file = QStringLiteral("fuzz.RPT");
    ReportTemplate tmpl;
    ReportError error;
    if (ParseReportTemplate(bytes, file, &tmpl, &error))
        CheckAccepted(tmpl, file);
    else
        CheckRefused(error, file, bytes);
    return 0;
}
