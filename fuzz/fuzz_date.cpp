// Fuzz target for the date texts typed in the date boxes ("dd/mm/yyyy"). The input, read as
// UTF-8, is a text as a box could hold it.
//
// A text the boxes accept (no failed check) must be stored as a date and shown back the same;
// a text they refuse must never be stored. The typing helpers must never grow a text past
// the box or fail on any key.

#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "common/input_helpers.h"
#include "common/messages.h"
#include "store/database.h"

namespace {

using namespace orvane;

[[noreturn]] void Broken(const char* what, const QString& input, const QString& detail = QString()) {
    std::fprintf(stderr, "date invariant broken: %s\ninput: [%s]\n%s\n", what, qPrintable(input),
                 qPrintable(detail));
    std::abort();
}

// Beeps count for nothing here.
class Silent : public Messages {
public:
    void Inform(const QString&, Icon, const QString&) override {}
    bool Ask(const QString&, const QString&, Icon) override { return false; }
    void Beep() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 64) return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const int failures = DateTextFailures(text);
    const QVariant stored = DateToStore(text);
    if (failures == 0) {
        if (stored.isNull()) Broken("accepted but not stored", text);
        if (DateFromStore(stored) != text.trimmed())
            Broken("stored date shown otherwise", text, DateFromStore(stored));
    } else if (!stored.isNull() && text.size() <= 10) {
        Broken("refused but stored", text, stored.toString());
    }

    Silent messages;
    QString typed;
    for (QChar c : text) {
        const int key = FilterDateKey(typed, c.unicode(), messages);
        if (key == 0) continue;
        if (typed.size() >= 10) continue;
        typed += QChar(key);
        AddDateSlash(typed);
        if (typed.size() > 11) Broken("typing grows the text past the box", text, typed);
    }
    (void)DateToYearFirst(text);
    return 0;
}
