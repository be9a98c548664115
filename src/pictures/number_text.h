// Numbers as the vector files write them, without printf: whole numbers,
// fixed-point decimals and fixed-width digits, in the C locale whatever the
// host's, appended to the text being written. A sheet's file is some hundred
// thousand numbers; these cost a few instructions each.
#pragma once

#include <cstdint>
#include <string>

// v in decimal: "-12".
void AppendWhole(std::string& out, long v);

// v rounded to at most `decimals` (0..9) digits after the point, trailing
// zeros and a bare point left out, no exponent and no "-0": 2.4 is "2.4",
// 0.333333 with 5 decimals "0.33333", 12.0 "12". Magnitudes beyond 1e12 are
// held to it (no picture's coordinate comes near).
void AppendFixed(std::string& out, double v, int decimals);

// v's low `digits` decimal digits, zero-padded: ("%010lu") for a PDF's
// cross-reference table.
void AppendPadded(std::string& out, uint64_t v, int digits);

// v's low `digits` hexadecimal digits, upper case, zero-padded ("%04X").
void AppendHex(std::string& out, uint32_t v, int digits);
