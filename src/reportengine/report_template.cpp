/*
 * Turns template bytes into a ReportTemplate and refuses anything that is not one.
 * LoadReportTemplate checks the path and the size and reads the file. ParseReportTemplate refuses
 * oversized, NUL-containing or non-UTF-8 bytes, drops a byte-order mark and hands the text to a
 * Parser. The Parser walks the lines and tracks the current section; for a data section it gathers
 * SQL in sql_ until the next header or the end, and FinishData then stores it in the last dataset.
 * A [body] header ends the walk, and Finish checks the required sections, the main dataset, the
 * room left by the margins, and the footer and body tags.
 */
#include "reportengine/report_template.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <cmath>

#include "reportengine/report_body.h"

namespace orvane {
namespace {

// A letter or underscore, then at most 63 more letters, digits or underscores, so names are 1 to
// 64 ASCII characters. The pattern is built once, on first use.
const QRegularExpression& NamePattern() {
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}$"));
    return pattern;
}

// A named paper size in millimetres, portrait width then height. PageKey matches the name without
// regard to case.
struct NamedPaper {
    const char* name;
    double width, height;
};
constexpr NamedPaper kPapers[] = {{"A3", 297, 420},       {"A4", 210, 297}, {"A5", 148, 210},
                                  {"A6", 105, 148},       {"B5", 176, 250}, {"Letter", 215.9, 279.4},
                                  {"Legal", 215.9, 355.6}};

// Reads any finite number, including point sizes for font-size. Text that is not a number fails,
// and so does "inf" or "nan", which parse but are not finite. On failure *out is left untouched.
bool ParseMillimetres(const QString& text, double* out) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value)) return false;
    *out = value;
    return true;
}

// Used once per parse. out_ and error_ are borrowed and must outlive it.
class Parser {
public:
    Parser(const QString& file, ReportTemplate* out, ReportError* error)
        : file_(file), out_(out), error_(error) {}

    // lineNo is 1-based and is what every message reports. Only one [page] and one [footer] are
    // allowed. Any number of data sections may appear, in any order before [body].
    bool Parse(const QString& text) {
        const QStringList lines = text.split(QLatin1Char('\n'));
        enum class Section { None, Page, Data, Footer } section = Section::None;
        bool sawPage = false;
        bool sawFooter = false;
        for (int i = 0; i < lines.size(); ++i) {
            const int lineNo = i + 1;
            QString line = lines.at(i);
            // Strips the carriage return so that CRLF files parse the same as LF files.
            if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
            const QString trimmed = line.trimmed();
            // A header must start the line; an indented one would silently join the section
            // above it.
            if (!line.startsWith(QLatin1Char('[')) && LooksLikeHeader(trimmed))
                return Fail(lineNo,
                            QStringLiteral("l'en-tête de section « %1 » doit commencer en début de ligne")
                                .arg(trimmed));
            // A header is recognised only with '[' in the first column. Its trimmed text must also
            // end with ']'.
            if (line.startsWith(QLatin1Char('['))) {
                if (!trimmed.endsWith(QLatin1Char(']')))
                    return Fail(lineNo, QStringLiteral("en-tête de section incomplet : « %1 »").arg(trimmed));
                // Closes the data section open before this header, so its SQL is checked at this
                // point and not after the next section.
                if (!FinishData()) return false;
                // The words between the brackets. For example "[data Patients main]" gives data,
                // Patients, main. The kind is lowercased, so "[PAGE]" is accepted.
                const QStringList words =
                    trimmed.mid(1, trimmed.size() - 2).split(QLatin1Char(' '), Qt::SkipEmptyParts);
                const QString kind = words.value(0).toLower();
                // "page", "footer" or "body" followed by extra words falls through to the
                // unknown-section error.
                if (kind == QLatin1String("page") && words.size() == 1) {
                    if (sawPage) return Fail(lineNo, QStringLiteral("section [page] en double"));
                    sawPage = true;
                    section = Section::Page;
                } else if (kind == QLatin1String("data")) {
                    if (!StartData(words, lineNo)) return false;
                    section = Section::Data;
                } else if (kind == QLatin1String("footer") && words.size() == 1) {
                    if (sawFooter) return Fail(lineNo, QStringLiteral("section [footer] en double"));
                    sawFooter = true;
                    section = Section::Footer;
                    // The first footer line, which footer validation uses to report positions in
                    // the file.
                    out_->footerLine = lineNo + 1;
                } else if (kind == QLatin1String("body") && words.size() == 1) {
                    out_->bodyLine = lineNo + 1;
                    // The body takes every remaining line as it is, including lines that start
                    // with '[', so [body] must be the last section.
                    out_->body = lines.mid(i + 1).join(QLatin1Char('\n'));
                    return Finish(sawPage, true);
                } else {
                    return Fail(lineNo,
                                QStringLiteral("section inconnue « %1 » (attendu : [page], [data NOM], "
                                               "[footer] ou [body])")
                                    .arg(trimmed));
                }
                // The header line itself adds nothing to the section's content.
                continue;
            }
            switch (section) {
                case Section::None:
                    // Only blanks and comments come before the first section.
                    if (!trimmed.isEmpty() && !IsComment(trimmed))
                        return Fail(lineNo,
                                    QStringLiteral("ce fichier n'est pas un modèle de rapport (il doit "
                                                   "commencer par une section [page], [data NOM], "
                                                   "[footer] ou [body])"));
                    break;
                case Section::Page:
                    // Each non-blank, non-comment line must be a key = value pair that PageKey
                    // accepts.
                    if (!trimmed.isEmpty() && !IsComment(trimmed) && !PageKey(trimmed, lineNo)) return false;
                    break;
                case Section::Footer:
                    // Footer lines are kept untrimmed, and lines starting with '#' or ';' are kept
                    // as footer text.
                    out_->footer += line + QLatin1Char('\n');
                    break;
                case Section::Data:
                    // Blank lines before the first SQL line are dropped so that sqlLine_ points at
                    // real text. Blank lines after it are kept.
                    if (sql_.isEmpty() && trimmed.isEmpty()) break;
                    if (sql_.isEmpty()) sqlLine_ = lineNo;
                    sql_ += line + QLatin1Char('\n');
                    break;
            }
        }
        // The text ended without [body]. Any open dataset is still closed and checked, then Finish
        // reports the first missing piece.
        if (!FinishData()) return false;
        return Finish(sawPage, false);
    }

private:
    // Checked only for lines not starting with '['. It matches only the valid header shapes, so
    // other bracketed text in SQL or a footer, such as "  [x]", stays content, while an indented
    // "[page]" is refused.
    static bool LooksLikeHeader(const QString& trimmed) {
        static const QRegularExpression header(
            QStringLiteral("^\\[(page|footer|body|data\\s+[A-Za-z_][A-Za-z0-9_]*(\\s+main)?)\\]$"),
            QRegularExpression::CaseInsensitiveOption);
        return header.match(trimmed).hasMatch();
    }

