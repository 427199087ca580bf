#pragma once

// The drug list and the prescription editor timed on a large catalogue, each measure beside
// the queries the screen runs for it, alone on a bare connection: opening, every kind of
// filter, a move and a save, as the catalogue benchmarks share them.

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <cstdio>

#include "bench_report.h"
#include "catalogue/drug_store.h"
#include "catalogue/ui/drug_list_screen.h"
#include "common/ui/record_grid.h"
#include "prescriptions/prescription_store.h"
#include "prescriptions/ui/prescription_editor_screen.h"
#include "shell/session.h"

namespace orvane::bench {

constexpr double kScreenLimitMs = 100;
// "Quitter" after a move rewrites Ordre for every drug of the catalogue.
constexpr double kOrderLimitMs = 500;

inline int GridRows(QWidget& screen, const char* grid) {
    auto* view = screen.findChild<RecordGrid*>(QString::fromLatin1(grid));
    return view ? view->RowCount() : -1;
}

// Milliseconds from `work` to the screen painted.
inline double TimedOnScreen(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    QCoreApplication::processEvents();
    return timer.nsecsElapsed() / 1e6;
}

// The numbers of the rows a lazy grid reads first: its first page.
inline QList<int> FirstPage(const QList<int>& nums) { return nums.mid(0, RecordGridModel::kDefaultPageSize); }

// The entry of a drop-down list whose text is `text` (ignoring case), or -1.
inline int EntryNamed(QComboBox* box, const QString& text) {
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i).compare(text, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// One filter of the drug list's filter panel.
struct DrugListFilterCase {
    const char* what;
    QString denomination;
    int category = 0;      // entry of the list, 0 the first (no condition)
    int presentation = 0;  // likewise
    bool alphabetical = true;
};

inline DrugFilter StoreFilter(const DrugListFilterCase& c, const QList<CatalogueEntry>& categories,
                              const QList<CatalogueEntry>& presentations) {
    DrugFilter filter;
    filter.denomination = c.denomination;
    if (c.category > 0) filter.category = categories.at(c.category).num;
    if (c.presentation > 0) filter.presentation = presentations.at(c.presentation).num;
    filter.alphabetical = c.alphabetical;
    return filter;
}

// The drug list: opening, each filter, a save of a new drug and of a modified one, and a
// move followed by "Quitter". `commonForm` is the name of a presentation that many drugs share.
inline bool TimeDrugList(Session& session, Database& bare, const QString& commonForm) {
    bool ok = true;
    int rows = 0;
    const double opening = [&] {
        double slowest = 0;
        for (int run = 0; run < 3; ++run) {
            QElapsedTimer timer;
            timer.start();
            DrugListScreen screen(session);
            screen.show();
            QCoreApplication::processEvents();
            slowest = std::max(slowest, timer.nsecsElapsed() / 1e6);
            rows = GridRows(screen, "Grid1");
        }
        return slowest;
    }();
    const double openingQueries = Slowest(3, [&] {
        DrugStore store(bare);
        store.HighestNum();
        store.Categories();
        store.Presentations();
        store.Lines(FirstPage(store.ManualOrder()));
    });
    ok &= ReportBeside("drug list opened (slowest of 3)", opening, "queries alone", openingQueries,
                       kScreenLimitMs, QStringLiteral("%1 drugs").arg(rows));

    DrugListScreen screen(session);
    screen.show();
    QCoreApplication::processEvents();
    auto* denomination = screen.findChild<QLineEdit*>(QStringLiteral("Text2_0"));
    auto* category = screen.findChild<QComboBox*>(QStringLiteral("Combo2_0"));
    auto* presentation = screen.findChild<QComboBox*>(QStringLiteral("Combo2_1"));
    auto* alphabetical = screen.findChild<QRadioButton*>(QStringLiteral("Option1_0"));
    auto* manual = screen.findChild<QRadioButton*>(QStringLiteral("Option1_1"));
    const QList<CatalogueEntry> categories = DrugStore(bare).Categories();
    const QList<CatalogueEntry> presentations = DrugStore(bare).Presentations();
    const int form = std::max(0, EntryNamed(presentation, commonForm));
    QList<DrugListFilterCase> cases{
        {"drug list filter: every drug by name", QString()},
        {"drug list filter: every drug in the manual order", QString(), 0, 0, false},
        {"drug list filter: names from \"A\"", QStringLiteral("A")},
        {"drug list filter: names from \"PARACETAMOL\"", QStringLiteral("PARACETAMOL")},
        {"drug list filter: one presentation", QString(), 0, form},
    };
    // A catalogue just imported has its drugs in the first category only.
    if (category->count() > 1) {
        cases.append({"drug list filter: one category", QString(), 1});
        cases.append({"drug list filter: a name in one category", QStringLiteral("A"), 1, 0, false});
    }
    for (const DrugListFilterCase& c : cases) {
        screen.Filter();
        denomination->setText(c.denomination);
        category->setCurrentIndex(c.category);
        presentation->setCurrentIndex(c.presentation);
        (c.alphabetical ? alphabetical : manual)->setChecked(true);
        const double ms = TimedOnScreen([&] { screen.ApplyFilter(); });
        const DrugFilter filter = StoreFilter(c, categories, presentations);
        const double queries = Slowest(3, [&] {
            DrugStore store(bare);
            store.Lines(FirstPage(store.Nums(filter)));
        });
        ok &= ReportBeside(c.what, ms, "queries alone", queries, kScreenLimitMs,
                           QStringLiteral("%1 drugs").arg(GridRows(screen, "Grid1")));
        screen.CancelFilter();
    }

    // Back to the whole catalogue, then a new drug saved and the first one modified.
    screen.Filter();
    denomination->clear();
    category->setCurrentIndex(0);
    presentation->setCurrentIndex(0);
    manual->setChecked(true);
    screen.ApplyFilter();
    QCoreApplication::processEvents();
    auto* denom = screen.findChild<QLineEdit*>(QStringLiteral("Text1_0"));
    auto* posologie = screen.findChild<QLineEdit*>(QStringLiteral("Text1_1"));
    const double adding = TimedOnScreen([&] {
        screen.New();
        denom->setText(QStringLiteral("ZZ BENCH 500 mg"));
        posologie->setText(QStringLiteral("1 cp matin et soir"));
        screen.ConfirmEdit();
    });
    Drug added;
    added.denom = QStringLiteral("ZZ BENCH 500 mg");
    added.posologie = QStringLiteral("1 cp matin et soir");
    added.cat = 1;
    added.presnt = 1;
    added.ordre = rows + 1;
    const double addingQueries = Slowest(1, [&] {
        DrugStore store(bare);
        added.num = store.Add(added, store.HighestNum() + 1);
    });
    ok &= ReportBeside("drug list: a new drug saved", adding, "queries alone", addingQueries, kScreenLimitMs,
                       QStringLiteral("%1 drugs").arg(GridRows(screen, "Grid1")));
    const double modifying = TimedOnScreen([&] {
        screen.findChild<RecordGrid*>(QStringLiteral("Grid1"))->SetCurrentRow(0);
        screen.Modify();
        posologie->setText(QStringLiteral("2 cp par jour"));
        screen.ConfirmEdit();
    });
    const double modifyingQueries = Slowest(1, [&] {
        DrugStore store(bare);
        std::optional<Drug> drug = store.Find(added.num);
        drug->posologie = QStringLiteral("2 cp par jour");
        store.Update(*drug);
    });
    ok &= ReportBeside("drug list: a drug modified and saved", modifying, "queries alone", modifyingQueries,
                       kScreenLimitMs, QString());

    // The first drug one place down, then "Quitter": the order of every drug is written.
    const QList<int> before = screen.findChild<RecordGrid*>(QStringLiteral("Grid1"))->RecordNums();
    const double ordering = TimedOnScreen([&] {
        screen.Move(+1);
        screen.Quit();
    });
    const double orderingQueries = Slowest(1, [&] {
        DrugStore store(bare);
        store.WriteOrder(PlaceListed(store.ManualOrder(), before));
    });
    ok &= ReportBeside("drug list: a move, then Quitter writing the order", ordering, "queries alone",
                       orderingQueries, kOrderLimitMs,
                       screen.isVisible() ? QStringLiteral("STILL OPEN") : QString());
    return ok;
}

// The prescription editor as from a consultation: opening with its catalogue grid, template
// list and first template, then the catalogue filter on a denomination and on a category.
inline bool TimePrescriptionEditor(Session& session, Database& bare) {
    bool ok = true;
    session.PatientContext = true;
    session.SharedTexts = {QStringLiteral("DURAND"), QStringLiteral("Marie"), QStringLiteral("40"), 1, 0};
    session.CurrentNum = 1;
    double slowest = 0;
    QString filled;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        PrescriptionEditorScreen editor(session);
        editor.show();
        QCoreApplication::processEvents();
        slowest = std::max(slowest, timer.nsecsElapsed() / 1e6);
        filled = QStringLiteral("%1 drugs, %2 templates")
                     .arg(GridRows(editor, "Grid_Medicaments"))
                     .arg(GridRows(editor, "Grid_Modeles"));
    }
    const double opening = Slowest(5, [&] {
        PrescriptionStore store(bare);
        store.Categories();
        store.CatalogueDrugs(FirstPage(store.CatalogueNums()));
        const QList<TemplateSummary> templates = store.Templates();
        if (!templates.isEmpty()) store.Template(templates.first().num);
    });
    ok &= ReportBeside("prescription editor opened (slowest of 5)", slowest, "queries alone", opening,
                       kScreenLimitMs, filled);

    PrescriptionEditorScreen editor(session);
    editor.show();
    QCoreApplication::processEvents();
    auto* denomination = editor.findChild<QLineEdit*>(QStringLiteral("Text_FiltreDenom"));
    auto* category = editor.findChild<QComboBox*>(QStringLiteral("Combo_FiltreCateg"));
    const QList<DrugCategory> categories = PrescriptionStore(bare).Categories();
    struct Case {
        const char* what;
        QString prefix;
        int category;
    };
    QList<Case> cases{{"editor filter: every drug", QString(), 0},
                      {"editor filter: names from \"A\"", QStringLiteral("A"), 0},
                      {"editor filter: names from \"PARA\"", QStringLiteral("PARA"), 0},
                      {"editor filter: names from \"AMOX\"", QStringLiteral("AMOX"), 0}};
    if (category->count() > 1) cases.append({"editor filter: one category", QString(), 1});
    for (const Case& c : cases) {
        editor.OpenFilter();
        denomination->setText(c.prefix);
        category->setCurrentIndex(c.category);
        const double ms = TimedOnScreen([&] { editor.ApplyFilter(); });
        CatalogueFilter filter;
        filter.denomPrefix = c.prefix;
        if (c.category > 0) filter.category = categories.at(c.category).num;
        const double queries = Slowest(3, [&] {
            PrescriptionStore store(bare);
            store.CatalogueDrugs(FirstPage(store.CatalogueNums(filter)));
        });
        ok &= ReportBeside(c.what, ms, "queries alone", queries, kScreenLimitMs,
                           QStringLiteral("%1 drugs").arg(GridRows(editor, "Grid_Medicaments")));
    }
    return ok;
}

}  // namespace orvane::bench
