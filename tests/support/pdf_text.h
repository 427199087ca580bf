#pragma once

#include <QString>

namespace orvane::test {

// The text of a PDF file as poppler's pdftotext reads it (layout kept), for one page or,
// with page 0, all of them. Empty when the file cannot be read.
QString PdfText(const QString& path, int page = 0);
// Number of pages, or -1.
int PdfPageCount(const QString& path);
// The "Page size" line of pdfinfo, as "419.528 x 595.276 pts (A5)".
QString PdfPageSize(const QString& path);
// Whether a text holds Arabic letters, in their base or presentation forms.
bool HasArabic(const QString& text);

}  // namespace orvane::test
