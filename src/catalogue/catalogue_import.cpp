/*
 * Reads a drug list file, plans its import into the Medicaments and Presentation tables, and
 * applies that plan. ReadDrugList turns raw bytes into lines of fields: it chooses between UTF-8
 * and Latin-1 with Windows characters, picks tab or semicolon as the separator, and keeps only
 * lines with the most common field count. RecognisedColumns accepts only a fixed 12-field layout.
 * PlanImport compares each marketed line with the catalogue read from the database and sorts it
 * into added, updated, unchanged or skipped, listing the presentations to create. ApplyImport
 * reads the catalogue again inside one transaction, then inserts presentations, inserts drugs in
 * French order and updates the rest; on a cancel or a store error nothing is committed and the
 * counts are reset. Names are compared throughout after FoldFrench.
 */
#include "catalogue/catalogue_import.h"

#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

#include "store/french_collation.h"
#include "store/store_error.h"

namespace orvane {
namespace {

// ---- Reading --------------------------------------------------------------------------

enum class Utf8Kind { Ascii, Valid, Invalid };

// Whether a line's bytes are plain ASCII, valid UTF-8 with other characters, or not UTF-8
// (overlong forms, surrogates and truncated sequences count as invalid).
Utf8Kind ClassifyUtf8(const char* data, qsizetype size) {
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    bool wide = false;
    qsizetype i = 0;
    // Checks that the byte at `at` lies in [low, high] and inside the line, so a sequence cut
    // short at the end of the line fails.
    auto continuation = [&](qsizetype at, unsigned char low = 0x80, unsigned char high = 0xBF) {
        return at < size && p[at] >= low && p[at] <= high;
    };
    while (i < size) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        wide = true;
        // C0 and C1 are excluded because they could only start overlong two-byte forms. Bytes 80
        // to BF, and F5 or above, are not valid lead bytes and fall to the final branch.
        if (c >= 0xC2 && c <= 0xDF) {
            if (!continuation(i + 1)) return Utf8Kind::Invalid;
            i += 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            // After E0 the next byte must be at least A0, which rules out overlong forms. After ED
            // it must be at most 9F, which rules out the surrogate range.
            const unsigned char low = c == 0xE0 ? 0xA0 : 0x80;
            const unsigned char high = c == 0xED ? 0x9F : 0xBF;
            if (!continuation(i + 1, low, high) || !continuation(i + 2)) return Utf8Kind::Invalid;
            i += 3;
        } else if (c >= 0xF0 && c <= 0xF4) {
            // After F0 the next byte must be at least 90, which rules out overlong forms. After F4
            // it must be at most 8F, which rules out code points beyond U+10FFFF.
            const unsigned char low = c == 0xF0 ? 0x90 : 0x80;
            const unsigned char high = c == 0xF4 ? 0x8F : 0xBF;
            if (!continuation(i + 1, low, high) || !continuation(i + 2) || !continuation(i + 3))
                return Utf8Kind::Invalid;
            i += 4;
        } else {
            return Utf8Kind::Invalid;
        }
    }
    // For example, "ABC" gives Ascii, and "é" encoded as C3 A9 gives Valid.
    return wide ? Utf8Kind::Valid : Utf8Kind::Ascii;
}

// Windows' code page puts printable characters (’, œ, €, …) where Latin-1 has control codes,
// and files called Latin-1 mostly come from Windows. UTF-8 exports carry them too, converted as
// if they were Latin-1: the public database writes code 0x92 for the apostrophe of
// "CARMIN D’INDIGO". The five codes Windows leaves undefined stay control codes, and a line
// holding one is refused.
const char16_t kWindows1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                   0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Only code units 80 to 9F go through the table; every other unit is returned unchanged.
QChar FromWindows(char16_t c) { return c >= 0x80 && c < 0xA0 ? QChar(kWindows1252[c - 0x80]) : QChar(c); }

QString DecodeLatin1(const QByteArray& bytes) {
    // Each byte becomes exactly one UTF-16 unit, so the string is sized once and filled in place.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) out[i] = FromWindows(static_cast<unsigned char>(bytes[i]));
    return text;
}

QString DecodeUtf8(const QByteArray& bytes) {
    QString text = QString::fromUtf8(bytes);
    // The same mapping is applied after UTF-8 decoding, so C1 codes found in a UTF-8 file become
    // Windows characters.
    for (QChar& c : text) c = FromWindows(c.unicode());
    return text;
}

// Control codes other than the tab: what a damaged or binary line holds.
bool HasControlCharacter(const QString& text) {
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // DEL and 80 to 9F count as control codes. After FromWindows, only the codes the table
        // leaves unmapped can still fall in 80 to 9F.
        if ((u < 0x20 && u != u'\t') || (u >= 0x7F && u < 0xA0)) return true;
    }
    return false;
}

