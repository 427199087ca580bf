/*
 * Builds the about box's rich text and shows it in a dialog whose only button closes it. AboutText
 * assembles one HTML page from the session's folders, one table row per database from DatabaseLine
 * and a fixed table of libraries, escaping every text it inserts; the rows DatabaseLine returns
 * are inserted as they are, because it escapes their parts itself. The constructor puts that page
 * in a QTextBrowser that does not follow links, under a single button relabelled "Fermer" that
 * rejects the dialog.
 */
#include "shell/ui/about_box.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "common/ui/screen_style.h"
#include "shell/session.h"
#include "store/schema.h"
#include "store/store_error.h"

namespace orvane {
namespace {

QString Escaped(const QString& text) { return text.toHtmlEscaped(); }

// A database line: its file, then the version written in the open file beside the program's.
QString DatabaseLine(const QString& caption, const QString& path, Database* db, DatabaseKind kind) {
    const int known = SchemaVersion(kind);
    QString state;
    if (db) {
        try {
            state = QStringLiteral("schéma version %1 (programme : %2)").arg(db->StoredVersion()).arg(known);
        } catch (const StoreError&) {
            state = QStringLiteral("illisible");
        }
    } else if (QFileInfo::exists(path)) {
        state = QStringLiteral("non ouverte (programme : schéma version %1)").arg(known);
    } else {
        state = QStringLiteral("absente");
    }
    // Caption, path and state are escaped one by one, and the markup around them is not. The
    // caller must therefore insert the row as it is, without escaping it again.
    return QStringLiteral("<tr><td>%1</td><td>%2<br>%3</td></tr>")
        .arg(Escaped(caption), Escaped(QDir::toNativeSeparators(path)), Escaped(state));
}

}  // namespace

QString AboutText(const Session& session, const QString& version) {
    // The libraries the program is linked with and the licence each is used under.
    static const char* const kLibraries[][2] = {
        {"Qt 6 (Core, Gui, Widgets, Sql, PrintSupport, Svg), avec ses traductions françaises",
         "LGPL v3 — The Qt Company"},
        {"Qt Charts 6 (graphiques des statistiques et des mesures)", "GPL v3 — The Qt Company"},
        {"SQLite 3 (bases de données)", "domaine public"},
        {"libsodium (mots de passe, Argon2id)", "licence ISC — Frank Denis"},
        {"Mustache (modèles d'impression)", "Boost Software License 1.0 — Kevin Wojniak"},
    };
    QString libraries;
    for (const auto& library : kLibraries)
        libraries += QStringLiteral("<li>%1 : %2</li>")
                         .arg(Escaped(QString::fromUtf8(library[0])), Escaped(QString::fromUtf8(library[1])));
    // The six texts are substituted in a single call. The placeholder %6, the optional program
    // folder row, sits before %3 and %4, so the table reads: practice folder, program folder,
    // practice database, bank database.
    return QStringLiteral(
               "<h2>ORVANE</h2><p>Gestion de Cabinet Médical<br>%1</p>"
               "<table cellspacing=\"4\">"
               "<tr><td>Dossier du cabinet</td><td>%2</td></tr>%6%3%4</table>"
               "<p>Bibliothèques livrées avec le programme :</p><ul>%5</ul>")
        .arg(Escaped(version), Escaped(QDir::toNativeSeparators(session.AppDir())),
             DatabaseLine(QStringLiteral("Base du cabinet"), session.PracticeDBPath, session.PracticeDB.get(),
                          DatabaseKind::Practice),
             DatabaseLine(QStringLiteral("Base des comptes bancaires"), session.BankDBPath,
                          session.BankDB.get(), DatabaseKind::Bank),
             libraries,
             // Installed, the program's folder differs from the practice's.
             session.ProgramDir.isEmpty() || session.ProgramDir == session.AppDir()
                 ? QString()
                 : QStringLiteral("<tr><td>Dossier du programme</td><td>%1</td></tr>")
                       .arg(Escaped(QDir::toNativeSeparators(session.ProgramDir))));
}

AboutBox::AboutBox(const Session& session, const QString& version, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("About"));
    setWindowTitle(QStringLiteral("A propos d'Orvane"));
    resize(640, 460);
    auto* layout = new QVBoxLayout(this);
    auto* text = new QTextBrowser(this);
    text->setObjectName(QStringLiteral("Text_About"));
    // With link following off, clicking a link in the text does not replace the page shown.
    text->setOpenLinks(false);
    text->setHtml(AboutText(session, version));
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* close = buttons->button(QDialogButtonBox::Close);
    close->setText(QStringLiteral("Fermer"));
    close->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    PrepareScreen(this);
}

}  // namespace orvane
