// The help record: empty, full, short and over-long values read back, the
// record a text gives, and a reader that takes no more than the record.
#include "formats/help_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;

// Copies out the bytes of the struct itself, so the tests can index and damage them as a file
// would hold them. The size must be that of the layout: 2 bytes of count and 40 slots of 76 make
// 3042.
Bytes Encoded(const Lines& lines) {
    HelpText h;
    EncodeHelpText(lines, h);
    const auto* p = reinterpret_cast<const uint8_t*>(&h);
    return Bytes(p, p + sizeof h);
}

// Line i's slot in the record.
constexpr size_t Slot(size_t i) { return 2 + 76 * i; }

TEST(HelpRecordTest, LinesOfARecord) {
    const Lines two = {"First line", ""};
    Bytes full = Encoded(Lines(40, std::string(75, 'w')));
    Bytes count41 = full;
    // The low byte of the count was 40 and the high byte stays 0, so the word now reads 41.
    count41[0] = 41;
    Bytes count65535 = full;
    count65535[0] = count65535[1] = 0xFF;
    Bytes longLine = Encoded({"abc"});
    longLine[Slot(0)] = 200;   // the slot's 75 characters are shown, no more
    Bytes cutInLine2 = Encoded({"one", "two", "three"});
    cutInLine2.resize(Slot(1) + 3);          // line 2's length byte and two of its three characters
    Bytes endsAfterLine2 = Encoded({"one", "two", "three"});
    // Slot 2 runs on to byte 153, but the file stops at 82 bytes. A line counts as whole once its
    // length byte and its characters are there; the blanks behind them may be absent.
    endsAfterLine2.resize(Slot(1) + 4);      // line 2 whole, nothing of line 3

    struct Case {
        Bytes bytes;
        size_t lines;
        const char* what;
    };
    const Case cases[] = {
        {{}, 0, "an empty file"},
        {{5}, 0, "half a line count"},
        {Encoded({}), 0, "line count 0"},
        {Encoded(two), 2, "two lines, the second empty"},
        {full, 40, "all 40 lines"},
        {count41, 40, "a count of 41 counts as 40"},
        {count65535, 40, "a count of 65535 counts as 40"},
        {longLine, 1, "a length of 200"},
        {cutInLine2, 1, "the file ends inside line 2"},
        {endsAfterLine2, 2, "the file ends after line 2"},
    };
    for (const Case& c : cases) {
        // For the empty case the size is 0 and data() may be null.
        const Lines got = HelpLinesOf(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(got.size(), c.lines) << c.what;
    }
    EXPECT_EQ(HelpLinesOf(Encoded(two).data(), HelpRecordSize), two);
    // A length of 200 is taken as 75, so the 3 letters are followed by the 72 blanks the encoder
    // left in the slot.
    EXPECT_EQ(HelpLinesOf(longLine.data(), longLine.size())[0], "abc" + std::string(72, ' '));
}

TEST(HelpRecordTest, EncodingKeepsToTheRecord) {
    const Bytes b = Encoded({"Hi", std::string(80, 'x')});
    ASSERT_EQ(b.size(), 3042u);
    EXPECT_EQ(b[0], 2);
    EXPECT_EQ(b[1], 0);
    EXPECT_EQ(b[Slot(0)], 2);
    EXPECT_EQ(b[Slot(0) + 1], 'H');
    EXPECT_EQ(b[Slot(0) + 3], ' ') << "blanks after the length";
    EXPECT_EQ(b[Slot(1)], 75) << "a line is cut at 75 characters";
    EXPECT_EQ(b[Slot(2)], 0) << "unused lines are empty";
    EXPECT_EQ(Encoded(Lines(45, "z"))[0], 40) << "no more than 40 lines";
}

TEST(HelpRecordTest, ReaderTakesOnlyTheRecord) {
    Bytes file = Encoded({"one", "two"});
    file.resize(HelpRecordSize + 500, 'x');
    ByteSource source = MemorySource(file.data(), file.size());
    EXPECT_EQ(ReadHelpLines(source), (Lines{"one", "two"}));
    // The buffer has room for 100 bytes more than should remain, so a reader that stopped short of
    // the record's end would show up as a count above 500.
    uint8_t rest[600];
    int status = 0;
    EXPECT_EQ(source.read(rest, sizeof rest, status), 500u) << "the bytes after the record are left unread";
}

}  // namespace