// Fields of a line. With ";" (a spreadsheet's export) a field may be quoted, with "" for a
// quote inside it, so that a ";" in a name does not split it.
QStringList SplitFields(const QString& line, QChar separator) {
    // Tab-separated lines are split without any quote handling.
    if (separator == u'\t') return line.split(u'\t');
    QStringList fields;
    QString field;
    bool quoted = false;
    // A quote opens a quoted part only as a field's first character. `"A;B";C` gives `A;B` and
    // `C`, and `x"y;z` gives `x"y` and `z`. Text after a closing quote is appended, so `"a"b`
    // gives `ab`.
    bool atStart = true;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < line.size() && line.at(i + 1) == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == separator) {
            fields << field;
            field.clear();
            atStart = true;
            continue;
        } else if (c == u'"' && atStart) {
            quoted = true;
        } else {
            field += c;
        }
        atStart = false;
    }
    // The last field is always appended. An empty line gives one empty field, and a trailing
    // separator gives a trailing empty field.
    fields << field;
    return fields;
}

// ---- Names ----------------------------------------------------------------------------

// A name as the doctor would type it: blanks collapsed, typographic apostrophes plain.
QString CleanName(const QString& text) {
    QString name = text.simplified();
    // Only the two typographic single quotation marks are replaced.
    name.replace(QChar(0x2019), u'\'').replace(QChar(0x2018), u'\'');
    return name;
}

// Blanks collapsed, then at most `limit` characters cut after the last whole word that fits
// (a single longer word is cut at the limit), without a dangling comma or dash.
QString Shorten(const QString& text, int limit) {
    QString t = text.simplified();
    if (t.size() <= limit) return t;
    if (limit <= 0) return {};
    // The search covers limit+1 characters, so a word ending exactly at the limit is kept. For
    // "ALPHA BETA GAMMA", a limit of 10 gives "ALPHA BETA" and a limit of 8 gives "ALPHA".
    qsizetype cut = t.left(limit + 1).lastIndexOf(u' ');
    if (cut <= 0) {
        cut = limit;
        // Steps back one unit so that a surrogate pair is not split.
        if (t.at(cut - 1).isHighSurrogate()) --cut;
    }
    t.truncate(cut);
    while (!t.isEmpty() && QStringLiteral(" ,;:-/(").contains(t.back())) t.chop(1);
    return t;
}

// A presentation's name as the presentation screen types it: first letter a capital.
QString PresentationName(const QString& form) {
    QString name = Shorten(form, 40);
    // Only the first character is upper-cased; the rest keep the file's case.
    if (!name.isEmpty()) name[0] = name.at(0).toUpper();
    return name;
}

// True when the denomination and the presentation do not give back the whole name: the
// name is then kept in the comment.
bool NeedsComment(const ImportedDrug& drug) {
    // "ALPHA 500 mg, comprimé", with denomination "ALPHA 500 mg" and form "Comprimé", matches
    // without regard to case, so it needs no comment.
    if (drug.fullName == drug.denom) return false;
    if (drug.form.isEmpty()) return true;
    return drug.fullName.compare(drug.denom + QStringLiteral(", ") + drug.form, Qt::CaseInsensitive) != 0;
}

// Stored for a drug with no comment. CommentIsEmpty treats null, blank and this marker alike.
const QString kEmptyComment = QStringLiteral("*");

bool CommentIsEmpty(const QVariant& stored) {
    if (stored.isNull()) return true;
    const QString text = stored.toString().trimmed();
    return text.isEmpty() || text == kEmptyComment;
}

