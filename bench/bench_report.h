#pragma once

// The report lines every benchmark prints, and the timing of a piece of work.

#include <QElapsedTimer>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace orvane::bench {

// One line of the report; true when the measure is under its limit.
inline bool Report(const char* what, double ms, double limit, const QString& detail) {
    const bool ok = ms < limit;
    std::printf("%-58s %8.1f ms  (limit %.0f ms) %s  %s\n", what, ms, limit, ok ? "ok" : "TOO SLOW",
                qPrintable(detail));
    return ok;
}

// Milliseconds that `work` takes, the slowest of `runs` (the first one reads a cold file).
inline double Slowest(int runs, const std::function<void()>& work) {
    double slowest = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        slowest = std::max(slowest, timer.nsecsElapsed() / 1e6);
    }
    return slowest;
}

// One line of the report for a measure beside its reference (for a screen, its queries
// alone on a bare connection) and the ratio of the two; true when the measure is under its
// limit.
inline bool ReportBeside(const char* what, double ms, const char* reference, double referenceMs, double limit,
                         const QString& detail) {
    const bool ok = ms < limit;
    std::printf("%-50s %8.1f ms  %s %7.1f ms  x%-6.1f (limit %.0f ms) %s  %s\n", what, ms, reference,
                referenceMs, referenceMs > 0 ? ms / referenceMs : 0.0, limit, ok ? "ok" : "TOO SLOW",
                qPrintable(detail));
    return ok;
}

}  // namespace orvane::bench
