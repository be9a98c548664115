// The help file TELMOX20.HLP: one HelpText record of 40 lines, each a length
// byte and 75 characters, after a 16-bit line count. The viewer shows the
// first line-count lines; the help maker (src/frontends/helpmake) writes the
// record from a plain text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/byte_source.h"

constexpr const char* HelpFileName = "TELMOX20.HLP";
constexpr size_t HelpLineCapacity = 40;
constexpr size_t HelpLineLength = 75;
constexpr size_t HelpRecordSize = 3042;
// Lines of the 8x8 font that the help window shows whole.
constexpr size_t HelpLinesShown = 19;

#pragma pack(push, 1)
struct HelpText {
    uint8_t lineCount[2];                              // 16-bit unsigned, little-endian, 0..40
    uint8_t lines[HelpLineCapacity][HelpLineLength + 1];   // length byte, then 75 characters
};
#pragma pack(pop)
static_assert(sizeof(HelpText) == HelpRecordSize, "the help record is 3042 bytes");

// The lines to show from the first n bytes of a help file. A line count
// above 40 counts as 40 and a line length above 75 as 75; a file shorter than
// the record gives the lines it holds whole.
std::vector<std::string> HelpLinesOf(const uint8_t* bytes, size_t n);

// The lines of a help file, read as far as the record goes: at most its
// 3042 bytes are taken, whatever the file's length.
std::vector<std::string> ReadHelpLines(ByteSource& source);

// The record holding these lines, blanks after each length. Lines past 40
// and characters past 75 are left out.
void EncodeHelpText(const std::vector<std::string>& lines, HelpText& out);