    // Comments are recognised only before the first section and inside [page]. In data sections
    // they stay part of the SQL.
    static bool IsComment(const QString& trimmed) {
        return trimmed.startsWith(QLatin1Char('#')) || trimmed.startsWith(QLatin1Char(';'));
    }

    bool Fail(int line, const QString& message) {
        *error_ = ReportError{file_, line, message};
        return false;
    }

    // The checks run in this order: shape, name pattern, duplicate name, count, single main.
    // "main" is matched without regard to case, but names are compared exactly, as Find does. The
    // dataset is appended with empty SQL, which FinishData fills later.
    bool StartData(const QStringList& words, int lineNo) {
        if (words.size() < 2 || words.size() > 3 ||
            (words.size() == 3 && words.at(2).toLower() != QLatin1String("main")))
            return Fail(
                lineNo,
                QStringLiteral("section de données mal écrite (attendu : [data NOM] ou [data NOM main])"));
        const QString name = words.at(1);
        if (!NamePattern().match(name).hasMatch())
            return Fail(lineNo, QStringLiteral("nom de jeu de données invalide : « %1 »").arg(name));
        if (out_->Find(name))
            return Fail(lineNo, QStringLiteral("jeu de données « %1 » déclaré deux fois").arg(name));
        // With kMaxDatasets at 64, the 65th data header fails.
        if (out_->datasets.size() >= kMaxDatasets)
            return Fail(lineNo, QStringLiteral("trop de jeux de données (%1 au plus)").arg(kMaxDatasets));
        DataSection data;
        data.name = name;
        data.headerLine = lineNo;
        data.main = words.size() == 3;
        if (data.main && out_->Main())
            return Fail(lineNo, QStringLiteral("un seul jeu de données peut être marqué main (déjà « %1 »)")
                                    .arg(out_->Main()->name));
        out_->datasets.append(data);
        // Tells FinishData that the last dataset still waits for its SQL.
        inData_ = true;
        sql_.clear();
        sqlLine_ = 0;
        return true;
    }

