#include <QTest>

#include "reportengine/report_template.h"
#include "test_registry.h"

using namespace orvane;

namespace {

const char* const kGood =
    "# a list\n"
    "[page]\n"
    "size = A5\n"
    "orientation = landscape\n"
    "margins = 10 12 14 16\n"
    "font = DejaVu Serif\n"
    "font-size = 9.5\n"
    "\n"
    "[data entete]\n"
    "SELECT ch1 FROM Textes;\n"
    "[data lignes main]\n"
    "  SELECT a,\n"
    "         b FROM t\n"
    "[footer]\n"
    "<p>{{_page}} / {{_pages}}</p>\n"
    "[body]\n"
    "{{#entete}}<h1>{{ch1}}</h1>{{/entete}}\n"
    "[not a section: the body runs to the end]\n"
    "{{#lignes}}{{_n}} {{a}}{{/lignes}}\n";

}  // namespace

class TemplateParserTest : public QObject {
    Q_OBJECT

private slots:
    void readsEverySection() {
        ReportTemplate t;
        ReportError error;
        QVERIFY2(ParseReportTemplate(kGood, QStringLiteral("/x/List.RPT"), &t, &error),
                 qPrintable(error.Text()));
        // A5 is stored as 148 by 210 mm portrait. PageSizeMm swaps the sides for landscape.
        QCOMPARE(t.page.paperMm, QSizeF(148, 210));
        QVERIFY(t.page.landscape);
        QCOMPARE(t.page.PageSizeMm(), QSizeF(210, 148));
        // The four margins are read as top, right, bottom, left. QMarginsF takes left, top, right,
        // bottom, which gives 16, 10, 12, 14.
        QCOMPARE(t.page.marginsMm, QMarginsF(16, 10, 12, 14));  // top right bottom left
        QCOMPARE(t.page.fontFamily, QStringLiteral("DejaVu Serif"));
        QCOMPARE(t.page.fontSizePt, 9.5);
        QCOMPARE(t.datasets.size(), 2);
        QCOMPARE(t.datasets[0].sql, QStringLiteral("SELECT ch1 FROM Textes"));  // trailing ";" dropped
        QVERIFY(!t.datasets[0].main);
        QCOMPARE(t.Main()->name, QStringLiteral("lignes"));
        QCOMPARE(t.Main()->sqlLine, 12);
        QCOMPARE(t.footerLine, 15);
        QCOMPARE(t.bodyLine, 17);
        // Once [body] starts, a bracketed line is body text, not a section header.
        QVERIFY(t.body.contains(QStringLiteral("[not a section")));
        // The folder is the directory of the path passed in, not of any file on disk.
        QCOMPARE(t.folder, QStringLiteral("/x"));
    }