QString CommentOf(const ImportedDrug& drug) { return NeedsComment(drug) ? drug.fullName : kEmptyComment; }

// ---- The catalogue as it stands -------------------------------------------------------

[[noreturn]] void Fail(const QSqlQuery& query) {
    // Uses the driver's native code when it is numeric and -1 otherwise. It prefers the database's
    // own text to the generic error text.
    const QSqlError error = query.lastError();
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    throw StoreError(ok ? code : -1, error.databaseText().isEmpty() ? error.text() : error.databaseText());
}

// One statement prepared once and run for every row of the import.
class Statement {
public:
    // Prepared once; a failed prepare throws StoreError through Fail.
    Statement(Database& db, const QString& sql) : query_(db.Sql()) {
        if (!query_.prepare(sql)) Fail(query_);
    }
    void Run(const QVariantList& values) {
        // Values are bound by position, and each run replaces the previous run's bindings.
        for (int i = 0; i < values.size(); ++i) query_.bindValue(i, values.at(i));
        if (!query_.exec()) Fail(query_);
    }

private:
    QSqlQuery query_;
};

struct StoredDrug {
    int num = 0;
    int presnt = 0;
    QVariant comment;
};

// A snapshot of the tables. New rows are numbered and ordered past the highest values found.
struct Catalogue {
    // Folded denomination -> the drug of lowest number with it.
    QHash<QString, StoredDrug> drugs;
    // Folded presentation name -> its number (the first in the list's order); and back.
    QHash<QString, int> presentations;
    QHash<int, QString> presentationKeys;
    int firstPresentation = 0;
    int highestDrug = 0;
    int lastDrugOrdre = 0;
    int highestPresentation = 0;
    int lastPresentationOrdre = 0;
};

Catalogue ReadCatalogue(Database& db) {
    Catalogue c;
    {
        QSqlQuery q =
            db.Exec(QStringLiteral("SELECT Num, denom, Ordre FROM Presentation ORDER BY Ordre, Num"));
        while (q.next()) {
            const int num = q.value(0).toInt();
            const QString key = FoldFrench(q.value(1).toString().simplified());
            // The first presentation in Ordre, Num order becomes the fallback for forms that are
            // not found.
            if (c.presentations.isEmpty()) c.firstPresentation = num;
            // When folded names collide, the first one keeps the name-to-number entry, but every
            // number still maps back to its key.
            if (!c.presentations.contains(key)) c.presentations.insert(key, num);
            c.presentationKeys.insert(num, key);
            c.highestPresentation = std::max(c.highestPresentation, num);
            c.lastPresentationOrdre = std::max(c.lastPresentationOrdre, q.value(2).toInt());
        }
    }
    QSqlQuery q =
        db.Exec(QStringLiteral("SELECT Num, denom, Presnt, Comment, Ordre FROM Medicaments ORDER BY Num"));
    while (q.next()) {
        const int num = q.value(0).toInt();
        const QString key = FoldFrench(q.value(1).toString().simplified());
        // Rows come in Num order, so the first drug stored for a folded denomination is the one
        // with the lowest number.
        if (!c.drugs.contains(key)) c.drugs.insert(key, StoredDrug{num, q.value(2).toInt(), q.value(3)});
        c.highestDrug = std::max(c.highestDrug, num);
        c.lastDrugOrdre = std::max(c.lastDrugOrdre, q.value(4).toInt());
    }
    return c;
}

// What an import changes on a drug already in the catalogue: the presentation of its form
// (when the line gives one) and, when the name is kept in the comment, an empty comment.
struct Change {
    int presnt = 0;
    QVariant comment;
    bool changed = false;
};

