// The user guide: every picture it names is in the repository, every screen of the program has
// its picture in the guide (a screen added later without one fails here), and the staged PDF
// holds each chapter, its table of contents, numbered pages and the pictures.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextDocument>

#include "pdf_text.h"
#include "temp_app_folder.h"
#include "test_registry.h"

using namespace orvane::test;

namespace {

QString GuideFolder() {
    return QDir::cleanPath(QFileInfo(QStringLiteral(__FILE__)).absolutePath() +
                           QStringLiteral("/../../resources/guide"));
}

QString GuideHtml() {
    QFile file(GuideFolder() + QStringLiteral("/guide.html"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The sources of the guide's <img> elements, in order.
QStringList Pictures(const QString& html) {
    QStringList sources;
    static const QRegularExpression image(QStringLiteral("<img\\s+src=\"([^\"]+)\""),
                                          QRegularExpression::CaseInsensitiveOption);
    for (auto it = image.globalMatch(html); it.hasNext();) sources << it.next().captured(1);
    return sources;
}

// The text as a reader compares it: ligatures ("ﬁ") undone, blanks and line ends as one blank.
QString Simplified(const QString& text) {
    return text.normalized(QString::NormalizationForm_KC).simplified();
}

// The chapter titles (the <h1> texts), as a reader sees them.
QStringList Chapters(const QString& html) {
    QStringList titles;
    static const QRegularExpression heading(
        QStringLiteral("<h1[^>]*>(.*?)</h1>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    for (auto it = heading.globalMatch(html); it.hasNext();) {
        QTextDocument text;
        text.setHtml(it.next().captured(1));
        titles << Simplified(text.toPlainText());
    }
    return titles;
}

}  // namespace

class GuideTest : public QObject {
    Q_OBJECT

private slots:
    void EveryPictureNamedIsThere() {
        const QStringList pictures = Pictures(GuideHtml());
        QVERIFY2(pictures.size() > 20, "the guide shows the screens");
        QStringList missing;
        for (const QString& source : pictures)
            if (!QFileInfo::exists(GuideFolder() + u'/' + source)) missing << source;
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("missing: ") + missing.join(u' ')));
    }

    void EveryScreenHasItsPictureInTheGuide() {
        QProcess shots;
        shots.start(QStringLiteral(ORVANE_TOOLS_DIR "/orvane-shots"), {QStringLiteral("--list")});
        QVERIFY2(shots.waitForFinished(60000), "orvane-shots --list");
        QCOMPARE(shots.exitCode(), 0);
        const QStringList screens =
            QString::fromUtf8(shots.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        QVERIFY(screens.contains(QStringLiteral("main_window")));
        QVERIFY(screens.contains(QStringLiteral("M_Patient")));
        const QStringList pictures = Pictures(GuideHtml());
        const QSet<QString> shown(pictures.begin(), pictures.end());
        QStringList absent;
        for (const QString& screen : screens)
            if (!shown.contains(QStringLiteral("pictures/%1.png").arg(screen.trimmed()))) absent << screen;
        QVERIFY2(absent.isEmpty(), qPrintable(QStringLiteral("not in the guide: ") + absent.join(u' ')));
    }

    void StagedPdfHoldsChaptersContentsPagesAndPictures() {
        const QString pdf = TempAppFolder::StageDir() + QStringLiteral("/Guide_Orvane.pdf");
        const QString html = GuideHtml();
        const QStringList chapters = Chapters(html);
        QVERIFY(chapters.size() >= 12);
        const QString text = Simplified(PdfText(pdf));
        QVERIFY2(!text.isEmpty(), qPrintable(pdf));
        // The table of contents (page 2) lists every chapter; each chapter is in the body too,
        // on a page of its own further on.
        const QString contents = Simplified(PdfText(pdf, 2));
        QVERIFY(contents.contains(QStringLiteral("Sommaire")));
        const qsizetype endOfContents = text.indexOf(chapters.last()) + chapters.last().size();
        for (const QString& chapter : chapters) {
            QVERIFY2(contents.contains(chapter), qPrintable(QStringLiteral("contents: ") + chapter));
            QVERIFY2(text.indexOf(chapter, endOfContents) > 0,
                     qPrintable(QStringLiteral("body: ") + chapter));
        }
        const int pages = PdfPageCount(pdf);
        QVERIFY(pages > chapters.size());
        QVERIFY(Simplified(PdfText(pdf, pages)).contains(QStringLiteral("Page %1 / %1").arg(pages)));
        QVERIFY(!Simplified(PdfText(pdf, 1)).contains(QStringLiteral("Page 1 /")));

        // Every distinct picture is drawn (a picture that failed to load leaves none).
        QProcess images;
        images.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
        QVERIFY(images.waitForFinished(60000));
        const QStringList lines =
            QString::fromUtf8(images.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        const QStringList pictures = Pictures(html);
        const QSet<QString> distinct(pictures.begin(), pictures.end());
        // Two heading lines, then one line per image drawn.
        QVERIFY2(lines.size() - 2 >= distinct.size(),
                 qPrintable(
                     QStringLiteral("%1 images for %2 pictures").arg(lines.size() - 2).arg(distinct.size())));
    }
};

ORVANE_TEST(GuideTest)
#include "guide_test.moc"