    void refusesMalformedTemplates_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("message");
        const QByteArray page = "[page]\nsize = A4\n";
        const QByteArray data = "[data d main]\nSELECT 1 AS x\n";
        QTest::newRow("not a template")
            << QByteArray("{\\rtf1 some document}\n") << 1 << "ce fichier n'est pas un modèle de rapport";
        QTest::newRow("binary") << QByteArray("\xD0\xCF\x11\xE0\0\0\0", 7) << 0 << "texte UTF-8 attendu";
        QTest::newRow("bad utf-8") << QByteArray("[page]\n\xff\xfe\n") << 0 << "texte UTF-8 attendu";
        QTest::newRow("no page") << data + "[body]\n" << 0 << "section [page] absente";
        QTest::newRow("no data") << page + "[body]\n" << 0 << "aucune section [data NOM]";
        QTest::newRow("no main") << page + "[data d]\nSELECT 1\n[body]\n"
                                 << 0 << "aucun jeu de données n'est marqué main";
        QTest::newRow("no body") << page + data << 0 << "section [body] absente";
        QTest::newRow("two mains") << page + data + "[data e main]\nSELECT 2\n[body]\n"
                                   << 5 << "un seul jeu de données";
        QTest::newRow("twice") << page + data + "[data d]\nSELECT 2\n[body]\n" << 5 << "déclaré deux fois";
        QTest::newRow("empty select") << page + "[data d main]\n\n[body]\n"
                                      << 3 << "n'a pas de requête SELECT";
        QTest::newRow("unknown section") << page + "[header]\n" << 3 << "section inconnue « [header] »";
        QTest::newRow("open header") << page + "[data d main\n" << 3 << "en-tête de section incomplet";
        QTest::newRow("bad name") << page + "[data 1d main]\nSELECT 1\n"
                                  << 3 << "nom de jeu de données invalide";
        QTest::newRow("unknown key") << QByteArray("[page]\ncolour = red\n") << 2
                                     << "clé de [page] inconnue « colour »";
        QTest::newRow("no equals") << QByteArray("[page]\nA4\n") << 2 << "sans « = »";
        QTest::newRow("paper") << QByteArray("[page]\nsize = A9\n") << 2 << "format de page inconnu « A9 »";
        QTest::newRow("paper too small")
            << QByteArray("[page]\nsize = 10x10\n") << 2 << "format de page inconnu";
        QTest::newRow("orientation") << QByteArray("[page]\norientation = upside\n") << 2
                                     << "orientation inconnue";
        QTest::newRow("margins count") << QByteArray("[page]\nmargins = 1 2 3\n") << 2 << "marges invalides";
        QTest::newRow("margins value") << QByteArray("[page]\nmargins = -4\n") << 2 << "marges invalides";
        QTest::newRow("no room") << "[page]\nsize = A6\nmargins = 50\n" + data + "[body]\n"
                                 << 0 << "les marges ne laissent pas de place";
        QTest::newRow("indented header") << page + data + "  [body]\n"
                                         << 5 << "doit commencer en début de ligne";
        QByteArray many = page;
        for (int i = 0; i <= 64; ++i)
            many += "[data d" + QByteArray::number(i) + (i ? "" : " main") + "]\nSELECT 1\n";
        QTest::newRow("too many datasets") << many << 3 + 2 * 64 << "trop de jeux de données (64 au plus)";
        QTest::newRow("font size") << QByteArray("[page]\nfont-size = 200\n") << 2
                                   << "taille de police invalide";
        QTest::newRow("text before sections")
            << "# notes\nhello\n" + page << 2 << "n'est pas un modèle de rapport";
        // Body tags: the line is the template's line of the faulty tag.
        const QByteArray head = page + data + "[body]\n";  // body starts on line 6
        QTest::newRow("unclosed section") << head + "<p>\n{{#d}}\n{{x}}\n"
                                          << 7 << "section « {{#d}} » jamais fermée";
        QTest::newRow("stray close") << head + "{{/d}}\n" << 6 << "fermeture « {{/d}} » sans ouverture";
        QTest::newRow("crossed sections") << head + "{{#d}}\n{{#x}}\n{{/d}}\n{{/x}}\n"
                                          << 8 << "alors que la section « x » ouverte ligne 7";
        QTest::newRow("open tag") << head + "\n\n{{#d}} {{x\n" << 8 << "balise « {{ » non fermée";
        QTest::newRow("unknown dataset") << head + "{{#lines}}{{/lines}}\n"
                                         << 6 << "jeu de données inconnu « lines »";
        QTest::newRow("value outside") << head + "{{x}}\n" << 6 << "doit se trouver dans la section";
        QTest::newRow("triple") << head + "{{#d}}{{{x}}}{{/d}}\n" << 6 << "valeur non échappée refusée";
        QTest::newRow("ampersand") << head + "{{#d}}{{& x}}{{/d}}\n" << 6 << "valeur non échappée refusée";
        QTest::newRow("partial") << head + "{{> other}}\n" << 6 << "balise non prise en charge";
        QTest::newRow("delimiters") << head + "{{=<% %>=}}\n" << 6 << "balise non prise en charge";
        QTest::newRow("bad tag name") << head + "{{#d}}{{a b}}{{/d}}\n" << 6 << "nom de balise invalide";
        QTest::newRow("page tag in body") << head + "{{_page}}\n" << 6 << "doit se trouver dans la section";
        QTest::newRow("footer tag") << page + data + "[footer]\n{{#zz}}{{/zz}}\n[body]\n"
                                    << 6 << "jeu de données inconnu";
        QByteArray deep = head;
        for (int i = 0; i < 40; ++i) deep += "{{#d}}";
        QTest::newRow("too deep") << deep << 6 << "trop profondément";
    }

    void refusesMalformedTemplates() {
        QFETCH(QByteArray, text);
        QFETCH(int, line);
        QFETCH(QString, message);
        ReportTemplate t;
        ReportError error;
        QVERIFY(!ParseReportTemplate(text, QStringLiteral("/app/Bad.RPT"), &t, &error));
        QVERIFY2(error.message.contains(message), qPrintable(error.message));
        QCOMPARE(error.line, line);
        // The message names the file, and the line when there is one.
        QVERIFY(error.Text().startsWith(QStringLiteral("Modèle « Bad.RPT »")));
        // Text() includes ", ligne N : " only when the line is above 0.
        QCOMPARE(error.Text().contains(QStringLiteral(", ligne %1 : ").arg(line)), line > 0);
    }

    void missingFileIsNamed() {
        ReportTemplate t;
        ReportError error;
        // Only the file name appears in the message, without its folder.
        QVERIFY(!LoadReportTemplate(QStringLiteral("/nowhere/Ordonnce.RPT"), &t, &error));
        QCOMPARE(error.Text(), QStringLiteral("Modèle « Ordonnce.RPT » : fichier introuvable"));
    }
};

ORVANE_TEST(TemplateParserTest)
#include "template_parser_test.moc"
