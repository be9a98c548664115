// The library file: the header's layout against hand-built bytes, a file's
// bytes from a component and back, and the reader's verdicts on files that
// are not libraries, announce too many records or end early.
#include "formats/library_format.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "formats/little_endian.h"
#include "support/library_sample.h"

namespace {

using Bytes = std::vector<uint8_t>;
using library_sample::SampleHeader;
using library_sample::SampleHeaderBytes;

TEST(LibraryFormat, HeaderLayoutIsLittleEndianWithoutGaps) {
    uint8_t out[LibraryHeaderSize];
    EncodeLibraryHeader(SampleHeader(), out);
    EXPECT_EQ(Bytes(out, out + LibraryHeaderSize), SampleHeaderBytes());
    // Starts zeroed, so a field the decoder left out would be encoded again as 0 and differ from
    // the hand-built bytes wherever those aren't 0.
    LibraryHeader back{};
    DecodeLibraryHeader(SampleHeaderBytes().data(), back);
    uint8_t again[LibraryHeaderSize];
    EncodeLibraryHeader(back, again);
    EXPECT_EQ(Bytes(again, again + LibraryHeaderSize), SampleHeaderBytes());
    EXPECT_EQ(+back.pinY[13], -213);
    // 40000 lies above 32767, so this also shows that the count is held unsigned.
    EXPECT_EQ(+back.recordCount, 40000u);
}

// A component of n records (each tagged in x1) and its file.
Bytes Component(uint16_t n, std::vector<VectorRecord>& records) {
    // The vector gets its full size before the loop takes addresses; growing it later could move
    // the records and leave the pointers dangling.
    records.assign(n, VectorRecord{});
    std::vector<const VectorRecord*> pointers;
    for (uint16_t k = 0; k < n; ++k) {
        records[k].kind = KindCircle;
        // Tags run from 1, so a record that was swapped or left zeroed differs from the original.
        records[k].x1 = static_cast<int16_t>(k + 1);
        records[k].radius = 9;
        pointers.push_back(&records[k]);
    }
    return EncodeLibrary(SampleHeader(), pointers.data(), n);
}

TEST(LibraryFormat, AComponentComesBackWhole) {
    std::vector<VectorRecord> records;
    const Bytes file = Component(3, records);
    ASSERT_EQ(file.size(), LibraryFileHeadSize + 3 * VectorRecordSize);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 4), (Bytes{3, 'Q', 'W', 'Z'}));
    // The sample header announces 40000 records, so a 3 at this place shows that EncodeLibrary
    // writes the number it was given and not the header's own count.
    EXPECT_EQ(GetWord(file.data() + LibrarySignatureSize + 80), 3) << "the count is the records written";

    ByteSource source = MemorySource(file.data(), file.size());
    const LibraryRead read = ReadLibrary(source);
    ASSERT_EQ(read.verdict, LibraryVerdict::Whole);
    EXPECT_EQ(+read.header.pinY[13], -213);
    // Must stop the test on a mismatch, because the comparison below reads three records from the
    // vector.
    ASSERT_EQ(read.records.size(), 3u);
    EXPECT_EQ(std::memcmp(read.records.data(), records.data(), 3 * VectorRecordSize), 0);
}

TEST(LibraryFormat, VerdictsOnDamagedFiles) {
    std::vector<VectorRecord> records;
    const Bytes whole = Component(2, records);
    // n must not exceed the size of the whole file, or the end iterator would lie outside it.
    auto cut = [&](size_t n) { return Bytes(whole.begin(), whole.begin() + static_cast<long>(n)); };
    // Changes the announced count alone; two records still follow the header.
    auto counting = [&](uint16_t count) {
        Bytes b = whole;
        PutWord(b.data() + LibrarySignatureSize + 80, count);
        return b;
    };
    Bytes otherSignature = whole;
    otherSignature[3] = 'X';
    Bytes lengthByte = whole;
    // The three letters stay as they were, so this case shows that the length byte is compared as
    // part of the signature.
    lengthByte[0] = 4;
    Bytes atLimit = counting(LibraryRecordLimit);
    // Adds zero bytes up to 500 full records. The reader takes them as they are: Whole depends on
    // the signature, the count and the length, not on what the records contain.
    atLimit.resize(LibraryFileHeadSize + LibraryRecordLimit * VectorRecordSize);

    struct Case {
        const char* what;
        Bytes file;
        LibraryVerdict verdict;
        size_t records;
    };
    // The count is judged before the records are: the file announcing 501 holds two, yet the
    // verdict is TooManyRecords and not EndedEarly. A torn last record costs the whole ones too,
    // so two records less one byte give 0 records. Bytes behind the announced records do no harm,
    // as the count of 0 with two records behind it shows.
    const Case cases[] = {
        {"an empty file", {}, LibraryVerdict::EndedEarly, 0},
        {"part of the signature", cut(3), LibraryVerdict::EndedEarly, 0},
        {"another signature", otherSignature, LibraryVerdict::WrongSignature, 0},
        {"another length byte", lengthByte, LibraryVerdict::WrongSignature, 0},
        {"the signature alone", cut(4), LibraryVerdict::EndedEarly, 0},
        {"part of the header", cut(LibraryFileHeadSize - 1), LibraryVerdict::EndedEarly, 0},
        {"a torn last record", cut(whole.size() - 1), LibraryVerdict::EndedEarly, 0},
        {"a count of 501", counting(LibraryRecordLimit + 1), LibraryVerdict::TooManyRecords, 0},
        {"a count of 65535", counting(65535), LibraryVerdict::TooManyRecords, 0},
        {"a count of 500 with its records", atLimit, LibraryVerdict::Whole, LibraryRecordLimit},
        {"a count of 0", counting(0), LibraryVerdict::Whole, 0},
    };
    for (const Case& c : cases) {
        ByteSource source = MemorySource(c.file.data(), c.file.size());
        const LibraryRead read = ReadLibrary(source);
        EXPECT_EQ(read.verdict, c.verdict) << c.what;
        EXPECT_EQ(read.records.size(), c.records) << c.what;
    }
}

}  // namespace
