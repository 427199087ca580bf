#pragma once

// The French public drug database's specialities file (CIS_bdpm.txt, 15,756 drugs) that the
// catalogue benchmarks read, and the bare bulk insert they compare the catalogue's writes
// with: one transaction, one prepared INSERT, nothing of the program around it.

#include <QFile>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <cstdio>

#include "store/database.h"

namespace orvane::bench {

// A drug as the bare insert writes it into Medicaments.
struct BareDrug {
    QString denom;
    QString comment;
    int presentation = 1;
};

// The file's path, given by the build; an empty text (reason printed) when it is absent.
inline QString RealDrugListPath() {
    const QString path = QStringLiteral(ORVANE_BDPM_FILE);
    if (!QFile::exists(path)) {
        std::fprintf(stderr,
                     "The drug list %s is absent: the catalogue benchmarks need the public drug "
                     "database's specialities file there (shared/data/bdpm/CIS_bdpm.txt beside the "
                     "repository).\n",
                     qPrintable(path));
        return {};
    }
    return path;
}

inline QByteArray ReadWholeFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A name cut to `limit` characters at the last blank before the limit (at the limit when a
// single word is longer).
inline QString CutAtWord(const QString& text, int limit = 40) {
    const QString trimmed = text.trimmed();
    if (trimmed.size() <= limit) return trimmed;
    const qsizetype blank = trimmed.lastIndexOf(u' ', limit);
    return trimmed.left(blank > 0 ? blank : limit).trimmed();
}

// Every line of the specialities file as a drug: the name before the form (the text before the
// last ", "), cut to 40 characters, the whole name as the comment, and the form as a
// presentation, numbered from `firstPresentation` in the order first met (`forms` receives the
// names in that order). Reading only: it stands for what an import would write, for the
// screens' benchmarks.
inline QList<BareDrug> RealDrugs(const QByteArray& bytes, int firstPresentation, QStringList* forms) {
    QList<BareDrug> drugs;
    QHash<QString, int> presentations;
    const QString text = QString::fromUtf8(bytes);
    for (const QStringView line : QStringView(text).split(u'\n', Qt::SkipEmptyParts)) {
        const QList<QStringView> fields = line.trimmed().split(u'\t');
        if (fields.size() < 3) continue;
        const QString name = fields.at(1).trimmed().toString();
        const qsizetype comma = name.lastIndexOf(QStringLiteral(", "));
        const QString form = CutAtWord(fields.at(2).toString());
        auto found = presentations.constFind(form);
        if (found == presentations.cend()) {
            found = presentations.insert(form, firstPresentation + static_cast<int>(presentations.size()));
            if (forms) forms->append(form);
        }
        drugs.append({CutAtWord(comma > 0 ? name.left(comma) : name), name, *found});
    }
    return drugs;
}

// Writes presentations (numbered from `firstPresentation`, placed after `firstOrdre`) and
// drugs (numbered and placed after the highest Num and Ordre, category 1) in one transaction
// with one prepared INSERT each. False (reason printed) on a failure.
inline bool BareInsert(Database& db, const QStringList& forms, int firstPresentation,
                       const QList<BareDrug>& drugs) {
    Transaction transaction(db);
    const int firstNum =
        db.Scalar(QStringLiteral("SELECT COALESCE(MAX(Num), 0) + 1 FROM Medicaments")).toInt();
    const int firstOrdre =
        db.Scalar(QStringLiteral("SELECT COALESCE(MAX(Ordre), 0) + 1 FROM Medicaments")).toInt();
    const int firstPlace =
        db.Scalar(QStringLiteral("SELECT COALESCE(MAX(Ordre), 0) + 1 FROM Presentation")).toInt();
    QSqlQuery presentation(db.Sql());
    QSqlQuery drug(db.Sql());
    if (!presentation.prepare(
            QStringLiteral("INSERT INTO Presentation (Num, denom, Ordre) VALUES (?, ?, ?)")) ||
        !drug.prepare(QStringLiteral("INSERT INTO Medicaments (Num, denom, posologie, cat, Presnt, Comment, "
                                     "Ordre) VALUES (?, ?, '', 1, ?, ?, ?)"))) {
        std::fprintf(stderr, "bare insert: %s\n", qPrintable(db.Sql().lastError().text()));
        return false;
    }
    for (int i = 0; i < forms.size(); ++i) {
        presentation.bindValue(0, firstPresentation + i);
        presentation.bindValue(1, forms.at(i));
        presentation.bindValue(2, firstPlace + i);
        if (!presentation.exec()) {
            std::fprintf(stderr, "bare insert: %s\n", qPrintable(presentation.lastError().text()));
            return false;
        }
    }
    for (int i = 0; i < drugs.size(); ++i) {
        const BareDrug& d = drugs.at(i);
        drug.bindValue(0, firstNum + i);
        drug.bindValue(1, d.denom);
        drug.bindValue(2, d.presentation);
        drug.bindValue(3, d.comment);
        drug.bindValue(4, firstOrdre + i);
        if (!drug.exec()) {
            std::fprintf(stderr, "bare insert: %s\n", qPrintable(drug.lastError().text()));
            return false;
        }
    }
    transaction.Commit();
    return true;
}

}  // namespace orvane::bench
