#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace orvane {

// A field written as {Table.Field}.
struct FieldRef {
    QString table;
    QString field;
};

// One condition of a selection formula: {Table.Field} = value.
struct FormulaCondition {
    FieldRef field;
    QVariant value;  // qint64, double or QString
};

// A sort field: "+ {Table.Field}" ascending, "- {Table.Field}" descending.
struct SortField {
    FieldRef field;
    bool ascending = true;
};

// Reads a selection formula of the accepted subset: conditions {Table.Field} = value joined
// by "and", where a value is a whole or decimal number (optionally negative) or a text in
// single or double quotes (a doubled quote stands for one). A blank formula selects every
// row. Anything else is refused with *error saying what was expected and where.
bool ParseSelectionFormula(const QString& text, QList<FormulaCondition>* out, QString* error);

// Reads one sort field ("+ {Patients.nom} "). Refused like a formula.
bool ParseSortField(const QString& text, SortField* out, QString* error);

}  // namespace orvane
