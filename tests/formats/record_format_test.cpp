// The test point and part record layouts against hand-built bytes, the text
// rules (length byte, capacity, old characters behind a shorter text) and
// whole-file reading and writing.
#include "formats/record_format.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "frontends/headless/input_feed.h"
#include "platform/dosfile.h"
#include "support/temp_drive.h"

namespace fs = std::filesystem;

namespace {

// A record image: every byte fill, then texts placed at offsets.
std::string Image(size_t size, char fill, std::initializer_list<std::pair<size_t, std::string>> texts) {
    std::string b(size, fill);
    for (const auto& [at, text] : texts) {
        // The length goes at the offset itself and the characters behind it: {21, "5.02 V"} puts 6
        // at byte 21 and the text at 22 to 27.
        b[at] = static_cast<char>(text.size());
        // Replaces as many characters as it inserts, so the image keeps its size. This holds only
        // while the text ends inside the image; beyond that the string would grow.
        b.replace(at + 1, text.size(), text);
    }
    return b;
}

const uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

// Eight fields of 21 bytes, a length byte and 20 characters each, fill bytes 0 to 167. The ninth
// has 40 characters and takes 41 bytes, 168 to 208, which puts the reserved word at 209.
TEST(RecordFormat, TestPointRecordDecodesFieldByFieldAndEncodesTheSameBytes) {
    std::string in = Image(TestPointRecordSize, '\0',
                           {{0, "TP1"}, {21, "5.02 V"}, {42, "0"}, {63, "12 mA"}, {84, "4k7"}, {105, "square"},
                            {126, "10 Vpp"}, {147, "1 kHz"}, {168, "after warm-up, 40 characters at most...."}});
    in[209] = '\x34';
    in[210] = '\x12';
    TestPointRecord r;
    DecodeTestPointRecord(Bytes(in), r);
    const char* expected[TestPointFieldCount] = {"TP1",    "5.02 V", "0",     "12 mA",
                                                 "4k7",    "square", "10 Vpp", "1 kHz",
                                                 "after warm-up, 40 characters at most...."};
    for (int k = 0; k < TestPointFieldCount; ++k) EXPECT_EQ(FieldText(r, k), expected[k]) << TestPointFields[k].name;
    EXPECT_EQ(+r.reserved, 0x1234) << "the reserved word is little-endian";

    uint8_t out[TestPointRecordSize];
    EncodeTestPointRecord(r, out);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), sizeof out), in);
}

TEST(RecordFormat, PartRecordHasItsReservedWordFirst) {
    // The fill is neither a blank nor a zero, so an encoder that tidied the bytes behind a text
    // would fail the comparison at the end. The fields start at 2, 23 and 44, each 21 bytes after
    // the one before.
    std::string in = Image(PartRecordSize, 'x', {{2, "R12"}, {23, "CRCW0805-4K7"}, {44, "4.7k"}});
    in[0] = '\x20';
    in[1] = '\x01';
    PartRecord r;
    DecodePartRecord(Bytes(in), r);
    EXPECT_EQ(FieldText(r, 0), "R12");
    EXPECT_EQ(FieldText(r, 1), "CRCW0805-4K7");
    EXPECT_EQ(FieldText(r, 2), "4.7k");
    EXPECT_EQ(+r.reserved, 0x0120);

    uint8_t out[PartRecordSize];
    EncodePartRecord(r, out);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), sizeof out), in) << "the bytes behind each text are kept";
}

TEST(RecordFormat, TextRules) {
    // A fresh entry: spaces behind every text and in the reserved word.
    PartRecord p = BlankPartRecord();
    SetFieldText(p, 0, "C3");
    uint8_t out[PartRecordSize];
    EncodePartRecord(p, out);
    // The literal is split after \x02 because a hex escape takes in every hex digit that follows,
    // and C and 3 are both hex digits. The 8 bytes are two blanks of the reserved word, the
    // length, the two letters and three blanks.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 8), std::string("  \x02" "C3   ", 8));

    // A shorter text leaves the old characters behind its length.
    SetFieldText(p, 0, "CAPACITOR");
    // Only the length and the first two characters change: CA becomes C1 and PACITOR stays,
    // followed by the blank that was the tenth character.
    SetFieldText(p, 0, "C1");
    EncodePartRecord(p, out);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out) + 2, 11), std::string("\x02" "C1PACITOR ", 11));
    EXPECT_EQ(FieldText(p, 0), "C1");

    // Longer than the capacity: cut to it.
    SetFieldText(p, 2, std::string(30, 'v'));
    EXPECT_EQ(FieldText(p, 2), std::string(20, 'v'));

    // A damaged length byte gives the whole capacity, never more.
    std::string bad = Image(TestPointRecordSize, 'n', {});
    bad[168] = '\xFF';
    // 0x15 is 21, one more than the 20 characters this field can hold, while the 255 above is far
    // beyond its field's 40.
    bad[0] = '\x15';
    TestPointRecord t;
    DecodeTestPointRecord(Bytes(bad), t);
    EXPECT_EQ(FieldText(t, 8), std::string(40, 'n'));
    EXPECT_EQ(FieldText(t, 0), std::string(20, 'n'));

    // Indices outside the table touch nothing.
    EXPECT_EQ(FieldText(t, 9), "");
    // The valid indices are 0 to 8, so 9 and -1 are the nearest wrong ones on either side. Field 0
    // is read again to show that the write at -1 didn't reach it.
    SetFieldText(t, -1, "x");
    EXPECT_EQ(FieldText(t, 0), std::string(20, 'n'));
}

