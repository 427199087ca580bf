// orvane-db: the technician's check of a practice database file, the same checks as the
// repair screen (integrity of every page, practice tables present, schema not newer than the
// program), with a verdict in French and an exit status.
//
//   orvane-db check FICHIER     exits 0 when the file is sound, 1 when it is not, 2 on a bad
//                               command line

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>

#include "shell/practice_files.h"
#include "store/database.h"
#include "store/schema.h"

using namespace orvane;

namespace {

int Usage(const QString& problem) {
    QTextStream err(stderr);
    if (!problem.isEmpty()) err << "orvane-db : " << problem << "\n";
    err << "Usage : orvane-db check FICHIER\n"
           "  vérifie une base du cabinet (VXM_Base.MDB, une archive .VXM, une copie de sauvegarde) :\n"
           "  intégrité de toutes les pages, tables du cabinet présentes, version du schéma connue\n"
           "  du programme. Code de sortie : 0 base saine, 1 base à ne pas utiliser, 2 commande\n"
           "  incorrecte.\n";
    return 2;
}

// The schema version written in a sound file, -1 when it cannot be read.
int StoredVersion(const QString& path) {
    QString error;
    auto db = Database::Open(path, &error, Database::Mode::ReadOnly);
    if (!db) return -1;
    try {
        return db->Scalar(QStringLiteral("PRAGMA user_version")).toInt();
    } catch (...) {
        return -1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() == 1 && (args.at(0) == QLatin1String("--help") || args.at(0) == QLatin1String("-h")))
        return Usage(QString());
    if (args.size() != 2 || args.at(0) != QLatin1String("check"))
        return Usage(QStringLiteral("commande attendue : check FICHIER"));

    const QString path = args.at(1);
    const QString shown = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    QTextStream out(stdout);
    const FileCheck check = CheckPracticeFile(path);
    if (check.ok) {
        out << shown << " : base du cabinet saine (intégrité vérifiée, version du schéma "
            << StoredVersion(path) << ", programme " << SchemaVersion(DatabaseKind::Practice) << ").\n";
        return 0;
    }
    const QString backup = QDir::toNativeSeparators(QStringLiteral("Archives/VXM_Base.MDB"));
    const QString previous = QDir::toNativeSeparators(QStringLiteral("Archives/VXM_Base.1.MDB"));
    out << shown << " : base à ne pas utiliser.\n"
        << check.problem << "\n"
        << "Que faire : si ce fichier devait être la base du cabinet, gardez-le de côté sans le modifier, "
           "puis "
           "remettez la dernière archive saine (Fichiers > Importer la base) ou la copie de fin de travail "
        << backup << " (ou " << previous
        << ", la précédente), après l'avoir vérifiée avec orvane-db check.\n";
    return 1;
}