    bool FinishData() {
        if (!inData_) return true;
        inData_ = false;
        DataSection& data = out_->datasets.last();
        QString sql = sql_.trimmed();
        // A trailing ";" would break the statement once it is wrapped for a selection.
        while (sql.endsWith(QLatin1Char(';'))) sql = sql.chopped(1).trimmed();
        // A section holding only blanks or semicolons is refused at its header line.
        if (sql.isEmpty())
            return Fail(data.headerLine,
                        QStringLiteral("le jeu de données « %1 » n'a pas de requête SELECT").arg(data.name));
        data.sql = sql;
        data.sqlLine = sqlLine_;
        return true;
    }

    // The key is trimmed and lowercased, and the value keeps its case. eq <= 0 covers both a
    // missing '=' and an empty key. A repeated key is not refused; the later line overrides the
    // earlier one.
    bool PageKey(const QString& trimmed, int lineNo) {
        const int eq = trimmed.indexOf(QLatin1Char('='));
        if (eq <= 0) return Fail(lineNo, QStringLiteral("ligne de [page] sans « = » : « %1 »").arg(trimmed));
        const QString key = trimmed.left(eq).trimmed().toLower();
        const QString value = trimmed.mid(eq + 1).trimmed();
        PageSetup& page = out_->page;
        if (key == QLatin1String("size")) {
            for (const NamedPaper& paper : kPapers) {
                if (value.compare(QLatin1String(paper.name), Qt::CaseInsensitive) == 0) {
                    page.paperMm = QSizeF(paper.width, paper.height);
                    return true;
                }
            }
            // "mm" is removed anywhere and the text is split on 'x'. For example, "148 x 210mm"
            // gives 148 by 210. Each side must lie between 50 and 1000 and is stored as written.
            const QStringList parts = value.toLower().remove(QStringLiteral("mm")).split(QLatin1Char('x'));
            double w = 0, h = 0;
            if (parts.size() == 2 && ParseMillimetres(parts.at(0).trimmed(), &w) &&
                ParseMillimetres(parts.at(1).trimmed(), &h) && w >= 50 && h >= 50 && w <= 1000 && h <= 1000) {
                page.paperMm = QSizeF(w, h);
                return true;
            }
            return Fail(lineNo,
                        QStringLiteral("format de page inconnu « %1 » (A3, A4, A5, A6, B5, Letter, Legal ou "
                                       "LARGEURxHAUTEUR en mm, de 50 à 1000)")
                            .arg(value));
        }
        // "paysage" is accepted as a synonym of landscape.
        if (key == QLatin1String("orientation")) {
            if (value.compare(QLatin1String("portrait"), Qt::CaseInsensitive) == 0) {
                page.landscape = false;
            } else if (value.compare(QLatin1String("landscape"), Qt::CaseInsensitive) == 0 ||
                       value.compare(QLatin1String("paysage"), Qt::CaseInsensitive) == 0) {
                page.landscape = true;
            } else {
                return Fail(lineNo,
                            QStringLiteral("orientation inconnue « %1 » (portrait ou landscape)").arg(value));
            }
            return true;
        }
        // If any part is not a number from 0 to 100, mm is cleared, so the count check below
        // refuses the whole value.
        if (key == QLatin1String("margins")) {
            const QStringList parts = value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            QList<double> mm;
            for (const QString& part : parts) {
                double v = 0;
                if (!ParseMillimetres(part, &v) || v < 0 || v > 100) {
                    mm.clear();
                    break;
                }
                mm.append(v);
            }
            // Written as in style sheets: all, vertical horizontal, or top right bottom left.
            if (mm.size() == 1) {
                page.marginsMm = QMarginsF(mm[0], mm[0], mm[0], mm[0]);
            } else if (mm.size() == 2) {
                // QMarginsF takes left, top, right, bottom. So "10 20" gives top and bottom 10,
                // left and right 20. Three numbers are refused.
                page.marginsMm = QMarginsF(mm[1], mm[0], mm[1], mm[0]);
            } else if (mm.size() == 4) {
                // For example, "10 20 30 40" gives top 10, right 20, bottom 30, left 40.
                page.marginsMm = QMarginsF(mm[3], mm[0], mm[1], mm[2]);
            } else {
                return Fail(lineNo,
                            QStringLiteral("marges invalides « %1 » (1, 2 ou 4 nombres en mm, de 0 à 100)")
                                .arg(value));
            }
            return true;
        }
        if (key == QLatin1String("font")) {
            if (value.isEmpty()) return Fail(lineNo, QStringLiteral("police vide"));
            page.fontFamily = value;
            return true;
        }
        // Read as a plain number in points and kept between 4 and 72.
        if (key == QLatin1String("font-size")) {
            double pt = 0;
            if (!ParseMillimetres(value, &pt) || pt < 4 || pt > 72)
                return Fail(lineNo,
                            QStringLiteral("taille de police invalide « %1 » (de 4 à 72 points)").arg(value));
            page.fontSizePt = pt;
            return true;
        }
        return Fail(lineNo, QStringLiteral("clé de [page] inconnue « %1 »").arg(key));
    }

