/*
 * Builds and writes semicolon-separated files for a spreadsheet in French. Each cell comes from a
 * CsvCell factory, which fixes its kind and the text it is written as (decimal comma, dd/MM/yyyy
 * dates). CsvField then guards texts against formulas and quotes fields that need it. CsvBytes
 * joins the headings and rows into the file's bytes, and WriteCsvFile saves them through
 * QSaveFile, telling the user why when the save fails.
 */
#include "common/csv_export.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <cmath>

#include "common/messages.h"

namespace orvane {
namespace {

const QString kSeparator = QStringLiteral(";");
const QString kLineEnd = QStringLiteral("\r\n");

// Example: -5 with 2 decimals gives "-0,05" and 123405 gives "1234,05"; with 0 decimals no comma
// is added.
QString AmountText(qint64 units, int decimals) {
    const bool negative = units < 0;
    // The magnitude as unsigned: the most negative value has no positive counterpart.
    const quint64 magnitude = negative ? 0 - static_cast<quint64>(units) : static_cast<quint64>(units);
    QString digits = QString::number(magnitude);
    if (decimals > 0) {
        // Pads so a digit stays before the comma: "5" becomes "005", then "0,05".
        if (digits.size() <= decimals) digits = QString(decimals - digits.size() + 1, u'0') + digits;
        digits.insert(digits.size() - decimals, u',');
    }
    return negative ? u'-' + digits : digits;
}

// What a spreadsheet would take for the start of a formula.
bool StartsLikeFormula(const QString& text) {
    if (text.isEmpty()) return false;
    const QChar first = text.front();
    return first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t' ||
           first == u'\r';
}

bool NeedsQuotes(const QString& field) {
    // An empty field is written with nothing between the separators.
    if (field.isEmpty()) return false;
    return field.contains(u';') || field.contains(u'"') || field.contains(u'\n') || field.contains(u'\r') ||
           field.front().isSpace() || field.back().isSpace();
}

QString Quoted(const QString& field) {
    // Quotes inside are doubled, so a field containing a"b is written as "a""b".
    if (!NeedsQuotes(field)) return field;
    QString doubled = field;
    doubled.replace(u'"', QStringLiteral("\"\""));
    return u'"' + doubled + u'"';
}

QString Line(const QStringList& fields) { return fields.join(kSeparator) + kLineEnd; }

// Why the file could not be written, in the user's words.
QString FailureReason(const QString& path, QFileDevice::FileError error) {
    // Checked in this order: a missing folder first, then a refused open or a read-only file, and
    // anything else is taken as a failed write.
    if (!QFileInfo(path).absoluteDir().exists()) return QStringLiteral("Le dossier n'existe pas.");
    if (error == QFileDevice::OpenError || error == QFileDevice::PermissionsError ||
        (QFileInfo::exists(path) && !QFileInfo(path).isWritable()))
        return QStringLiteral("Le dossier ou le fichier est protégé en écriture.");
    return QStringLiteral("L'écriture a échoué (disque plein ou support retiré ?).");
}

}  // namespace

CsvCell CsvCell::Number(const QString& text) {
    // An optional minus, digits, and at most one decimal part after "." or ","; "1e3", "+5" and "1
    // 234" stay text cells.
    static const QRegularExpression plain(QStringLiteral("^-?[0-9]+([.,][0-9]+)?$"));
    if (!plain.match(text).hasMatch()) return Text(text);
    QString value = text;
    value.replace(u'.', u',');
    return CsvCell(Kind::Number, value);
}

CsvCell CsvCell::Date(const QDate& date) {
    return CsvCell(Kind::Date, date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

CsvCell CsvCell::DateText(const QString& text) {
    // When the text is not a valid date, the text cell keeps it untrimmed.
    const QDate date = QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
    return date.isValid() ? Date(date) : Text(text);
}

CsvCell CsvCell::Amount(qint64 units, int decimals) {
    return CsvCell(Kind::Amount, AmountText(units, decimals));
}

CsvCell CsvCell::StoredAmount(double value, int decimals) {
    // std::llround rounds half away from zero (2.5 with 0 decimals gives 3); the scaled value must
    // fit in a qint64.
    return Amount(std::llround(value * std::pow(10.0, decimals)), decimals);
}

QString CsvField(const CsvCell& cell) {
    QString value = cell.value();
    // Only a text can be read as a formula: numbers, dates and amounts are written as values.
    if (cell.kind() == CsvCell::Kind::Text && StartsLikeFormula(value)) value.prepend(u'\'');
    // Quoting comes after the apostrophe, so a guarded text that holds ";" is quoted with the
    // apostrophe inside the quotes.
    return Quoted(value);
}

QByteArray CsvBytes(const CsvTable& table) {
    QString text;
    QStringList headings;
    // Headings are quoted like the fields but never get the formula guard.
    for (const QString& heading : table.headings) headings << Quoted(heading);
    text += Line(headings);
    for (const CsvRow& row : table.rows) {
        QStringList fields;
        fields.reserve(row.size());
        for (const CsvCell& cell : row) fields << CsvField(cell);
        text += Line(fields);
    }
    // The mark goes once, in front of the heading line.
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

bool WriteCsvFile(const QString& path, const CsvTable& table, Messages& messages) {
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        const QByteArray bytes = CsvBytes(table);
        // Counts as written only if every byte went out and commit replaced the target; otherwise
        // the earlier file stays.
        written = file.write(bytes) == bytes.size() && file.commit();
    }
    if (!written) {
        // The error is read before cancelWriting, which itself marks the file as failed, so the
        // reason reflects the real failure.
        const QFileDevice::FileError error = file.error();
        file.cancelWriting();
        messages.Inform(QStringLiteral("Le fichier n'a pas pu être enregistré :\n") +
                            QDir::toNativeSeparators(path) + u'\n' + FailureReason(path, error),
                        Messages::Icon::Error, kTitleOrvane);
    }
    return written;
}

}  // namespace orvane