Change ChangeOf(const Catalogue& catalogue, const StoredDrug& stored, const ImportedDrug& drug) {
    // Starts from the stored values, so an update writes back any field that does not change as it
    // was.
    Change change{stored.presnt, stored.comment, false};
    if (!drug.form.isEmpty()) {
        const QString key = FoldFrench(drug.form);
        // Presentations are compared by folded name, not by number. A form with no presentation
        // falls back to firstPresentation.
        if (catalogue.presentationKeys.value(stored.presnt) != key) {
            change.presnt = catalogue.presentations.value(key, catalogue.firstPresentation);
            change.changed = true;
        }
    }
    // The comment is filled only when it is empty, so an existing comment is never overwritten.
    if (NeedsComment(drug) && CommentIsEmpty(stored.comment)) {
        change.comment = drug.fullName;
        change.changed = true;
    }
    return change;
}

}  // namespace

DrugListFile ReadDrugList(const QByteArray& bytes) {
    DrugListFile file;
    QByteArray content = bytes;
    // Drops a leading UTF-8 byte-order mark.
    if (content.startsWith("\xEF\xBB\xBF")) content.remove(0, 3);

    struct RawLine {
        int number;
        QByteArray bytes;
        Utf8Kind kind;
    };
    QList<RawLine> raw;
    int wideLines = 0;
    int invalidLines = 0;
    int number = 0;
    qsizetype start = 0;
    while (start < content.size()) {
        qsizetype end = content.indexOf('\n', start);
        if (end < 0) end = content.size();
        // Blank lines are counted too, so reported line numbers match the file.
        ++number;
        QByteArray line = content.mid(start, end - start);
        start = end + 1;
        if (line.endsWith('\r')) line.chop(1);
        // Blank and whitespace-only lines are dropped without any report.
        if (line.trimmed().isEmpty()) continue;
        const Utf8Kind kind = ClassifyUtf8(line.constData(), line.size());
        if (kind == Utf8Kind::Valid) ++wideLines;
        if (kind == Utf8Kind::Invalid) ++invalidLines;
        raw.append({number, std::move(line), kind});
    }
    // A few damaged lines in a UTF-8 file do not make it Latin-1: they are refused instead.
    file.encoding = invalidLines == 0 || wideLines > invalidLines ? DrugListFile::Encoding::Utf8
                                                                  : DrugListFile::Encoding::Latin1;
    const bool utf8 = file.encoding == DrugListFile::Encoding::Utf8;

    struct TextLine {
        int number;
        QString text;
    };
    QList<TextLine> texts;
    texts.reserve(raw.size());
    for (const RawLine& line : raw) {
        // With 10 non-ASCII valid lines and 2 invalid ones, the file is read as UTF-8 and the 2
        // invalid lines are refused. With no valid non-ASCII line, every line is read byte by byte
        // as Latin-1.
        if (utf8 && line.kind == Utf8Kind::Invalid) {
            file.unreadable.append({line.number, QStringLiteral("texte illisible (caractères non UTF-8)")});
            continue;
        }
        QString text = utf8 ? DecodeUtf8(line.bytes) : DecodeLatin1(line.bytes);
        // Checked after decoding, which catches both the undefined Windows codes and binary bytes.
        if (HasControlCharacter(text)) {
            file.unreadable.append({line.number, QStringLiteral("texte illisible (caractère de contrôle)")});
            continue;
        }
        texts.append({line.number, std::move(text)});
    }

    // The separator from the first lines: tab when most of them hold one.
    constexpr int kSample = 20;
    // Only readable lines are sampled, at most the first 20.
    int sampled = 0;
    int withTab = 0;
    for (const TextLine& line : texts) {
        if (sampled == kSample) break;
        ++sampled;
        if (line.text.contains(u'\t')) ++withTab;
    }
    // If 10 of 20 sampled lines hold a tab, 10*2 >= 20 and the separator is a tab; with 9 it is a
    // semicolon. With no lines, it is a semicolon.
    file.separator = sampled > 0 && withTab * 2 >= sampled ? QChar(u'\t') : QChar(u';');

    QList<DrugListFile::Line> split;
    split.reserve(texts.size());
    QHash<int, int> counts;
    for (const TextLine& line : texts) {
        split.append({line.number, SplitFields(line.text, file.separator)});
        ++counts[static_cast<int>(split.back().fields.size())];
    }
    // The layout is the most common field count; the first seen wins a tie.
    int best = 0;
    for (const DrugListFile::Line& line : split) {
        const int n = static_cast<int>(line.fields.size());
        // The comparison is strict, so an equal count does not replace the earlier winner. With
        // five lines of 11 fields first and five of 12 later, 11 wins.
        if (counts.value(n) > counts.value(best)) best = n;
    }
    file.fieldCount = best;
    file.lines.reserve(split.size());
    for (DrugListFile::Line& line : split) {
        const int n = static_cast<int>(line.fields.size());
        if (n == best) {
            file.lines.append(std::move(line));
        } else {
            // Every line with another field count is refused, giving both its count and the
            // expected one.
            file.unreadable.append(
                {line.number,
                 QStringLiteral("nombre de champs incorrect (%1 au lieu de %2)").arg(n).arg(best)});
        }
    }
    // Refusals were added in two passes, so they are sorted by line number; the stable sort keeps
    // their order within a line.
    std::stable_sort(file.unreadable.begin(), file.unreadable.end(),
                     [](const SkippedLine& a, const SkippedLine& b) { return a.line < b.line; });
    return file;
}

