// Fuzz target for the selection formula and sort field readers. The input, read as UTF-8,
// is split at its first line break: the text before it is read as a selection formula and
// the text after it as a sort field; an input without a line break is given to both.
//
// Whatever is accepted must come back unchanged when written out again in the plainest
// form of the same grammar, so a reader that accepts something it misreads is caught too.

#include <QList>
#include <QLocale>
#include <QRegularExpression>
#include <QString>
#include <QVariant>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "reportengine/selection_formula.h"

namespace {

using namespace orvane;

// Longest text the readers take; a written-out form longer than this is refused as such.
constexpr qsizetype kLongestText = 4000;

[[noreturn]] void Broken(const char* what, const QString& input, const QString& detail = QString()) {
    std::fprintf(stderr, "formula invariant broken: %s\ninput: %s\n%s\n", what, qPrintable(input),
                 qPrintable(detail));
    std::abort();
}

void CheckField(const FieldRef& field, const QString& input) {
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}$"));
    if (!name.match(field.table).hasMatch() || !name.match(field.field).hasMatch())
        Broken("field name", input, field.table + QLatin1Char('.') + field.field);
}

QString WriteField(const FieldRef& field) { return QStringLiteral("{%1.%2}").arg(field.table, field.field); }

QString WriteValue(const QVariant& value, const QString& input) {
    switch (value.typeId()) {
        case QMetaType::LongLong:
            return QString::number(value.toLongLong());
        case QMetaType::Double: {
            const double v = value.toDouble();
            if (!std::isfinite(v)) Broken("value not finite", input);
            QString text = QString::number(v, 'f', QLocale::FloatingPointShortest);
            if (!text.contains(QLatin1Char('.'))) text += QStringLiteral(".0");
            return text;
        }
        case QMetaType::QString: {
            QString text = value.toString();
            text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            return QLatin1Char('"') + text + QLatin1Char('"');
        }
        default:
            Broken("value type", input, QString::fromLatin1(value.typeName()));
    }
}

bool SameValue(const QVariant& a, const QVariant& b) {
    if (a.typeId() != b.typeId()) return false;
    if (a.typeId() == QMetaType::Double) return a.toDouble() == b.toDouble();
    return a == b;
}

void CheckFormula(const QString& text) {
    QList<FormulaCondition> conditions;
    QString error;
    if (!ParseSelectionFormula(text, &conditions, &error)) {
        if (error.isEmpty()) Broken("formula refused without a message", text);
        return;
    }
    if (conditions.isEmpty() && !text.trimmed().isEmpty())
        Broken("non-blank formula selects everything", text);
    QStringList parts;
    for (const FormulaCondition& c : conditions) {
        CheckField(c.field, text);
        parts.append(WriteField(c.field) + QLatin1Char('=') + WriteValue(c.value, text));
    }
    const QString written = parts.join(QStringLiteral(" and "));
    if (written.size() > kLongestText) return;
    QList<FormulaCondition> again;
    if (!ParseSelectionFormula(written, &again, &error))
        Broken("written formula refused", text, written + "\n" + error);
    if (again.size() != conditions.size()) Broken("written formula reads differently", text, written);
    for (qsizetype i = 0; i < again.size(); ++i) {
        const FormulaCondition& a = conditions.at(i);
        const FormulaCondition& b = again.at(i);
        if (a.field.table != b.field.table || a.field.field != b.field.field || !SameValue(a.value, b.value))
            Broken("written formula reads differently", text, written);
    }
}

void CheckSortField(const QString& text) {
    SortField sort;
    QString error;
    if (!ParseSortField(text, &sort, &error)) {
        if (error.isEmpty()) Broken("sort field refused without a message", text);
        return;
    }
    CheckField(sort.field, text);
    const QString written =
        (sort.ascending ? QStringLiteral("+") : QStringLiteral("-")) + WriteField(sort.field);
    SortField again;
    again.ascending = !sort.ascending;
    if (!ParseSortField(written, &again, &error))
        Broken("written sort field refused", text, written + "\n" + error);
    if (again.ascending != sort.ascending || again.field.table != sort.field.table ||
        again.field.field != sort.field.field)
        Broken("written sort field reads differently", text, written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString input =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype newline = input.indexOf(QLatin1Char('\n'));
    if (newline < 0) {
        CheckFormula(input);
        CheckSortField(input);
    } else {
        CheckFormula(input.left(newline));
        CheckSortField(input.mid(newline + 1));
    }
    return 0;
}
