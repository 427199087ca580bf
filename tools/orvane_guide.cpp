// Renders the user guide (HTML) into "Guide_Orvane.pdf" for the staged installation.
//
// The pictures the guide names (<img src="pictures/X.png">) are read relative to the HTML file
// and shown at their size, or at the width of the page when wider. Each <h1> starts a page
// (the guide's style sheet asks for it) and is listed in the table of contents, which takes
// the place of the comment <!-- sommaire --> with the page of each chapter; a section title
// never ends a page. Every page but the title page carries its number in the footer.
#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QUrl>
#include <algorithm>
#include <cstdio>

namespace {

// The document is laid out in pixels of 96 per inch, as on a screen: the pictures taken from
// the screens keep their size, and the painter scales the whole page to the PDF's resolution.
constexpr double kDocumentDpi = 96.0;
const QString kContentsMarker = QStringLiteral("<!-- sommaire -->");

QString PlainText(QString html) {
    html.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    QTextDocument text;
    text.setHtml(html);  // resolves the entities (&eacute;, &amp;)
    return text.toPlainText().simplified();
}

// The chapter titles, in order: the text of each <h1>.
QStringList ChapterTitles(const QString& html) {
    QStringList titles;
    static const QRegularExpression heading(
        QStringLiteral("<h1[^>]*>(.*?)</h1>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    for (auto it = heading.globalMatch(html); it.hasNext();) titles << PlainText(it.next().captured(1));
    return titles;
}

// The table of contents: one row per chapter with its page (blank while not known).
QString ContentsTable(const QStringList& titles, const QList<int>& pages) {
    QString rows;
    for (qsizetype i = 0; i < titles.size(); ++i) {
        const QString page = i < pages.size() && pages.at(i) > 0 ? QString::number(pages.at(i)) : QString();
        rows += QStringLiteral("<tr><td width=\"92%\">%1</td><td align=\"right\">%2</td></tr>\n")
                    .arg(titles.at(i).toHtmlEscaped(), page);
    }
    return QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"3\">\n") + rows +
           QStringLiteral("</table>\n");
}

// Loads every picture the guide names into the document, and gives each <img> a width that
// fits the page. Returns the HTML with the widths; names the pictures it could not read.
QString LoadPictures(QString html, const QString& folder, double textWidth, QTextDocument& document,
                     QStringList* missing) {
    static const QRegularExpression image(QStringLiteral("<img\\s+src=\"([^\"]+)\"([^>]*)>"),
                                          QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype last = 0;
    for (auto it = image.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString source = match.captured(1);
        const QImage picture(QFileInfo(folder + u'/' + source).absoluteFilePath());
        out += html.mid(last, match.capturedStart() - last);
        last = match.capturedEnd();
        if (picture.isNull()) {
            missing->append(source);
            out += match.captured(0);
            continue;
        }
        document.addResource(QTextDocument::ImageResource, QUrl(source), picture);
        const double width = std::min<double>(picture.width(), textWidth);
        const double height = picture.height() * width / picture.width();
        out += QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\"%4>")
                   .arg(source)
                   .arg(qRound(width))
                   .arg(qRound(height))
                   .arg(match.captured(2));
    }
    out += html.mid(last);
    return out;
}

// The page (from 1) on which each chapter title lies, in order.
QList<int> ChapterPages(QTextDocument& document) {
    QList<int> pages;
    const double pageHeight = document.pageSize().height();
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (block.blockFormat().headingLevel() == 1)
            pages << static_cast<int>(layout->blockBoundingRect(block).top() / pageHeight) + 1;
    return pages;
}

// A section title left alone at the foot of a page, its text on the next one, starts that
// page instead. Returns how many titles moved.
int KeepTitlesWithText(QTextDocument& document) {
    const double pageHeight = document.pageSize().height();
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    int moved = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlock next = block.next();
        if (block.blockFormat().headingLevel() < 2 || !next.isValid()) continue;
        const int page = static_cast<int>(layout->blockBoundingRect(block).top() / pageHeight);
        // Where the text's first line lies: a line that does not fit moves to the next page
        // while its paragraph still begins on this one.
        double firstLine = layout->blockBoundingRect(next).top();
        if (next.layout() && next.layout()->lineCount() > 0) firstLine += next.layout()->lineAt(0).y();
        // A line moved to the next page lies at its very top: a pixel's slack for the rounding.
        const int nextPage = static_cast<int>((firstLine + 1) / pageHeight);
        if (nextPage <= page) continue;
        QTextBlockFormat format = block.blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(block).setBlockFormat(format);
        ++moved;
        // Laid out again as a whole before the next title is looked at: every page after the
        // moved title shifts.
        document.markContentsDirty(0, document.characterCount());
    }
    return moved;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: orvane-guide GUIDE.html OUT.pdf\n");
        return 2;
    }
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "orvane-guide: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString folder = QFileInfo(source.fileName()).absolutePath();
    const QString html = QString::fromUtf8(source.readAll());

