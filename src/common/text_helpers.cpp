#include "common/text_helpers.h"

#include <cmath>

namespace orvane {

QString StoredText(const QVariant& value) { return value.isNull() ? QString() : value.toString().trimmed(); }

bool IsBlank(const QVariant& value) { return StoredText(value).isEmpty(); }

double NumericValue(QStringView text) {
    // Keep only what can belong to the number, dropping blanks on the way.
    QString compact;
    compact.reserve(text.size());
    for (QChar c : text) {
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') continue;
        compact.append(c);
    }
    qsizetype i = 0;
    const qsizetype n = compact.size();
    auto isDigit = [&](qsizetype k) { return k < n && compact[k] >= u'0' && compact[k] <= u'9'; };

    bool negative = false;
    if (i < n && (compact[i] == u'-' || compact[i] == u'+')) negative = compact[i++] == u'-';
    QString number;
    while (isDigit(i)) number.append(compact[i++]);
    if (i < n && compact[i] == u'.') {
        number.append(u'.');
        ++i;
        while (isDigit(i)) number.append(compact[i++]);
    }
    if (number.isEmpty() || number == u".") return 0.0;
    // An exponent counts only when digits follow it ("12e" is 12).
    if (i < n && (compact[i] == u'e' || compact[i] == u'E' || compact[i] == u'd' || compact[i] == u'D')) {
        qsizetype k = i + 1;
        QString exponent = QStringLiteral("e");
        if (k < n && (compact[k] == u'-' || compact[k] == u'+')) exponent.append(compact[k++]);
        if (isDigit(k)) {
            while (isDigit(k)) exponent.append(compact[k++]);
            number.append(exponent);
        }
    }
    bool ok = false;
    double value = number.toDouble(&ok);
    if (!ok || !std::isfinite(value)) return 0.0;
    return negative ? -value : value;
}

}  // namespace orvane

namespace orvane {

double NumericValue(const QString& text) {
    QString compact;
    for (QChar c : text)
        if (!c.isSpace()) compact += c;
    int end = 0;
    if (end < compact.size() && (compact[end] == u'-' || compact[end] == u'+')) ++end;
    bool point = false;
    int digits = 0;
    while (end < compact.size()) {
        const QChar c = compact[end];
        if (c.isDigit()) {
            ++digits;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
        ++end;
    }
    if (digits == 0) return 0;
    return compact.left(end).toDouble();
}

}  // namespace orvane
