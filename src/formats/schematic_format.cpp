// Schematic files: the count record, the whole file's bytes and the reader
// that takes a file as far as it is sound.
#include "formats/schematic_format.h"

#include <cstring>

#include "formats/little_endian.h"

namespace {

// Writes, reads and recognises drawings kept as 28-byte records, the first being a count record.
// Its two words sit at offsets 9 and 11, where a vector record keeps pageCol and pageRow.
// Encoding, reading and recognition all rest on these offsets, so a change here affects all three.
constexpr size_t CountAt = 9;
constexpr size_t PageRowAt = 11;

}  // namespace

uint16_t SchematicRecordCount(const uint8_t countRecord[VectorRecordSize]) { return GetWord(countRecord + CountAt); }

void EncodeCountRecord(uint16_t count, uint16_t pageRow, uint8_t out[VectorRecordSize]) {
    // IsTelmoxSchematic rejects a nonzero byte outside offsets 9 to 12, so the rest must be
    // cleared before the two words go in.
    std::memset(out, 0, VectorRecordSize);
    PutWord(out + CountAt, count);
    PutWord(out + PageRowAt, pageRow);
}

std::vector<uint8_t> EncodeSchematic(const VectorRecord* const* records, uint16_t n, uint16_t pageRow) {
    // One slot more than n: three records make 112 bytes, with records[0] at byte 28.
    std::vector<uint8_t> bytes((static_cast<size_t>(n) + 1) * VectorRecordSize);
    EncodeCountRecord(n, pageRow, bytes.data());
    for (size_t i = 0; i < n; ++i) EncodeVectorRecord(*records[i], bytes.data() + (i + 1) * VectorRecordSize);
    return bytes;
}

SchematicRead ReadSchematic(ByteSource& source, uint16_t limit) {
    SchematicRead r;
    uint8_t head[VectorRecordSize];
    int status = 0;
    const size_t got = source.read(head, VectorRecordSize, status);
    // A short read without an error counts as the end of the file, here and for the records below.
    if (status == 0 && got != VectorRecordSize) status = DosReadPastEnd;
    if (status != 0) {
        r.refused = true;
        r.status = status;
        return r;
    }
    r.count = SchematicRecordCount(head);
    r.overLimit = r.count > limit;
    const size_t wanted = r.overLimit ? limit : r.count;
    std::vector<uint8_t> bytes(wanted * VectorRecordSize);
    size_t read = 0;
    // The division drops a torn last record: 70 bytes give 2 records and leave 14 unused. Whole
    // records are decoded even when status is set, so a caller must look at both.
    if (wanted > 0) read = source.read(bytes.data(), bytes.size(), status) / VectorRecordSize;
    if (status == 0 && read < wanted) status = DosReadPastEnd;
    r.status = status;
    r.records.resize(read);
    for (size_t i = 0; i < read; ++i) DecodeVectorRecord(bytes.data() + i * VectorRecordSize, r.records[i]);
    return r;
}

bool IsTelmoxSchematic(const uint8_t* bytes, size_t size) {
    if (size < VectorRecordSize) return false;
    // Only the count and the page row are set in the count record.
    for (size_t i = 0; i < VectorRecordSize; ++i)
        if ((i < CountAt || i >= PageRowAt + 2) && bytes[i] != 0) return false;
    // Only whole records are looked at, so a file's first 56 bytes are enough to pass in.
    for (size_t at = VectorRecordSize; at + VectorRecordSize <= size; at += VectorRecordSize)
        if (bytes[at] < KindRectangle || bytes[at] > KindFloodFill) return false;
    return true;
}
