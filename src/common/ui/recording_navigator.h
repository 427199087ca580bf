#pragma once

#include <QList>
#include <QSet>
#include <QStringList>
#include <functional>

#include "common/ui/navigator.h"

namespace orvane {

// Navigator for the tests: records each screen asked for, with a snapshot taken by the
// test's own callback (the session values it cares about), and plays a scripted outcome
// (a function that may change the session, e.g. set DialogResult) instead of opening it.
class RecordingNavigator : public Navigator {
public:
    struct Opening {
        QString screen;
        QStringList snapshot;
    };

    int Open(const QString& screen, QWidget*) override {
        openings.append({screen, snapshot ? snapshot() : QStringList()});
        if (auto it = outcomes.find(screen); it != outcomes.end()) return it.value()();
        return 0;
    }
    bool Has(const QString& screen) const override {
        return available.isEmpty() || available.contains(screen);
    }

    QStringList Screens() const {
        QStringList out;
        for (const Opening& o : openings) out << o.screen;
        return out;
    }

    QList<Opening> openings;
    std::function<QStringList()> snapshot;
    QHash<QString, std::function<int()>> outcomes;
    QSet<QString> available;  // empty: every screen counts as available
};

}  // namespace orvane
