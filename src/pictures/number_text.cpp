// The vector files' number formatter (see number_text.h).
#include "pictures/number_text.h"

#include <charconv>
#include <cmath>

namespace {

// Appends numbers as text built from integer digits, so the locale cannot change the decimal
// point. AppendFixed rounds to a scaled whole number, then gives its two parts to AppendWhole and
// AppendPadded.
constexpr double Largest = 1e12;
constexpr long PowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

}  // namespace

void AppendWhole(std::string& out, long v) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

void AppendFixed(std::string& out, double v, int decimals) {
    if (decimals < 0) decimals = 0;
    if (decimals > 9) decimals = 9;
    if (!(v > -Largest)) v = -Largest;   // NaN too
    if (v > Largest) v = Largest;
    const long scale = PowersOfTen[decimals];
    // For -2.05 and 3 decimals this is 2050: whole part 2, fraction 50, which trims to 5 in 2
    // digits and gives -2.05.
    const long long scaled = std::llround(std::fabs(v) * static_cast<double>(scale));
    // Tested before the sign is written, so a tiny negative gives 0 and not -0.
    if (scaled == 0) {
        out += '0';
        return;
    }
    if (v < 0) out += '-';
    AppendWhole(out, static_cast<long>(scaled / scale));
    long fraction = static_cast<long>(scaled % scale);
    if (fraction == 0) return;
    int digits = decimals;
    // Ends because the fraction is not zero here.
    while (fraction % 10 == 0) {
        fraction /= 10;
        --digits;
    }
    out += '.';
    AppendPadded(out, static_cast<uint64_t>(fraction), digits);
}

void AppendPadded(std::string& out, uint64_t v, int digits) {
    char buf[20];
    if (digits > 20) digits = 20;
    // Filled from the right: 5 in 2 digits gives 05, and 123 keeps only 23.
    for (int i = digits - 1; i >= 0; --i) {
        buf[i] = static_cast<char>('0' + v % 10);
        v /= 10;
    }
    out.append(buf, static_cast<size_t>(digits));
}

void AppendHex(std::string& out, uint32_t v, int digits) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    // Highest digit first; digits must not exceed 8, the width of v.
    for (int i = digits - 1; i >= 0; --i) out += Hex[(v >> (4 * i)) & 0xF];
}
