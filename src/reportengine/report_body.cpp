/*
 * Checks and renders Mustache report bodies. ValidateReportBody walks the tags by hand to enforce
 * a restricted grammar, keeping open sections on a stack and a running line count for its
 * messages, then lets the library's parser confirm the text. BuildContext turns the datasets into
 * a context of named row lists, and Render compiles and renders a text over it. ReportContext
 * builds that context once and sets _page and _pages on it before each footer render.
 */
#include "reportengine/report_body.h"

#include <QRegularExpression>
#include <kainjow/mustache.hpp>
#include <vector>

namespace orvane {
namespace {

namespace mustache = kainjow::mustache;

// Accepts either a lone dot or a dotted path of identifiers such as "patient.nom"; blanks or other
// signs inside the name fail validation.
const QRegularExpression& TagNamePattern() {
    static const QRegularExpression pattern(
        QStringLiteral("^(\\.|[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)*)$"));
    return pattern;
}

// Kept so that a mismatched or unclosed section is reported at the line of its opening tag.
struct OpenSection {
    QString name;
    int line;
};

std::string Utf8(const QString& text) { return text.toStdString(); }

// Null values, byte arrays and values whose text is empty all become false, so a section over such
// a column is skipped; doubles keep up to 15 significant digits, e.g. 0.1 gives "0.1".
mustache::data ValueData(const QVariant& value) {
    if (value.isNull()) return mustache::data(false);
    QString text;
    switch (value.typeId()) {
        case QMetaType::Double:
            text = QString::number(value.toDouble(), 'g', 15);
            break;
        case QMetaType::QByteArray:
            return mustache::data(false);
        default:
            text = value.toString();
    }
    if (text.isEmpty()) return mustache::data(false);
    return mustache::data(Utf8(text));
}

}  // namespace

bool ValidateReportBody(const QString& body, int firstLine, const QStringList& datasets, const QString& file,
                        ReportError* error, BodyKind bodyKind) {
    std::vector<OpenSection> open;
    int line = firstLine;
    qsizetype lineCountedTo = 0;
    // Counts newlines only between the last counted position and pos, so the scan stays linear;
    // this needs tags visited in increasing order, which the loop does.
    auto lineAt = [&](qsizetype pos) {
        line += static_cast<int>(body.mid(lineCountedTo, pos - lineCountedTo).count(QLatin1Char('\n')));
        lineCountedTo = pos;
        return line;
    };
    auto fail = [&](int at, const QString& message) {
        *error = ReportError{file, at, message};
        return false;
    };
    qsizetype pos = 0;
    while ((pos = body.indexOf(QLatin1String("{{"), pos)) >= 0) {
        const int tagLine = lineAt(pos);
        const qsizetype end = body.indexOf(QLatin1String("}}"), pos + 2);
        if (end < 0) return fail(tagLine, QStringLiteral("balise « {{ » non fermée"));
        const QString inner = body.mid(pos + 2, end - pos - 2);
        pos = end + 2;
        const QString tag = inner.trimmed();
        if (tag.startsWith(QLatin1Char('!'))) continue;
        // Only the first "}}" is searched, so a triple-brace tag shows up as an inner text
        // starting with "{"; both it and "&" would output values without HTML escaping.
        if (inner.startsWith(QLatin1Char('{')) || tag.startsWith(QLatin1Char('&')))
            return fail(tagLine, QStringLiteral("valeur non échappée refusée : « {{%1}} »").arg(inner));
        if (tag.startsWith(QLatin1Char('>')) || tag.startsWith(QLatin1Char('=')) ||
            tag.startsWith(QLatin1Char('<')))
            return fail(tagLine, QStringLiteral("balise non prise en charge : « {{%1}} »").arg(inner));
        QChar kind;
        QString name = tag;
        // The sigil becomes kind and the rest, blanks allowed in between, is the name: "{{# rows
        // }}" gives kind '#' and name "rows".
        if (tag.startsWith(QLatin1Char('#')) || tag.startsWith(QLatin1Char('^')) ||
            tag.startsWith(QLatin1Char('/'))) {
            kind = tag.at(0);
            name = tag.mid(1).trimmed();
        }
        if (!TagNamePattern().match(name).hasMatch())
            return fail(tagLine, QStringLiteral("nom de balise invalide : « {{%1}} »").arg(inner));
        if (kind == QLatin1Char('#') || kind == QLatin1Char('^')) {
            // Only an outermost section must name a declared dataset; nested sections may name
            // columns of the row.
            if (open.empty() && !datasets.contains(name))
                return fail(tagLine, QStringLiteral("jeu de données inconnu « %1 » (déclarés : %2)")
                                         .arg(name, datasets.join(QStringLiteral(", "))));
            if (static_cast<int>(open.size()) >= kMaxSectionDepth)
                return fail(tagLine, QStringLiteral("sections imbriquées trop profondément"));
            open.push_back({name, tagLine});
        } else if (kind == QLatin1Char('/')) {
            if (open.empty())
                return fail(tagLine, QStringLiteral("fermeture « {{/%1}} » sans ouverture").arg(name));
            if (open.back().name != name)
                return fail(tagLine,
                            QStringLiteral("fermeture « {{/%1}} » alors que la section « %2 » ouverte "
                                           "ligne %3 n'est pas fermée")
                                .arg(name, open.back().name)
                                .arg(open.back().line));
            open.pop_back();
        } else if (open.empty() && !(bodyKind == BodyKind::Footer &&
                                     (name == QLatin1String("_page") || name == QLatin1String("_pages")))) {
            return fail(tagLine,
                        QStringLiteral("la valeur « {{%1}} » doit se trouver dans la section d'un jeu de "
                                       "données ({{#NOM}} ... {{/NOM}})")
                            .arg(name));
        }
    }
    if (!open.empty())
        return fail(open.back().line,
                    QStringLiteral("section « {{#%1}} » jamais fermée").arg(open.back().name));
    // The checks above cover the grammar; the engine's own parser must agree.
    mustache::mustache compiled(Utf8(body));
    // The library's own parse catches what the scan above does not model; only its message is
    // kept, placed at the body's first line.
    if (!compiled.is_valid())
        return fail(
            firstLine,
            QStringLiteral("corps invalide : %1").arg(QString::fromStdString(compiled.error_message())));
    return true;
}

namespace {

// Each row maps column names to cells by position, ignoring cells beyond the columns, and gains
// "_n", its ordinal from 1.
mustache::data BuildContext(const QList<Dataset>& datasets) {
    mustache::data context;
    for (const Dataset& dataset : datasets) {
        std::vector<std::string> keys;
        keys.reserve(static_cast<size_t>(dataset.columns.size()));
        for (const QString& column : dataset.columns) keys.push_back(Utf8(column));
        mustache::data rows = mustache::data::type::list;
        int ordinal = 0;
        for (const QVariantList& row : dataset.rows) {
            mustache::data item;
            for (qsizetype c = 0; c < row.size() && c < static_cast<qsizetype>(keys.size()); ++c)
                item.set(keys[static_cast<size_t>(c)], ValueData(row.at(c)));
            item.set("_n", std::to_string(++ordinal));
            rows.push_back(item);
        }
        context.set(Utf8(dataset.name), rows);
    }
    return context;
}

// Validity is checked again after rendering so an error recorded while rendering is also returned;
// html is only written on success.
bool Render(const QString& text, const mustache::data& context, QString* html, QString* error) {
    mustache::mustache compiled(Utf8(text));
    if (!compiled.is_valid()) {
        *error = QString::fromStdString(compiled.error_message());
        return false;
    }
    const std::string rendered = compiled.render(context);
    if (!compiled.is_valid()) {
        *error = QString::fromStdString(compiled.error_message());
        return false;
    }
    *html = QString::fromStdString(rendered);
    return true;
}

}  // namespace

bool RenderReportBody(const QString& body, const QList<Dataset>& datasets, QString* html, QString* error) {
    return Render(body, BuildContext(datasets), html, error);
}

struct ReportContext::Data {
    mustache::data context;
};

ReportContext::ReportContext(const QList<Dataset>& datasets) : data_(new Data{BuildContext(datasets)}) {}

ReportContext::~ReportContext() = default;

// Overwrites the two values on the shared context before each render, so the footer for page 2 of
// 5 sees "2" and "5".
bool ReportContext::Render(const QString& text, int page, int pages, QString* html, QString* error) const {
    data_->context.set("_page", std::to_string(page));
    data_->context.set("_pages", std::to_string(pages));
    return orvane::Render(text, data_->context, html, error);
}

}  // namespace orvane
