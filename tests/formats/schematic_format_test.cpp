// The schematic file: the count record, a file's bytes from records and back,
// and how far the reader takes a file that is short, torn, over the limit or
// unreadable, asking for no more than the limit allows.
#include "formats/schematic_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "formats/little_endian.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The limit handed to the reader wherever a case doesn't need a small one.
constexpr uint16_t StoreLimit = 10000;

// Makes a record that can be told from its neighbours: x1 holds the number and y2 its negative,
// and the fields not set here are 0. The reading tests find the order of the records from x1.
VectorRecord Tagged(int i) {
    VectorRecord r{};
    r.kind = KindLine;
    r.x1 = static_cast<int16_t>(i);
    r.y2 = static_cast<int16_t>(-i);
    r.colour = 15;
    return r;
}

// A file announcing count records and holding `held` of them, then `torn`
// bytes of one more.
Bytes File(uint16_t count, uint16_t held, size_t torn = 0) {
    std::vector<VectorRecord> records;
    for (int i = 1; i <= held; ++i) records.push_back(Tagged(i));
    // A second loop, because push_back may move the records while the vector grows; the addresses
    // hold only once it is filled.
    std::vector<const VectorRecord*> pointers;
    for (const VectorRecord& r : records) pointers.push_back(&r);
    Bytes b = EncodeSchematic(pointers.data(), held, 0);
    // EncodeSchematic has written the number held; this puts the announced one over it, in the
    // word at bytes 9 and 10, so the two can disagree.
    PutWord(b.data() + 9, count);
    b.resize(b.size() + torn, 0xEE);
    return b;
}

TEST(SchematicFormat, CountRecordAndRecordsInFileOrder) {
    const VectorRecord a = Tagged(7), b = Tagged(-300);
    const VectorRecord* records[] = {&a, &b};
    const Bytes file = EncodeSchematic(records, 2, 0x0151);
    // The count record is as large as a vector record, so two records make a file of three.
    ASSERT_EQ(file.size(), 3 * VectorRecordSize);
    Bytes count(VectorRecordSize, 0);
    count[9] = 2;
    count[11] = 0x51;
    count[12] = 0x01;
    EXPECT_EQ(Bytes(file.begin(), file.begin() + VectorRecordSize), count) << "zero but the count and the page row";
    EXPECT_EQ(SchematicRecordCount(file.data()), 2);

    ByteSource source = MemorySource(file.data(), file.size());
    const SchematicRead read = ReadSchematic(source, StoreLimit);
    EXPECT_FALSE(read.refused);
    EXPECT_EQ(read.status, 0);
    ASSERT_EQ(read.records.size(), 2u);
    EXPECT_EQ(std::memcmp(&read.records[0], &a, VectorRecordSize), 0);
    EXPECT_EQ(std::memcmp(&read.records[1], &b, VectorRecordSize), 0);
}

TEST(SchematicFormat, ReadsAsFarAsTheFileIsSound) {
    struct Case {
        const char* what;
        Bytes file;
        uint16_t limit;
        bool refused;
        int status;
        bool overLimit;
        size_t records;
    };
    // A file is refused only when its count record isn't whole. Otherwise the reader wants the
    // smaller of count and limit and keeps the whole records it finds: count 9 with limit 4 wants
    // 4, so nine held records give 4 and status 0, while two held give 2 and DosReadPastEnd.
    // overLimit depends on the count alone, so it can be set together with either status.
    const Case cases[] = {
        {"an empty file", {}, StoreLimit, true, DosReadPastEnd, false, 0},
        {"part of a count record", Bytes(27, 0), StoreLimit, true, DosReadPastEnd, false, 0},
        {"a count record of 0", File(0, 0), StoreLimit, false, 0, false, 0},
        {"every record", File(3, 3), StoreLimit, false, 0, false, 3},
        {"bytes after the records are not read", File(3, 3, 50), StoreLimit, false, 0, false, 3},
        {"fewer records than counted", File(5, 2), StoreLimit, false, DosReadPastEnd, false, 2},
        {"a torn last record", File(5, 2, 27), StoreLimit, false, DosReadPastEnd, false, 2},
        {"a count over the limit", File(9, 9), 4, false, 0, true, 4},
        {"over the limit and short of it", File(9, 2), 4, false, DosReadPastEnd, true, 2},
        {"a count of 65535", File(65535, 3), StoreLimit, false, DosReadPastEnd, true, 3},
        {"a limit of 0", File(3, 3), 0, false, 0, true, 0},
    };
    for (const Case& c : cases) {
        ByteSource source = MemorySource(c.file.data(), c.file.size());
        const SchematicRead read = ReadSchematic(source, c.limit);
        EXPECT_EQ(read.refused, c.refused) << c.what;
        EXPECT_EQ(read.status, c.status) << c.what;
        EXPECT_EQ(read.overLimit, c.overLimit) << c.what;
        ASSERT_EQ(read.records.size(), c.records) << c.what;
        // Tagged numbers records from 1, so index i must hold i + 1. The plus makes a temporary
        // value, and EXPECT_EQ then takes no reference to the field itself.
        for (size_t i = 0; i < read.records.size(); ++i) EXPECT_EQ(+read.records[i].x1, static_cast<int>(i + 1)) << c.what;
    }
}

