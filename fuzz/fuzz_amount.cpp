// Fuzz target for the amounts typed in the bank boxes and the rates of the balances summary.
// The input, read as UTF-8, is a text as a box could hold it.
//
// An amount accepted is a whole number of cents within what a box takes, shown through every
// digit pattern and read back to the same cents; a rate accepted converts any amount without
// leaving the range of the cents.

#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "bank/money.h"
#include "common/amount_format.h"

namespace {

using namespace orvane;

[[noreturn]] void Broken(const char* what, const QString& input, const QString& detail = QString()) {
    std::fprintf(stderr, "amount invariant broken: %s\ninput: [%s]\n%s\n", what, qPrintable(input),
                 qPrintable(detail));
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 64) return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (const std::optional<Cents> cents = ParseTypedCents(text)) {
        if (*cents < 0 || *cents > kMaxCents) Broken("cents out of range", text, QString::number(*cents));
        for (const QString& pattern : {kBankAmount, kBankAmountWide, kBankAmountOrZero}) {
            for (const Cents value : {*cents, -*cents}) {
                const QString shown = FormatCents(value, pattern);
                if (CentsFromShown(shown) != std::optional<Cents>(value))
                    Broken("shown amount reads back otherwise", text, shown);
            }
        }
        if (CentsFromStored(StoredFromCents(*cents)) != *cents)
            Broken("stored amount reads back otherwise", text);
        if (ParseTypedCents(FormatCents(*cents, kBankAmountOrZero)) != cents)
            Broken("shown amount typed again reads otherwise", text);
    }
    (void)CentsFromShown(text);
    if (const std::optional<qint64> rate = ParseRateMillionths(text)) {
        if (*rate < 0) Broken("negative rate", text);
        (void)ConvertCents(kMaxCents, *rate);
        (void)ConvertCents(-kMaxCents, *rate);
    }
    return 0;
}