    // The order of the checks decides which message appears when several things are missing. The
    // margins must leave 20 mm of text on the oriented page. For example, A6 landscape is 148 by
    // 105; with 45 mm margins it leaves 58 wide but 15 high, so it is refused.
    bool Finish(bool sawPage, bool sawBody) {
        if (!sawPage) return Fail(0, QStringLiteral("section [page] absente"));
        if (out_->datasets.isEmpty()) return Fail(0, QStringLiteral("aucune section [data NOM]"));
        if (!out_->Main())
            return Fail(0, QStringLiteral("aucun jeu de données n'est marqué main ([data NOM main])"));
        if (!sawBody) return Fail(0, QStringLiteral("section [body] absente"));
        const QSizeF page = out_->page.PageSizeMm();
        const QMarginsF& m = out_->page.marginsMm;
        if (page.width() - m.left() - m.right() < 20 || page.height() - m.top() - m.bottom() < 20)
            return Fail(0, QStringLiteral("les marges ne laissent pas de place au texte"));
        QStringList names;
        for (const DataSection& data : out_->datasets) names.append(data.name);
        // A footer of only whitespace counts as no footer, so it is neither validated nor kept.
        if (out_->footer.trimmed().isEmpty()) out_->footer.clear();
        if (!out_->footer.isEmpty() &&
            !ValidateReportBody(out_->footer, out_->footerLine, names, file_, error_, BodyKind::Footer))
            return false;
        return ValidateReportBody(out_->body, out_->bodyLine, names, file_, error_, BodyKind::Body);
    }

    QString file_;
    ReportTemplate* out_;
    ReportError* error_;
    // True between StartData and FinishData.
    bool inData_ = false;
    // The raw lines of the open data section's SQL.
    QString sql_;
    // The first non-blank SQL line, or 0 until one is seen.
    int sqlLine_ = 0;
};

}  // namespace

// Returns the first dataset marked main. StartData lets at most one be marked.
const DataSection* ReportTemplate::Main() const {
    for (const DataSection& data : datasets)
        if (data.main) return &data;
    return nullptr;
}

// Exact, case-sensitive match, in a linear scan of at most kMaxDatasets entries.
const DataSection* ReportTemplate::Find(const QString& name) const {
    for (const DataSection& data : datasets)
        if (data.name == name) return &data;
    return nullptr;
}

// *out is reset first, so nothing from an earlier template remains. On failure it keeps what was
// parsed up to the error.
bool ParseReportTemplate(const QByteArray& bytes, const QString& file, ReportTemplate* out,
                         ReportError* error) {
    *out = ReportTemplate{};
    out->file = file;
    // An absolute folder, resolved against the current directory when file is relative.
    out->folder = QFileInfo(file).absolutePath();
    const QString notTemplate =
        QStringLiteral("ce fichier n'est pas un modèle de rapport (texte UTF-8 attendu)");
    if (bytes.size() > kMaxTemplateBytes) {
        *error = ReportError{file, 0, QStringLiteral("fichier trop volumineux pour un modèle de rapport")};
        return false;
    }
    // A NUL byte marks the data as not text, before any decoding.
    if (bytes.contains('\0')) {
        *error = ReportError{file, 0, notTemplate};
        return false;
    }
    // Decodes the whole buffer in one call. hasError reports any invalid UTF-8 sequence.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        *error = ReportError{file, 0, notTemplate};
        return false;
    }
    // Removes the byte-order mark so that a header on the first line still starts in the first
    // column.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    Parser parser(file, out, error);
    return parser.Parse(text);
}

// The size is checked before reading so that huge files are never loaded. ParseReportTemplate
// checks the bytes read again.
bool LoadReportTemplate(const QString& path, ReportTemplate* out, ReportError* error) {
    QFile file(path);
    // False both for a missing path and for a directory.
    if (!QFileInfo(path).isFile()) {
        *error = ReportError{path, 0, QStringLiteral("fichier introuvable")};
        return false;
    }
    if (file.size() > kMaxTemplateBytes) {
        *error = ReportError{path, 0, QStringLiteral("fichier trop volumineux pour un modèle de rapport")};
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *error = ReportError{path, 0, QStringLiteral("lecture impossible : %1").arg(file.errorString())};
        return false;
    }
    return ParseReportTemplate(file.readAll(), path, out, error);
}

}  // namespace orvane