// A source over bytes that notes how much was asked of it, and can fail at
// its nth read (1 the first) after giving `given` bytes.
struct Recorded {
    Bytes file;
    size_t at = 0, asked = 0;
    int reads = 0, failAt = 0, failStatus = 0;
    size_t given = 0;
    // The returned source keeps a pointer to this object, which must therefore outlive it and stay
    // where it is.
    ByteSource Source() {
        return {[this](uint8_t* into, size_t size, int& status) {
            // Adds up what was requested, not what was delivered, so asking for too much shows
            // even when the file is short.
            asked += size;
            status = 0;
            // Can't wrap below zero: at moves on by no more than the bytes left.
            size_t n = std::min(size, file.size() - at);
            // reads is 1 at the first call, so the default failAt of 0 means no failure.
            if (++reads == failAt) {
                n = std::min(n, given);
                status = failStatus;
            }
            std::memcpy(into, file.data() + at, n);
            at += n;
            return n;
        }};
    }
};

TEST(SchematicFormat, AsksForNoMoreThanTheLimit) {
    Recorded r;
    // Both the count and the records held exceed the limit, so the end of the file can't be what
    // stops the reader.
    r.file = File(60000, 10500);
    ByteSource source = r.Source();
    const SchematicRead read = ReadSchematic(source, StoreLimit);
    EXPECT_EQ(read.count, 60000);
    EXPECT_EQ(read.records.size(), StoreLimit);
    // 10001 records of 28 bytes, 280028 in all. The two reads are one for the count record and one
    // for all the records together.
    EXPECT_EQ(r.asked, (StoreLimit + 1u) * VectorRecordSize) << "the count record and the limit's records";
    EXPECT_EQ(r.reads, 2);
}

TEST(SchematicFormat, AFailedReadKeepsItsStatus) {
    Recorded first;
    first.file = File(4, 4);
    // The first read is the count record's. It delivers nothing here, so the file is refused, but
    // with the read's own status and not DosReadPastEnd.
    first.failAt = 1;
    first.failStatus = 5;
    ByteSource a = first.Source();
    const SchematicRead none = ReadSchematic(a, StoreLimit);
    EXPECT_TRUE(none.refused);
    EXPECT_EQ(none.status, 5);

    Recorded second;
    second.file = File(4, 4);
    second.failAt = 2;
    second.failStatus = 5;
    // The second read gives 59 bytes of the 112 wanted: two whole records and 3 bytes of the
    // third, which are dropped.
    second.given = 2 * VectorRecordSize + 3;
    ByteSource b = second.Source();
    const SchematicRead some = ReadSchematic(b, StoreLimit);
    EXPECT_FALSE(some.refused);
    EXPECT_EQ(some.status, 5) << "the failure, not a short file";
    EXPECT_EQ(some.records.size(), 2u) << "the records read whole before it";
}

// Which files the window opens without asking: ours, an empty drawing and a
// damaged one among them; foreign ones (text, another program's binary) not.
TEST(SchematicFormat, TellsTelmoxSchematicsFromOtherFiles) {
    const auto file = [](std::initializer_list<std::pair<size_t, uint8_t>> set, size_t size) {
        std::vector<uint8_t> b(size, 0);
        // Each offset must lie below size; bytes not named stay 0.
        for (auto [at, v] : set) b[at] = v;
        return b;
    };
    constexpr size_t R = VectorRecordSize;
    // The cases go to both sides of each bound. In the count record only bytes 9 to 12 may differ
    // from 0, so 8 and 13 are the nearest that spoil it. The kind is the first byte of a record,
    // at R, 2 * R and so on; 80h and 87h pass, 7Fh and 88h don't.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        bool ours;
    } cases[] = {
        {"empty drawing", file({}, R), true},
        {"count and page row", file({{9, 2}, {10, 1}, {11, 5}, {12, 1}, {R, 0x80}, {2 * R, 0x87}}, 3 * R), true},
        {"torn last record", file({{9, 1}, {R, 0x84}}, 2 * R + 5), true},
        {"short of a count record", file({}, R - 1), false},
        {"nothing at all", {}, false},
        {"byte 8 set", file({{8, 1}}, R), false},
        {"byte 13 set", file({{13, 1}}, R), false},
        {"byte 27 set", file({{27, 1}}, R), false},
        {"kind 88h", file({{9, 2}, {R, 0x80}, {2 * R, 0x88}}, 3 * R), false},
        {"kind 7Fh", file({{9, 1}, {R, 0x7F}}, 2 * R), false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsTelmoxSchematic(c.bytes.data(), c.bytes.size()), c.ours) << c.what;
    // At 45 characters this is longer than a count record, so it must be refused for its content
    // and not its size.
    const std::string text = "v 20130117 2\nC 40000 40000 0 0 0 title-B.sym\n";
    EXPECT_FALSE(IsTelmoxSchematic(reinterpret_cast<const uint8_t*>(text.data()), text.size())) << "a text file";
}

}  // namespace
