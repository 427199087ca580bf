#include "store/french_compare.h"

namespace orvane {
namespace {

// Base letters of Latin-1 Supplement and Latin Extended-A, indexed from U+00C0.
// Empty entries keep the character; two-letter entries are ligatures.
const char* FoldLatin(char32_t c) {
    static const char* const kLatin1[64] = {
        "A", "A", "A", "A", "A", "A", "AE", "C",     "E", "E", "E", "E", "I", "I", "I",  "I",   // C0
        "D", "N", "O", "O", "O", "O", "O",  nullptr, "O", "U", "U", "U", "U", "Y", "TH", "SS",  // D0
        "A", "A", "A", "A", "A", "A", "AE", "C",     "E", "E", "E", "E", "I", "I", "I",  "I",   // E0
        "D", "N", "O", "O", "O", "O", "O",  nullptr, "O", "U", "U", "U", "U", "Y", "TH", "Y",   // F0
    };
    if (c >= 0xC0 && c <= 0xFF) return kLatin1[c - 0xC0];
    if (c >= 0x100 && c <= 0x17F) {
        // Latin Extended-A: ranges of upper/lower pairs sharing one base letter.
        switch (c) {
            case 0x152:
            case 0x153:
                return "OE";
            case 0x178:
                return "Y";
            default:
                break;
        }
        static const struct {
            char32_t from, to;
            const char* base;
        } kRanges[] = {
            {0x100, 0x105, "A"}, {0x106, 0x10D, "C"}, {0x10E, 0x111, "D"}, {0x112, 0x11B, "E"},
            {0x11C, 0x123, "G"}, {0x124, 0x127, "H"}, {0x128, 0x131, "I"}, {0x134, 0x135, "J"},
            {0x136, 0x138, "K"}, {0x139, 0x142, "L"}, {0x143, 0x14B, "N"}, {0x14C, 0x151, "O"},
            {0x154, 0x159, "R"}, {0x15A, 0x161, "S"}, {0x162, 0x167, "T"}, {0x168, 0x173, "U"},
            {0x174, 0x175, "W"}, {0x176, 0x177, "Y"}, {0x179, 0x17E, "Z"}, {0x17F, 0x17F, "S"},
        };
        for (const auto& r : kRanges)
            if (c >= r.from && c <= r.to) return r.base;
    }
    return nullptr;
}

// Decodes one UTF-8 sequence; invalid bytes are taken as Latin-1 so that nothing is lost.
char32_t NextCodePoint(const unsigned char*& p, const unsigned char* end) {
    unsigned char b = *p++;
    if (b < 0x80) return b;
    int extra = (b >= 0xF0) ? 3 : (b >= 0xE0) ? 2 : (b >= 0xC0) ? 1 : 0;
    if (extra == 0 || end - p < extra) return b;
    char32_t c = b & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        if ((p[i] & 0xC0) != 0x80) return b;
        c = (c << 6) | (p[i] & 0x3F);
    }
    p += extra;
    return c;
}

void AppendFolded(std::u32string& out, char32_t c) {
    if (c >= 'a' && c <= 'z') {
        out.push_back(c - 'a' + 'A');
        return;
    }
    if (c < 0x80) {
        out.push_back(c);
        return;
    }
    if (const char* base = FoldLatin(c)) {
        for (const char* q = base; *q; ++q) out.push_back(static_cast<char32_t>(*q));
        return;
    }
    out.push_back(c);
}

}  // namespace

std::u32string FoldFrenchUtf8(const void* data, int length) {
    std::u32string out;
    out.reserve(static_cast<size_t>(length));
    auto p = static_cast<const unsigned char*>(data);
    const unsigned char* end = p + length;
    while (p < end) AppendFolded(out, NextCodePoint(p, end));
    return out;
}

int CompareFrenchUtf8(int lengthA, const void* a, int lengthB, const void* b) {
    // Fast path: plain ASCII on both sides needs no decoding.
    auto pa = static_cast<const unsigned char*>(a);
    auto pb = static_cast<const unsigned char*>(b);
    int i = 0;
    for (; i < lengthA && i < lengthB; ++i) {
        unsigned char ca = pa[i], cb = pb[i];
        if (ca >= 0x80 || cb >= 0x80) break;
        if (ca >= 'a' && ca <= 'z') ca -= 32;
        if (cb >= 'a' && cb <= 'z') cb -= 32;
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    // A shorter text whose folded form is a prefix of the other sorts first.
    if (i == lengthA || i == lengthB) return (lengthA - i > 0) - (lengthB - i > 0);
    std::u32string fa = FoldFrenchUtf8(pa + i, lengthA - i);
    std::u32string fb = FoldFrenchUtf8(pb + i, lengthB - i);
    int r = fa.compare(fb);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

}  // namespace orvane
