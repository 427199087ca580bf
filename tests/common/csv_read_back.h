#pragma once

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

namespace orvane::test {

// A saved list read back as a spreadsheet would: the UTF-8 byte-order mark first, fields
// between ";", quoted fields with doubled quotes (line breaks inside them kept), records
// ended by CRLF. `ok` is false when the bytes break any of these rules.
inline QList<QStringList> ParseCsv(const QByteArray& bytes, bool* ok) {
    *ok = bytes.startsWith("\xEF\xBB\xBF");
    const QString text = QString::fromUtf8(bytes.mid(3));
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    bool wasQuoted = false;
    for (qsizetype i = 0; *ok && i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            // A quote opens a field only at its start.
            *ok = field.isEmpty() && !wasQuoted;
            quoted = wasQuoted = true;
        } else if (c == u';') {
            record << field;
            field.clear();
            wasQuoted = false;
        } else if (c == u'\r') {
            *ok = i + 1 < text.size() && text[i + 1] == u'\n';
            record << field;
            records << record;
            record.clear();
            field.clear();
            wasQuoted = false;
            ++i;
        } else {
            *ok = c != u'\n' && !wasQuoted;
            field += c;
        }
    }
    // The last record ends with its CRLF too.
    if (quoted || !field.isEmpty() || !record.isEmpty()) *ok = false;
    return records;
}

inline QList<QStringList> ReadCsvFile(const QString& path, bool* ok) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *ok = false;
        return {};
    }
    return ParseCsv(file.readAll(), ok);
}

}  // namespace orvane::test
