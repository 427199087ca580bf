#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "documents/document_kind.h"
#include "store/database.h"

namespace orvane {

// What the certificate and request editor reads and writes: the templates of its kind
// (Modele_C for certificates, keyed by Ordre; Modele_D for requests, keyed by Num) and the
// working rows its print reads (Textes, and Ordonance for a request).
class DocumentStore {
public:
    // Lines a document and a template hold.
    static constexpr int kLines = 10;

    // A row of the template list. `key` finds the template again (Ordre or Num).
    struct Template {
        int key = 0;
        QString name;         // Titre or denom, trimmed
        QString observation;  // Obs of a request template, empty when null; always empty for certificates
    };

    // What a print writes for the template to read. Texts are written trimmed.
    struct Printout {
        QString date;  // the date box; a request stores it only when it is a full, valid day
        QString name;
        QString firstName;
        QString age;
        QString patientLine;  // certificate: ch20
        QString title;        // request: ch19
        QStringList lines;    // Ch21..Ch30, missing ones empty
    };

    DocumentStore(Database& db, DocumentKind kind) : db_(db), kind_(kind) {}

    // Templates in list order (requests sharing an Ordre in the order they were made).
    QList<Template> Templates();
    // The ten lines of a template, null ones empty; none when no template has that key.
    std::optional<QStringList> TemplateLines(int key);
    // Adds a template in one transaction: a certificate takes Ordre = last Ordre + 1; a request
    // takes Num = last Num + 1 and Ordre = the number of templates already stored. Texts are
    // trimmed and empty lines stay null. Returns the new key.
    int AddTemplate(const QString& name, const QString& observation, const QStringList& lines);

    // Writes the document's own fields of the print: Ch21..Ch30 and ch20 (certificate) or
    // ch19 (request) in the Textes row, and for a request the one row of Ordonance. Runs
    // inside the print's transaction, after the document header is written.
    void WritePrint(const Printout& printout);

private:
    Database& db_;
    DocumentKind kind_;
};

}  // namespace orvane
