/*
 * Prints a prescription by handing PrintThroughTemplate a PrintJob for the prescription template.
 * The job's fill callback, given a Database, replaces the contents of Ordonance with a single row
 * for this prescription and then writes the document header.
 */
#include "prescriptions/prescription_printing.h"

#include "store/sql_placeholders.h"

namespace orvane {

bool PrintPrescription(const PrintContext& context, const PrescriptionPrint& prescription) {
    PrintJob job;
    job.templateName = kPrescriptionTemplate;
    job.fill = [&](Database& db) {
        // Emptying the table first makes the insert below its only row.
        db.Exec(QStringLiteral("DELETE FROM Ordonance"));
        // Lines past the tenth are dropped. nbre holds the count actually written: 12 lines give
        // 10.
        const int count = static_cast<int>(qMin<qsizetype>(prescription.lines.size(), kMaxPrescriptionLines));
        QStringList columns{QStringLiteral("Date"), QStringLiteral("Nom"), QStringLiteral("Prenom"),
                            QStringLiteral("age"), QStringLiteral("nbre")};
        // The date is written only when one is given; a date that is not a valid day is none.
        QVariantList values{prescription.date.trimmed().isEmpty() ? QVariant(QMetaType::fromType<QString>())
                                                                  : DateToStore(prescription.date),
                            prescription.name, prescription.firstName, prescription.age, count};
        for (int i = 1; i <= count; ++i) {
            const PrescriptionLine& line = prescription.lines.at(i - 1);
            // Column names are built from the schema's own pattern, never from input.
            columns << QStringLiteral("Num%1").arg(i) << QStringLiteral("M%1").arg(i)
                    << QStringLiteral("N%1").arg(i) << QStringLiteral("P%1").arg(i);
            // Each line adds four values: its label "1)", "2)"..., the drug, the quantity and the
            // posology, taken as given without trimming.
            values << QStringLiteral("%1)").arg(i) << line.drug << line.quantity << line.posology;
        }
        // There is one placeholder per column, so columns and values must grow together: five
        // fixed columns plus four per line, so 3 lines give 17.
        db.ExecList(QStringLiteral("INSERT INTO Ordonance (%1) VALUES (%2)")
                        .arg(columns.join(QStringLiteral(", ")), SqlPlaceholders(columns.size())),
                    values);
        FillDocumentHeader(db, context.identity, prescription.marriedName, prescription.arabic);
    };
    return PrintThroughTemplate(context, job);
}

}  // namespace orvane
