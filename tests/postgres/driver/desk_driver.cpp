// desk_driver: one desk of a practice on a server, for the tests that run two desks at once.
// It reads the server from the "Serveur.ini" of APPDIR, as the program does.
//
//   desk_driver patients APPDIR COUNT STAMP
//       registers COUNT patients named STAMP-i as the new-patient screen does (the proposed
//       card, checked and written in one transaction); prints "added NUM CARD" for each.
//   desk_driver medfile APPDIR NUM TEL
//       loads the medical file of patient NUM, prints "loaded", waits for a line on standard
//       input, then saves it with the telephone TEL; prints "saved" or "changed" (another desk
//       saved it in between) or "failed MESSAGE".
//   desk_driver print APPDIR COUNT STAMP
//       prints COUNT times the template "Desks.RPT" of APPDIR, each time after writing ten
//       working rows marked STAMP; the PDF files go into the folder STAMP of APPDIR.
//
// Each line is flushed at once. Exit code 0 when every step ran, 1 otherwise.

#include <QApplication>
#include <QDir>
#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <string>

#include "common/report_printing.h"
#include "common/scripted_messages.h"
#include "medfile/medical_file_store.h"
#include "patients/patient_store.h"
#include "reportengine/pdf_report_output.h"
#include "store/database.h"
#include "store/french_collation.h"
#include "store/server_settings.h"
#include "store/store_error.h"

using namespace orvane;

namespace {

void Say(const QString& line) {
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
}

int Fail(const QString& message) {
    Say(QStringLiteral("failed ") + message);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5) return Fail(QStringLiteral("usage"));
    const QString action = args[1];
    const QString appDir = args[2];
    QString error;
    const auto settings =
        ReadServerSettings(QDir(appDir).filePath(QString::fromLatin1(kServerSettingsFile)), &error);
    if (!settings) return Fail(error.isEmpty() ? QStringLiteral("no Serveur.ini") : error);
    auto db = Database::OpenServer(*settings, DatabaseKind::Practice, &error);
    if (!db) return Fail(error);
    try {
        if (action == QStringLiteral("patients")) {
            PatientStore store(*db);
            const int count = args[3].toInt();
            for (int i = 1; i <= count; ++i) {
                PatientEntry entry;
                entry.nom = QStringLiteral("%1-%2").arg(args[4]).arg(i);
                entry.prenom = QStringLiteral("Poste");
                // As the new-patient screen does: the card proposed when the screen opens, then
                // the check and the write in one transaction; a card the other desk took in
                // between is refused, and the next one proposed.
                for (;;) {
                    entry.carte = store.ProposedCard();
                    Transaction transaction(*db);
                    if (store.CardExists(entry.carte)) continue;
                    const AddedPatient added = store.Add(entry);
                    transaction.Commit();
                    Say(QStringLiteral("added %1 %2").arg(added.num).arg(added.carte));
                    break;
                }
            }
            return 0;
        }
        if (action == QStringLiteral("medfile")) {
            MedicalFileStore store(*db);
            const auto file = store.FindByNum(args[3].toInt());
            if (!file) return Fail(QStringLiteral("no patient"));
            Say(QStringLiteral("loaded"));
            std::string line;
            std::getline(std::cin, line);
            PatientFileEdit edit;
            edit.num = file->num;
            edit.sexe = file->sexe;
            edit.tel = args[4];
            edit.adr = file->adr;
            edit.ville = file->ville;
            edit.infoA = file->infoA;
            edit.epouse = file->epouse;
            edit.observations = file->observations;
            edit.stamp = file->stamp;
            try {
                store.SavePatientFile(edit);
            } catch (const StoreError& e) {
                if (e.Why() == StoreError::Reason::Changed) {
                    Say(QStringLiteral("changed"));
                    return 0;
                }
                throw;
            }
            Say(QStringLiteral("saved"));
            return 0;
        }
        if (action == QStringLiteral("print")) {
            ScriptedMessages messages;
            // Each desk's files in a folder of its own.
            const QString outDir = QDir(appDir).filePath(args[4]);
            QDir().mkpath(outDir);
            PdfReportOutput output(outDir, RegisterFrenchCollation);
            PrintContext context{appDir, db.get(), {}, &messages, &output};
            const int count = args[3].toInt();
            const QString stamp = args[4];
            for (int i = 1; i <= count; ++i) {
                PrintJob job;
                job.templateName = QStringLiteral("Desks.RPT");
                job.fill = [&](Database& d) {
                    d.Exec(QStringLiteral("DELETE FROM Prov"));
                    for (int row = 1; row <= 10; ++row)
                        d.Exec(QStringLiteral("INSERT INTO Prov (Num, Patient) VALUES (?, ?)"),
                               {row, QStringLiteral("%1-%2-%3").arg(stamp).arg(i).arg(row)});
                };
                if (!PrintThroughTemplate(context, job))
                    return Fail(messages.Informed().isEmpty() ? QStringLiteral("print")
                                                              : messages.Informed().last());
                Say(QStringLiteral("printed %1").arg(output.Files().last()));
            }
            return 0;
        }
    } catch (const StoreError& e) {
        return Fail(e.Description());
    }
    return Fail(QStringLiteral("unknown action ") + action);
}
