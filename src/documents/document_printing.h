#pragma once

#include <QString>
#include <optional>

#include "common/report_printing.h"
#include "documents/document_kind.h"
#include "documents/document_store.h"

namespace orvane {

inline const QString kCertificateTemplate = QStringLiteral("Certif1.RPT");
inline const QString kExaminationTemplate = QStringLiteral("Exam1.RPT");

// The report template that prints a document of that kind.
QString DocumentTemplateName(DocumentKind kind);

// The print of a certificate or a request: the document header with the married name when
// given, then the document's own fields (DocumentStore::WritePrint), through its template.
PrintJob DocumentPrintJob(const PrintContext& context, DocumentKind kind,
                          const DocumentStore::Printout& printout, const std::optional<QString>& marriedName);

// Checks the template, writes the working rows in one transaction and opens the preview.
// Returns true when the preview was shown.
bool PrintDocument(const PrintContext& context, DocumentKind kind, const DocumentStore::Printout& printout,
                   const std::optional<QString>& marriedName);

}  // namespace orvane
