/*
 * Parses the two small languages a print request carries: selection formulas and sort fields. Both
 * use a Reader, a cursor over the text that skips whitespace before most tokens and builds French
 * messages from what was expected, the 1-based position and up to 12 characters found there.
 * ParseSelectionFormula repeats field, '=', value, then needs the end of the text or "and".
 * ParseSortField reads a sign and one field. Text longer than 4000 characters is refused before
 * any reading.
 */
#include "reportengine/selection_formula.h"

#include <cmath>
#include <utility>

namespace orvane {
namespace {

// Formulas come from the program's own screens; anything this long is not one of them.
constexpr qsizetype kMaxFormulaLength = 4000;

// ASCII only, so accented letters cannot start or continue a name.
bool IsIdentStart(QChar c) {
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c == QLatin1Char('_');
}
bool IsIdentChar(QChar c) { return IsIdentStart(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')); }
bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

class Reader {
public:
    Reader(const QString& text, QString what) : text_(text), what_(std::move(what)) {}

    // Skips spaces first, so trailing whitespace counts as the end.
    bool AtEnd() {
        SkipSpaces();
        return pos_ >= text_.size();
    }

    // For "{Patients.nom} == 3", the first '=' is consumed and Value stops at index 16. The
    // message then says position 17, found « = 3 ».
    bool Fail(const QString& expected, QString* error) {
        SkipSpaces();
        const QString found = pos_ >= text_.size() ? QStringLiteral("la fin du texte")
                                                   : QStringLiteral("« %1 »").arg(text_.mid(pos_, 12));
        *error = QStringLiteral("%1 : %2 attendu à la position %3, trouvé %4")
                     .arg(what_, expected)
                     .arg(pos_ + 1)
                     .arg(found);
        return false;
    }

    bool Expect(QChar c) {
        SkipSpaces();
        if (pos_ < text_.size() && text_.at(pos_) == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    // No spaces are skipped here, so "{ Patients.nom}" fails at the table name. A name longer than
    // 64 characters is refused rather than cut, because the check after the loop sees a 65th
    // identifier character.
    bool Identifier(QString* out) {
        if (pos_ >= text_.size() || !IsIdentStart(text_.at(pos_))) return false;
        const qsizetype start = pos_;
        while (pos_ < text_.size() && IsIdentChar(text_.at(pos_)) && pos_ - start < 64) ++pos_;
        if (pos_ < text_.size() && IsIdentChar(text_.at(pos_))) return false;
        *out = text_.mid(start, pos_ - start);
        return true;
    }

    bool Field(FieldRef* out, QString* error) {
        if (!Expect(QLatin1Char('{'))) return Fail(QStringLiteral("« {Table.Champ} »"), error);
        if (!Identifier(&out->table)) return Fail(QStringLiteral("un nom de table"), error);
        if (!Expect(QLatin1Char('.'))) return Fail(QStringLiteral("« . »"), error);
        // Spaces are allowed after the dot, and Expect also allows them before '.' and '}'.
        SkipSpaces();
        if (!Identifier(&out->field)) return Fail(QStringLiteral("un nom de champ"), error);
        if (!Expect(QLatin1Char('}'))) return Fail(QStringLiteral("« } »"), error);
        return true;
    }

    // A quoted text may use either quote character, and a doubled quote inside it stands for one:
    // 'l''eau' gives l'eau. A number is an optional '-' with no space after it, digits, and an
    // optional '.' followed by digits. "1.", ".5" and "12abc" are refused.
    bool Value(QVariant* out, QString* error) {
        SkipSpaces();
        if (pos_ >= text_.size()) return Fail(QStringLiteral("une valeur"), error);
        const QChar c = text_.at(pos_);
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            QString value;
            ++pos_;
            while (true) {
                if (pos_ >= text_.size())
                    return Fail(QStringLiteral("la fin du texte entre guillemets"), error);
                if (text_.at(pos_) == c) {
                    if (pos_ + 1 < text_.size() && text_.at(pos_ + 1) == c) {
                        value += c;
                        pos_ += 2;
                        continue;
                    }
                    ++pos_;
                    break;
                }
                value += text_.at(pos_++);
            }
            *out = value;
            return true;
        }
        const qsizetype start = pos_;
        if (c == QLatin1Char('-')) ++pos_;
        const qsizetype digits = pos_;
        while (pos_ < text_.size() && IsDigit(text_.at(pos_))) ++pos_;
        if (pos_ == digits) {
            pos_ = start;
            return Fail(QStringLiteral("un nombre ou un texte entre guillemets"), error);
        }
        bool decimal = false;
        if (pos_ < text_.size() && text_.at(pos_) == QLatin1Char('.')) {
            decimal = true;
            ++pos_;
            const qsizetype fraction = pos_;
            while (pos_ < text_.size() && IsDigit(text_.at(pos_))) ++pos_;
            if (pos_ == fraction) return Fail(QStringLiteral("des chiffres après le point"), error);
        }
        if (pos_ < text_.size() && IsIdentChar(text_.at(pos_)))
            return Fail(QStringLiteral("un nombre"), error);
        const QString number = text_.mid(start, pos_ - start);
        bool ok = false;
        // Whole numbers become qint64. One beyond that range, such as 9223372036854775808, fails
        // toLongLong and falls through to a double. Decimals are always doubles.
        if (!decimal) {
            const qint64 whole = number.toLongLong(&ok);
            if (ok) {
                *out = whole;
                return true;
            }
        }
        const double value = number.toDouble(&ok);
        if (!ok || !std::isfinite(value)) {
            pos_ = start;
            return Fail(QStringLiteral("un nombre valide"), error);
        }
        *out = value;
        return true;
    }

    // The word "and" (any case) followed by a space or "{".
    bool AndWord() {
        SkipSpaces();
        if (pos_ + 3 > text_.size() ||
            text_.mid(pos_, 3).compare(QLatin1String("and"), Qt::CaseInsensitive) != 0)
            return false;
        // Any identifier character right after the word refuses it, so "andx" is not taken as
        // "and".
        if (pos_ + 3 < text_.size() && IsIdentChar(text_.at(pos_ + 3))) return false;
        pos_ += 3;
        return true;
    }

    void SkipSpaces() {
        while (pos_ < text_.size() && text_.at(pos_).isSpace()) ++pos_;
    }

private:
    // Only a reference is kept, so the Reader must not outlive the text. Both parsers keep it on
    // their own stack.
    const QString& text_;
    QString what_;
    qsizetype pos_ = 0;
};

bool TooLong(const QString& text, QString* error) {
    if (text.size() <= kMaxFormulaLength) return false;
    *error = QStringLiteral("Formule refusée : texte trop long");
    return true;
}

}  // namespace

// *out is cleared first, and on failure it holds the conditions read before the error. Blank text
// returns true with an empty list.
bool ParseSelectionFormula(const QString& text, QList<FormulaCondition>* out, QString* error) {
    out->clear();
    if (TooLong(text, error)) return false;
    Reader reader(
        text, QStringLiteral(
                  "Formule de sélection refusée (forme admise : {Table.Champ} = valeur, reliées par and)"));
    if (reader.AtEnd()) return true;
    while (true) {
        FormulaCondition condition;
        if (!reader.Field(&condition.field, error)) return false;
        if (!reader.Expect(QLatin1Char('='))) return reader.Fail(QStringLiteral("« = »"), error);
        if (!reader.Value(&condition.value, error)) return false;
        out->append(condition);
        if (reader.AtEnd()) return true;
        // For example, "{A.b} = 1 and {A.c} = 'x'" yields two conditions. A trailing "and" makes
        // the next Field call fail.
        if (!reader.AndWord()) return reader.Fail(QStringLiteral("« and » ou la fin de la formule"), error);
    }
}

// Leading and trailing spaces are allowed, as in " - {Patients.nom} ". On failure *out may be
// partly set.
bool ParseSortField(const QString& text, SortField* out, QString* error) {
    if (TooLong(text, error)) return false;
    Reader reader(text,
                  QStringLiteral("Champ de tri refusé (forme admise : + {Table.Champ} ou - {Table.Champ})"));
    if (reader.Expect(QLatin1Char('+'))) {
        out->ascending = true;
    } else if (reader.Expect(QLatin1Char('-'))) {
        out->ascending = false;
    } else {
        return reader.Fail(QStringLiteral("« + » ou « - » suivi de {Table.Champ}"), error);
    }
    if (!reader.Field(&out->field, error)) return false;
    if (!reader.AtEnd()) return reader.Fail(QStringLiteral("la fin du champ de tri"), error);
    return true;
}

}  // namespace orvane