    QPdfWriter writer(QString::fromLocal8Bit(argv[2]));
    writer.setTitle(QStringLiteral("Guide d'Orvane"));
    writer.setCreator(QStringLiteral("Orvane"));
    writer.setResolution(300);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(18, 16, 18, 16), QPageLayout::Millimeter));

    // The page's text area in document pixels, less a line for the footer.
    const double scale = writer.resolution() / kDocumentDpi;
    const QFont font(QStringLiteral("DejaVu Sans"), 10);
    const double footerHeight = 28;
    const QSizeF page(writer.width() / scale, writer.height() / scale - footerHeight);

    QTextDocument document;
    document.setDefaultFont(font);
    document.setDocumentMargin(0);
    document.setPageSize(page);
    QStringList missing;
    const QString withPictures = LoadPictures(html, folder, page.width(), document, &missing);
    for (const QString& name : missing)
        std::fprintf(stderr, "orvane-guide: picture not found: %s\n", qPrintable(name));

    // Laid out twice: the table of contents takes its room first, then gets the pages.
    const QStringList titles = ChapterTitles(withPictures);
    QString laidOut = withPictures;
    laidOut.replace(kContentsMarker, ContentsTable(titles, {}));
    document.setHtml(laidOut);
    KeepTitlesWithText(document);
    const QList<int> pages = ChapterPages(document);
    laidOut = withPictures;
    laidOut.replace(kContentsMarker, ContentsTable(titles, pages));
    document.setHtml(laidOut);
    KeepTitlesWithText(document);

    QPainter painter(&writer);
    if (!painter.isActive()) {
        std::fprintf(stderr, "orvane-guide: cannot write %s\n", argv[2]);
        return 1;
    }
    const int count = document.pageCount();
    // In document pixels, as the page is drawn scaled: 8 points at 96 per inch.
    QFont footerFont(font);
    footerFont.setPixelSize(11);
    for (int i = 0; i < count; ++i) {
        if (i > 0) writer.newPage();
        painter.save();
        painter.scale(scale, scale);
        painter.save();
        painter.translate(0, -i * page.height());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(0, i * page.height(), page.width(), page.height());
        painter.setClipRect(context.clip);
        document.documentLayout()->draw(&painter, context);
        painter.restore();
        // The title page has no number.
        if (i > 0) {
            painter.setFont(footerFont);
            painter.setPen(Qt::darkGray);
            const QRectF footer(0, page.height(), page.width(), footerHeight);
            painter.drawLine(QPointF(0, footer.top() + 6), QPointF(page.width(), footer.top() + 6));
            painter.drawText(footer.adjusted(0, 8, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                             QStringLiteral("Orvane — Guide de l'utilisateur"));
            painter.drawText(footer.adjusted(0, 8, 0, 0), Qt::AlignRight | Qt::AlignVCenter,
                             QStringLiteral("Page %1 / %2").arg(i + 1).arg(count));
        }
        painter.restore();
    }
    return painter.end() ? 0 : 1;
}