std::optional<DrugListColumns> RecognisedColumns(const DrugListFile& file) {
    constexpr int kFields = 12;
    constexpr int kCode = 0, kDenomination = 1, kForm = 2, kStatus = 6;
    // The layout needs exactly 12 fields, a numeric code in column 0, and one of the two status
    // values in column 6.
    if (file.fieldCount != kFields || file.lines.isEmpty()) return std::nullopt;
    const QString marketed = QStringLiteral("Commercialisée");
    const QString marketedKey = FoldFrench(marketed);
    const QString notMarketedKey = FoldFrench(QStringLiteral("Non commercialisée"));
    // The first lines decide; a damaged line further down is the plan's business.
    const qsizetype sample = std::min<qsizetype>(file.lines.size(), 50);
    for (qsizetype i = 0; i < sample; ++i) {
        const QStringList& fields = file.lines.at(i).fields;
        const QString code = fields.at(kCode).trimmed();
        bool numeric = !code.isEmpty();
        for (QChar c : code) numeric = numeric && c.isDigit();
        const QString status = FoldFrench(fields.at(kStatus).trimmed());
        if (!numeric || (status != marketedKey && status != notMarketedKey)) return std::nullopt;
    }
    // Only the denomination, form and status columns and the marketed text are set. PlanImport
    // folds that text again before comparing.
    DrugListColumns columns;
    columns.denomination = kDenomination;
    columns.form = kForm;
    columns.status = kStatus;
    columns.marketedValue = marketed;
    return columns;
}

QString CatalogueDenomination(const QString& fullName, int limit) {
    QString name = fullName.simplified();
    // Cuts at the last ", ": "ALPHA 500 mg, comprimé pelliculé" gives "ALPHA 500 mg". With no
    // comma, or nothing before it, the whole name is kept, and then Shorten applies.
    const qsizetype comma = name.lastIndexOf(QStringLiteral(", "));
    if (comma > 0) {
        const QString before = name.left(comma).trimmed();
        if (!before.isEmpty()) name = before;
    }
    return Shorten(name, limit);
}

QString CatalogueDenomination(const QString& fullName, const QString& form, int limit) {
    const QString name = fullName.simplified();
    const QString tail = form.simplified();
    if (tail.isEmpty()) return Shorten(name, limit);
    // Looks for ", " plus the form from the end, ignoring case. For "BETA 1 g, poudre, sachet"
    // with form "poudre, sachet", this gives "BETA 1 g", where the last-comma cut alone would give
    // "BETA 1 g, poudre".
    const qsizetype at = name.lastIndexOf(QStringLiteral(", ") + tail, -1, Qt::CaseInsensitive);
    if (at > 0) return Shorten(name.left(at), limit);
    return CatalogueDenomination(name, limit);
}

