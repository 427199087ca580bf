/*
 * Reads PDF files through poppler's command-line tools. Run starts a program and returns its
 * standard output, or empty text on a timeout or a nonzero exit. PdfText asks pdftotext for one
 * page or all of them, and PdfPageCount and PdfPageSize pick one field out of pdfinfo's output.
 */
#include "pdf_text.h"

#include <QProcess>
#include <QRegularExpression>

namespace orvane::test {
namespace {

QString Run(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    // Waits at most 60 seconds; a program that cannot start also ends here and gives empty text.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString InfoLine(const QString& path, const QString& key) {
    const QString info = Run(QStringLiteral("pdfinfo"), {path});
    // MultilineOption makes ^ and $ match at each line, so a line Pages: 2 gives 2; a missing key
    // gives empty text.
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(key),
                                  QRegularExpression::MultilineOption);
    return line.match(info).captured(1).trimmed();
}

}  // namespace

QString PdfText(const QString& path, int page) {
    QStringList args{QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
             << QString::number(page);
    args << path << QStringLiteral("-");
    return Run(QStringLiteral("pdftotext"), args);
}

int PdfPageCount(const QString& path) {
    bool ok = false;
    const int pages = InfoLine(path, QStringLiteral("Pages")).toInt(&ok);
    return ok ? pages : -1;
}

QString PdfPageSize(const QString& path) { return InfoLine(path, QStringLiteral("Page size")); }

bool HasArabic(const QString& text) {
    for (QChar c : text) {
        const ushort u = c.unicode();
        if ((u >= 0x0600 && u <= 0x06FF) || (u >= 0xFB50 && u <= 0xFDFF) || (u >= 0xFE70 && u <= 0xFEFF))
            return true;
    }
    return false;
}

}  // namespace orvane::test