// Gives each test a temporary folder as drive C: and a machine started on it. The disk space limit
// is set outside the fixture and would outlast a test that stops at a failed ASSERT, so TearDown
// lifts it.
class RecordFileTest : public ::testing::Test {
protected:
    TempDrive drive{"records"};
    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body, so nothing runs without a
        // folder.
        ASSERT_FALSE(drive.dir.empty());
        StartHeadlessMachine(drive.Setup());
    }
    void TearDown() override {
        SetDiskSpaceLimit(-1);
        IoResult();
    }
};

TEST_F(RecordFileTest, ReadGivesEveryWholeRecordAndWriteGivesTheSameBytes) {
    const std::string a = Image(PartRecordSize, ' ', {{2, "R1"}, {23, "P1"}, {44, "1k"}});
    const std::string b = Image(PartRecordSize, ' ', {{2, "R2"}, {23, "P2"}, {44, "2k"}});
    drive.WriteText("AMP.PRT", a + b + "torn record");
    std::vector<PartRecord> parts;
    EXPECT_EQ(ReadPartsFile("C:\\AMP.PRT", parts), 0);
    ASSERT_EQ(parts.size(), 2u) << "the torn record at the end is left out";
    EXPECT_EQ(FieldText(parts[1], 0), "R2");

    // With this name taken beforehand, rewriting AMP.PRT must neither overwrite the file nor
    // remove it.
    drive.WriteText("AMP.$$$", "mine");
    EXPECT_EQ(WritePartsFile("AMP.PRT", parts), 0);
    // The torn bytes were not read into parts, so writing the book back drops them.
    EXPECT_EQ(drive.ReadText("AMP.PRT"), a + b);
    EXPECT_EQ(drive.ReadText("AMP.$$$"), "mine") << "a user's file of that name is no temporary file";

    std::vector<TestPointRecord> points(3, BlankTestPointRecord());
    // Only the last of three records is named, so finding TP3 at index 2 shows that the order is
    // kept.
    SetFieldText(points[2], 0, "TP3");
    EXPECT_EQ(WriteTestPointFile("AMP.TPD", points), 0);
    EXPECT_EQ(drive.ReadText("AMP.TPD").size(), 3 * TestPointRecordSize);
    std::vector<TestPointRecord> back;
    // The name is given in lower case on purpose: as on DOS, it must find AMP.TPD.
    EXPECT_EQ(ReadTestPointFile("amp.tpd", back), 0);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(FieldText(back[2], 0), "TP3");
}

TEST_F(RecordFileTest, FailedWritesKeepTheOldBook) {
    const std::string old = Image(PartRecordSize, ' ', {{2, "OLD"}});
    std::vector<PartRecord> parts(4, BlankPartRecord());

    drive.WriteText("FULL.PRT", old);
    // Room for two records where four are to be written, so the new book can't fit.
    SetDiskSpaceLimit(2 * PartRecordSize);
    EXPECT_EQ(WritePartsFile("FULL.PRT", parts), 101);
    // Must be lifted before the next write, which could otherwise fail for lack of room and not
    // for the missing permission.
    SetDiskSpaceLimit(-1);
    EXPECT_EQ(drive.ReadText("FULL.PRT"), old) << "a full disk leaves the book as it was";
    EXPECT_FALSE(drive.Exists("FULL.$$$"));

    drive.WriteText("LOCKED.PRT", old);
    // On a POSIX host a rename needs write permission on the folder, not on the file, so replacing
    // the file that way would get past this. The writer must still report 5.
    fs::permissions(drive.Host("LOCKED.PRT"), fs::perms::owner_read | fs::perms::group_read);
    EXPECT_EQ(WritePartsFile("LOCKED.PRT", parts), 5);
    EXPECT_EQ(drive.ReadText("LOCKED.PRT"), old);

    std::vector<PartRecord> none;
    EXPECT_EQ(ReadPartsFile("MISSING.PRT", none), 2);
    EXPECT_TRUE(none.empty());
}

}  // namespace
