/*
 * Builds the print job for a certificate or a request for analyses and examinations. The kind
 * picks the report template, and the job carries the error message shown when that template is
 * absent. The job's fill callback writes the document header and then the document's own fields.
 * PrintDocument hands the job to PrintThroughTemplate.
 */
#include "documents/document_printing.h"

#include "common/document_header.h"

namespace orvane {

QString DocumentTemplateName(DocumentKind kind) {
    // Certificate gives Certif1.RPT; any other kind, which is Examination, gives Exam1.RPT.
    return kind == DocumentKind::Certificate ? kCertificateTemplate : kExaminationTemplate;
}

PrintJob DocumentPrintJob(const PrintContext& context, DocumentKind kind,
                          const DocumentStore::Printout& printout,
                          const std::optional<QString>& marriedName) {
    PrintJob job;
    job.templateName = DocumentTemplateName(kind);
    job.absentMessage = TemplateAbsentMessage(job.templateName);
    job.absentIcon = Messages::Icon::Error;
    job.absentTitle = kTitleOrvane;
    // The job may outlive the caller's values: it keeps its own copies.
    job.fill = [identity = context.identity, kind, printout, marriedName](Database& db) {
        // The header is written first, then the document's fields, which is the order WritePrint
        // expects.
        FillDocumentHeader(db, identity, marriedName);
        DocumentStore(db, kind).WritePrint(printout);
    };
    return job;
}

bool PrintDocument(const PrintContext& context, DocumentKind kind, const DocumentStore::Printout& printout,
                   const std::optional<QString>& marriedName) {
    return PrintThroughTemplate(context, DocumentPrintJob(context, kind, printout, marriedName));
}

}  // namespace orvane
