// The vector files' numbers: what each form writes, the rounding and the
// edges a file's reader would trip on (an exponent, "-0", a bare point).
#include "pictures/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(NumberText, FixedPointRoundsAndLeavesOutWhatAReaderNeedsNot) {
    const struct {
        double v;
        int decimals;
        const char* text;
    } cases[] = {
        {0, 5, "0"},          {12.0, 5, "12"},          {2.4, 4, "2.4"},       {-2.4, 4, "-2.4"},
        {1.0 / 3, 5, "0.33333"}, {2.0 / 3, 5, "0.66667"}, {0.000004, 5, "0"},   {-0.000004, 5, "0"},
        {0.00005, 4, "0.0001"}, {99.999996, 5, "100"},   {841.89, 5, "841.89"}, {0.05, 5, "0.05"},
        {1e300, 2, "1000000000000"}, {-1e300, 0, "-1000000000000"},
        {std::numeric_limits<double>::quiet_NaN(), 3, "-1000000000000"},
        {7.25, 0, "7"},       {3.5, 12, "3.5"},
    };
    for (const auto& c : cases) {
        std::string out = "x";
        AppendFixed(out, c.v, c.decimals);
        EXPECT_EQ(std::string("x") + c.text, out) << c.v << " with " << c.decimals << " decimals";
    }
}

TEST(NumberText, WholePaddedAndHexNumbers) {
    std::string out;
    AppendWhole(out, -42);
    out += ' ';
    AppendWhole(out, 0);
    out += ' ';
    AppendPadded(out, 1234, 10);
    out += ' ';
    AppendPadded(out, 98765, 3);   // its low digits
    out += ' ';
    AppendHex(out, 0xFEFF, 4);
    out += ' ';
    AppendHex(out, 0x3A9, 4);
    EXPECT_EQ("-42 0 0000001234 765 FEFF 03A9", out);
}

}  // namespace