ImportPlan PlanImport(Database& db, const DrugListFile& file, const DrugListColumns& columns) {
    ImportPlan plan;
    plan.skipped = file.unreadable;
    // With invalid columns, the plan holds only the file's refused lines.
    if (!columns.Valid()) return plan;
    const Catalogue catalogue = ReadCatalogue(db);
    const QString marketedKey = FoldFrench(columns.marketedValue.trimmed());
    // A column out of range gives an empty string instead of failing.
    auto field = [](const QStringList& fields, int column) {
        return column >= 0 && column < fields.size() ? fields.at(column) : QString();
    };

    QHash<QString, int> firstLine;  // folded denomination -> line that brought it
    QSet<QString> newForms;
    for (const DrugListFile::Line& line : file.lines) {
        // A negative status column means every line is treated as marketed.
        if (columns.status >= 0) {
            const QString status = field(line.fields, columns.status).trimmed();
            if (FoldFrench(status) != marketedKey) {
                plan.skipped.append({line.number, QStringLiteral("non commercialisé (%1)").arg(status)});
                continue;
            }
        }
        ImportedDrug drug;
        drug.line = line.number;
        drug.fullName = CleanName(field(line.fields, columns.denomination));
        const QString form = CleanName(field(line.fields, columns.form));
        if (drug.fullName.isEmpty()) {
            plan.skipped.append({line.number, QStringLiteral("dénomination vide")});
            continue;
        }
        drug.denom = CatalogueDenomination(drug.fullName, form);
        drug.form = PresentationName(form);
        const QString key = FoldFrench(drug.denom);
        // Duplicates are found on the folded denomination. The first line wins, and later ones are
        // skipped with a reason that names it.
        const auto seen = firstLine.constFind(key);
        if (seen != firstLine.constEnd()) {
            plan.skipped.append(
                {line.number,
                 QStringLiteral("même dénomination que la ligne %1 (%2)").arg(*seen).arg(drug.denom)});
            continue;
        }
        // Recorded before the unchanged check, so a repeat of an unchanged drug is still reported
        // as a duplicate.
        firstLine.insert(key, line.number);

        const auto stored = catalogue.drugs.constFind(key);
        // A drug already stored with nothing to change only adds to the unchanged count.
        if (stored != catalogue.drugs.constEnd() && !ChangeOf(catalogue, *stored, drug).changed) {
            ++plan.unchanged;
            continue;
        }
        if (!drug.form.isEmpty()) {
            const QString formKey = FoldFrench(drug.form);
            // Each new folded form is listed once, spelled as on the first line that brings it.
            if (!catalogue.presentations.contains(formKey) && !newForms.contains(formKey)) {
                newForms.insert(formKey);
                plan.newPresentations.append(drug.form);
            }
        }
        // The split between added and updated uses the snapshot taken here; ApplyImport decides
        // again.
        if (stored == catalogue.drugs.constEnd())
            plan.added.append(drug);
        else
            plan.updated.append(drug);
    }
    // Sorted in folded French order, with the raw text deciding ties so the order is fixed.
    std::sort(plan.newPresentations.begin(), plan.newPresentations.end(),
              [](const QString& a, const QString& b) {
                  const int folded = FoldFrench(a).compare(FoldFrench(b));
                  return folded != 0 ? folded < 0 : a < b;
              });
    // Refusals from the file and from planning are merged and sorted by line number.
    std::stable_sort(plan.skipped.begin(), plan.skipped.end(),
                     [](const SkippedLine& a, const SkippedLine& b) { return a.line < b.line; });
    return plan;
}

