/*
 * Reads stored values as trimmed text, and pulls the leading number out of a typed text the way
 * users enter it, ignoring blanks inside it.
 */
#include "common/text_helpers.h"

#include <cmath>

namespace orvane {

// A null and a blank text both give an empty string, so IsBlank treats them alike.
QString StoredText(const QVariant& value) { return value.isNull() ? QString() : value.toString().trimmed(); }

bool IsBlank(const QVariant& value) { return StoredText(value).isEmpty(); }

double NumericValue(QStringView text) {
    // Keep only what can belong to the number, dropping blanks (no-break ones too) on the way.
    QString compact;
    compact.reserve(text.size());
    for (QChar c : text)
        if (!c.isSpace()) compact.append(c);
    const qsizetype n = compact.size();
    qsizetype end = 0;
    // Only the longest leading run of an optional sign, digits and one point is kept. For example,
    // "1 500,5" compacts to "1500,5" and reads as 1500.
    if (end < n && (compact[end] == u'-' || compact[end] == u'+')) ++end;
    bool point = false;
    int digits = 0;
    for (; end < n; ++end) {
        const QChar c = compact[end];
        if (c >= u'0' && c <= u'9') {
            ++digits;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // A sign or a point with no digit, as in "-" or ".", reads as 0.
    if (digits == 0) return 0.0;
    bool ok = false;
    const double value = compact.left(end).toDouble(&ok);
    // A run of digits too long for a double gives a value that is not finite, which is read as 0.
    return ok && std::isfinite(value) ? value : 0.0;
}

}  // namespace orvane
