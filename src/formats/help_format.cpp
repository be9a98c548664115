// The help record's layout, read back with its counts checked and written
// by the help maker.
#include "formats/help_format.h"

#include <algorithm>
#include <cstring>

#include "formats/little_endian.h"

namespace {

// Turns the fixed help record into a list of lines and back. Reading passes the number of bytes
// really received along with the record, so HelpLinesOf never looks at the part that was not
// filled. Both directions limit the line count and the line lengths to the record's capacity.
constexpr size_t CountSize = sizeof(HelpText::lineCount);
constexpr size_t SlotSize = HelpLineLength + 1;
constexpr uint8_t Blank = 32;

}  // namespace

std::vector<std::string> HelpLinesOf(const uint8_t* bytes, size_t n) {
    std::vector<std::string> lines;
    if (n < CountSize) return lines;
    const size_t count = std::min<size_t>(GetWord(bytes), HelpLineCapacity);
    for (size_t i = 0; i < count; ++i) {
        const size_t at = CountSize + i * SlotSize;
        if (at >= n) break;
        const size_t length = std::min<size_t>(bytes[at], HelpLineLength);
        if (at + 1 + length > n) break;   // the file ends inside this line
        lines.emplace_back(reinterpret_cast<const char*>(bytes + at + 1), length);
    }
    return lines;
}

std::vector<std::string> ReadHelpLines(ByteSource& source) {
    HelpText record;
    int status = 0;
    const size_t got = source.read(reinterpret_cast<uint8_t*>(&record), HelpRecordSize, status);
    return HelpLinesOf(reinterpret_cast<const uint8_t*>(&record), got);
}

void EncodeHelpText(const std::vector<std::string>& lines, HelpText& out) {
    std::memset(&out, Blank, sizeof out);
    const size_t count = std::min(lines.size(), HelpLineCapacity);
    PutWord(out.lineCount, static_cast<uint16_t>(count));
    for (size_t i = 0; i < count; ++i) {
        const size_t length = std::min(lines[i].size(), HelpLineLength);
        out.lines[i][0] = static_cast<uint8_t>(length);
        std::memcpy(&out.lines[i][1], lines[i].data(), length);
    }
    // The blank fill put 32 into every length byte, so without this the unused slots would claim
    // 32 characters each.
    for (size_t i = count; i < HelpLineCapacity; ++i) out.lines[i][0] = 0;
}
