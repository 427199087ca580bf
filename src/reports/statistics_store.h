#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <array>

#include "store/database.h"

namespace orvane {

// The upper bounds of age classes 1 to 4; class 5 has none. A blank box counts as 0.
using AgeBounds = std::array<int, 4>;

inline constexpr int kAgeClasses = 5;
// Per diagnosis: M, F, T for each class, then M, F, T over the five classes.
inline constexpr int kStatColumns = 3 * kAgeClasses + 3;

using StatCounts = std::array<qint64, kStatColumns>;

// The bound read from a bound box: its digits, or 0 when blank.
int BoundFromText(const QString& text);
// True when each bound is greater than the one before it.
bool BoundsIncreasing(const AgeBounds& bounds);
// The lower bound of class k (1..5): 0 for class 1, else the upper bound of class k - 1 plus one.
int ClassLowerBound(const AgeBounds& bounds, int ageClass);
// "0-15 ans" ... "66 ans et plus".
QString ClassHeading(const AgeBounds& bounds, int ageClass);

// One diagnosis row of the statistics table.
struct StatRow {
    int diagnosisNum = 0;
    QString denom;
    StatCounts counts{};  // zero for every class when its consultations have no age or sex
};

struct Statistics {
    qint64 consultations = 0;  // every consultation of the period, whatever its diagnosis
    QList<StatRow> rows;       // diagnoses with at least one consultation, in Diagno order
    StatCounts totals{};       // column totals over the rows
    double fees = 0;           // sum of Honoraires over every consultation of the period
    bool hasFees = false;      // false when no consultation had a fee
};

// One line of the printed table (table Prov).
struct StatPrintLine {
    QString diag;
    std::array<double, kStatColumns> values{};
};

// Counts of consultations (table Ordonnances) by diagnosis, sex and age class.
class StatisticsStore {
public:
    explicit StatisticsStore(Database& db) : db_(db) {}

    // The statistics of the consultations dated `first` to `last`, both included, read in one
    // grouped pass over the period. `bounds` must be increasing. A consultation counts as
    // male when sexe = 0 and female when sexe > 0; without an age or a sex it falls in no
    // class but keeps its diagnosis row and its fee.
    Statistics Compute(const QDate& first, const QDate& last, const AgeBounds& bounds);

    // The working tables of the printed table: Prov holds one line per diagnosis in order,
    // the header row of Textes the title (ch4), the caption (ch5) and the five headings (ch6..ch10).
    void FillPrintTable(const QList<StatPrintLine>& lines, const QString& title, const QString& caption,
                        const QStringList& headings);
    // The header row of Textes for the chart: title (ch4), caption (ch5), chart caption (ch6).
    void FillPrintChart(const QString& title, const QString& caption, const QString& chartCaption);

private:
    void EnsureHeaderRow();

    Database& db_;
};

}  // namespace orvane