ImportReport ApplyImport(Database& db, const ImportPlan& plan,
                         const std::function<bool(int done, int total)>& progress) {
    ImportReport report;
    report.skipped = plan.skipped;
    report.unchanged = plan.unchanged;
    // Each planned item calls step once, including a presentation that already exists by then.
    const int total =
        static_cast<int>(plan.newPresentations.size() + plan.added.size() + plan.updated.size());
    int done = 0;
    constexpr int kProgressStep = 250;
    // The user's cancel unwinds the transaction, which rolls back.
    struct Cancelled {};
    auto step = [&]() {
        ++done;
        // Progress is reported every 250 items. With 600 items it is called at 250 and 500, and
        // then once at 600 of 600. A false return cancels.
        if (progress && done % kProgressStep == 0 && !progress(done, total)) throw Cancelled{};
    };

    try {
        Transaction transaction(db);
        // Read again inside the write transaction: the numbers taken below stay the highest.
        Catalogue catalogue = ReadCatalogue(db);
        {
            Statement insert(db,
                             QStringLiteral("INSERT INTO Presentation (Num, denom, Ordre) VALUES (?, ?, ?)"));
            for (const QString& name : plan.newPresentations) {
                const QString key = FoldFrench(name);
                // A presentation created since planning is not inserted again.
                if (!catalogue.presentations.contains(key)) {
                    const int num = ++catalogue.highestPresentation;
                    insert.Run({num, name, ++catalogue.lastPresentationOrdre});
                    catalogue.presentations.insert(key, num);
                    catalogue.presentationKeys.insert(num, key);
                    // When the catalogue had no presentation, the first one inserted becomes the
                    // fallback.
                    if (catalogue.firstPresentation == 0) catalogue.firstPresentation = num;
                    ++report.presentationsAdded;
                }
                step();
            }
        }

        // Drugs the catalogue holds now are updated, the others added; the added ones take
        // their numbers and places in the French order of their denominations.
        struct Keyed {
            QString key;
            const ImportedDrug* drug;
        };
        QList<Keyed> additions;
        QList<Keyed> updates;
        // Decides again against the fresh snapshot: a planned addition now in the catalogue is
        // updated, and a planned update that is no longer there is added.
        for (const QList<ImportedDrug>* list : {&plan.added, &plan.updated})
            for (const ImportedDrug& drug : *list) {
                Keyed keyed{FoldFrench(drug.denom), &drug};
                (catalogue.drugs.contains(keyed.key) ? updates : additions).append(keyed);
            }
        // New numbers and Ordre values are handed out in this order: folded key, then raw
        // denomination, then line.
        std::sort(additions.begin(), additions.end(), [](const Keyed& a, const Keyed& b) {
            if (a.key != b.key) return a.key < b.key;
            if (a.drug->denom != b.drug->denom) return a.drug->denom < b.drug->denom;
            return a.drug->line < b.drug->line;
        });

        // A drug with no form, or with a form not found, gets firstPresentation.
        auto presentationOf = [&](const ImportedDrug& drug) {
            return drug.form.isEmpty()
                       ? catalogue.firstPresentation
                       : catalogue.presentations.value(FoldFrench(drug.form), catalogue.firstPresentation);
        };
        {
            Statement insert(db,
                             QStringLiteral("INSERT INTO Medicaments (Num, denom, posologie, cat, Presnt, "
                                            "Comment, Ordre) VALUES (?, ?, '', 1, ?, ?, ?)"));
            for (const Keyed& keyed : additions) {
                const ImportedDrug& drug = *keyed.drug;
                // Num and Ordre each take the highest value plus one. With highest Num 120 and
                // last Ordre 118, the drug gets 121 and 119.
                insert.Run({++catalogue.highestDrug, drug.denom, presentationOf(drug), CommentOf(drug),
                            ++catalogue.lastDrugOrdre});
                ++report.added;
                step();
            }
        }
        {
            Statement update(db,
                             QStringLiteral("UPDATE Medicaments SET Presnt = ?, Comment = ? WHERE Num = ?"));
            for (const Keyed& keyed : updates) {
                // ChangeOf is computed again against the fresh snapshot; if nothing changes now,
                // the drug counts as unchanged.
                const StoredDrug& stored = catalogue.drugs.value(keyed.key);
                const Change change = ChangeOf(catalogue, stored, *keyed.drug);
                if (change.changed) {
                    update.Run({change.presnt, change.comment, stored.num});
                    ++report.updated;
                } else {
                    ++report.unchanged;
                }
                step();
            }
        }
        // A final progress call lets the user cancel before the commit.
        if (progress && !progress(total, total)) throw Cancelled{};
        transaction.Commit();
        report.completed = true;
    } catch (const Cancelled&) {
    } catch (const StoreError& e) {
        report.error = e.Description();
    }
    // Nothing was committed, so the counts are reset. unchanged goes back to the plan's figure
    // because the update loop may have added to it.
    if (!report.completed) {
        report.added = report.updated = report.presentationsAdded = 0;
        report.unchanged = plan.unchanged;
    }
    return report;
}

}  // namespace orvane
