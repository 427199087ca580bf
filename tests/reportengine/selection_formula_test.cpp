/*
 * Checks the parser for report selection formulas and for sort fields. acceptsTheSubset flattens
 * the parsed conditions into "table.field=value:kind" strings, so every accepted form is compared
 * in one line. refusesEverythingElse checks that each other form fails with a message holding the
 * expected French text, often with a 1-based position. readsSortFields checks the sign and the
 * single field of a sort text.
 */
#include "reportengine/selection_formula.h"

#include <QTest>

#include "test_registry.h"

using namespace orvane;

class SelectionFormulaTest : public QObject {
    Q_OBJECT

private slots:
    void acceptsTheSubset_data() {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("parsed");  // table.field=value|...
        // A formula of only spaces is accepted and gives no conditions.
        QTest::newRow("blank") << "   "
                               << "";
        QTest::newRow("archived") << "{Patients.Flag_H} = 0"
                                  << "Patients.Flag_H=0:int";
        QTest::newRow("two") << "{Patients.Sexe} = 1 and {Patients.Flag_H} = 0"
                             << "Patients.Sexe=1:int|Patients.Flag_H=0:int";
        // The joining word is matched without regard to case and needs no spaces. -2 parses as an
        // integer and 3.5 as a real.
        QTest::newRow("AND tight") << "{a.b}=-2 AND{c.d}=3.5"
                                   << "a.b=-2:int|c.d=3.5:real";
        // A doubled quote inside a quoted text stands for one quote, in both quote styles.
        QTest::newRow("double quotes") << "{P.nom} = \"O\"\"Brien\""
                                       << "P.nom=O\"Brien:text";
        QTest::newRow("single quotes") << "{P.nom} = 'L''Huillier'"
                                       << "P.nom=L'Huillier:text";
        // SQL inside quotes stays one text value, never part of the condition's syntax.
        QTest::newRow("sql in a text") << "{P.nom} = '1; DROP TABLE P --'"
                                       << "P.nom=1; DROP TABLE P --:text";
    }

    void acceptsTheSubset() {
        QFETCH(QString, formula);
        QFETCH(QString, parsed);
        QList<FormulaCondition> conditions;
        QString error;
        QVERIFY2(ParseSelectionFormula(formula, &conditions, &error), qPrintable(error));
        QStringList got;
        for (const FormulaCondition& c : conditions) {
            // LongLong is shown as int, Double as real, and any other kind as text.
            const QString type = c.value.typeId() == QMetaType::LongLong ? QStringLiteral("int")
                                 : c.value.typeId() == QMetaType::Double ? QStringLiteral("real")
                                                                         : QStringLiteral("text");
            got << QStringLiteral("%1.%2=%3:%4").arg(c.field.table, c.field.field, c.value.toString(), type);
        }
        QCOMPARE(got.join(QLatin1Char('|')), parsed);
    }

    void refusesEverythingElse_data() {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("message");
        // The space after "{a.b} = 1" is the tenth character, so "or" starts at position 11.
        QTest::newRow("or") << "{a.b} = 1 or {a.c} = 2"
                            << "« and » ou la fin de la formule attendu à la position 11";
        // The ">" is the seventh character of "{a.b} > 1", so position 7 is reported.
        QTest::newRow("other operator") << "{a.b} > 1"
                                        << "« = » attendu à la position 7";
        QTest::newRow("function") << "IsNull({a.b})"
                                  << "« {Table.Champ} » attendu à la position 1";
        QTest::newRow("no table") << "{b} = 1"
                                  << "« . » attendu";
        QTest::newRow("raw sql") << "{a.b} = 1; DELETE FROM a"
                                 << "« and » ou la fin";
        QTest::newRow("unquoted text") << "{a.b} = dupont"
                                       << "un nombre ou un texte entre guillemets";
        QTest::newRow("open quote") << "{a.b} = 'x"
                                    << "la fin du texte entre guillemets";
        QTest::newRow("trailing and") << "{a.b} = 1 and"
                                      << "« {Table.Champ} » attendu";
        QTest::newRow("number glued") << "{a.b} = 12abc"
                                      << "un nombre attendu";
        QTest::newRow("quote in name") << "{a.b\"} = 1"
                                       << "« } » attendu";
        // The 5000 leading spaces count toward the length limit, even though the formula after
        // them is valid.
        QTest::newRow("huge") << QString(5000, QLatin1Char(' ')) + "{a.b} = 1"
                              << "trop long";
    }

    void refusesEverythingElse() {
        QFETCH(QString, formula);
        QFETCH(QString, message);
        QList<FormulaCondition> conditions;
        QString error;
        QVERIFY(!ParseSelectionFormula(formula, &conditions, &error));
        QVERIFY2(error.contains(message), qPrintable(error));
    }

    void readsSortFields_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("ascending");
        // A sort text needs a + or - sign and exactly one field. Spaces around it are allowed, and
        // no SQL may follow.
        QTest::newRow("ascending") << "+ {Patients.nom} " << true << "Patients.nom" << true;
        QTest::newRow("descending") << "-{Patients.naiss}" << true << "Patients.naiss" << false;
        QTest::newRow("no sign") << "{Patients.nom}" << false << "" << false;
        QTest::newRow("two fields") << "+ {P.a}, {P.b}" << false << "" << false;
        QTest::newRow("sql") << "+ {P.a} desc" << false << "" << false;
    }

    void readsSortFields() {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        SortField sort;
        QString error;
        QCOMPARE(ParseSortField(text, &sort, &error), ok);
        if (!ok) {
            // Every refusal message starts with the same prefix. Field and direction are checked
            // only for accepted texts.
            QVERIFY(error.startsWith(QStringLiteral("Champ de tri refusé")));
            return;
        }
        QFETCH(QString, field);
        QFETCH(bool, ascending);
        QCOMPARE(sort.field.table + QLatin1Char('.') + sort.field.field, field);
        QCOMPARE(sort.ascending, ascending);
    }
};

ORVANE_TEST(SelectionFormulaTest)
#include "selection_formula_test.moc"
