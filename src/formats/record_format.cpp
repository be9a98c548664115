// The test point and parts record layouts, their little-endian file form and
// whole-file reading and writing for tools that convert the books.
#include "formats/record_format.h"

#include <algorithm>
#include <cstring>

#include "formats/little_endian.h"
#include "platform/dosfile.h"

namespace {

// The field tables and the structs describe the same layout.
static_assert(offsetof(TestPointRecord, dcVoltage) == 21 && offsetof(TestPointRecord, acVoltage) == 42 &&
              offsetof(TestPointRecord, current) == 63 && offsetof(TestPointRecord, resistance) == 84 &&
              offsetof(TestPointRecord, waveShape) == 105 && offsetof(TestPointRecord, peakToPeak) == 126 &&
              offsetof(TestPointRecord, frequency) == 147 && offsetof(TestPointRecord, note) == 168 &&
              offsetof(TestPointRecord, reserved) == 209);
static_assert(offsetof(PartRecord, partId) == 2 && offsetof(PartRecord, partNumber) == 23 &&
              offsetof(PartRecord, value) == 44);
// Checks at compile time that each field's length byte and full capacity lie inside the record,
// which TextAt and StoreTextAt rely on. The note ends at 168 + 1 + 40 = 209, within the 211 bytes.
constexpr bool TableMatches(const RecordField* fields, int count, size_t recordSize) {
    for (int k = 0; k < count; ++k)
        if (fields[k].offset + 1u + fields[k].capacity > recordSize) return false;
    return true;
}
static_assert(TableMatches(TestPointFields.data(), TestPointFieldCount, TestPointRecordSize));
static_assert(TableMatches(PartFields.data(), PartFieldCount, PartRecordSize));
// The note is checked by itself because it is the one field with a capacity of 40 instead of 20.
static_assert(TestPointFields[8].offset == offsetof(TestPointRecord, note) && TestPointFields[8].capacity == 40);

// The reserved word sits at byte 209 here but at byte 0 in a part record, so the shared codec
// takes its place as an argument.
constexpr size_t TestPointReservedAt = offsetof(TestPointRecord, reserved);
constexpr size_t PartReservedAt = offsetof(PartRecord, reserved);

// The texts are bytes in both forms; only the reserved word needs its byte
// order fixed.
template <typename Record>
void EncodeRecord(const Record& r, size_t reservedAt, uint8_t* out) {
    std::memcpy(out, &r, sizeof(Record));
    // This must follow the copy, which has just put the word there in the host's byte order.
    PutWord(out + reservedAt, r.reserved);
}

template <typename Record>
void DecodeRecord(const uint8_t* in, size_t reservedAt, Record& r) {
    std::memcpy(&r, in, sizeof(Record));
    // The word is taken from the input again, because the copy in r is in the file's byte order
    // and not necessarily the host's.
    r.reserved = GetWord(in + reservedAt);
}

// The length byte is limited to the capacity, so the copy stays inside the field. A blank record
// has length 32 everywhere: a field of 20 then gives 20 spaces, and the note gives 32.
std::string TextAt(const uint8_t* record, const RecordField& f) {
    const size_t n = std::min<size_t>(record[f.offset], f.capacity);
    return std::string(reinterpret_cast<const char*>(record + f.offset + 1), n);
}

// Storing "AB" over "12345" sets the length to 2 and leaves "AB345" in the storage, of which only
// "AB" is the value.
void StoreTextAt(uint8_t* record, const RecordField& f, const std::string& text) {
    const size_t n = std::min<size_t>(text.size(), f.capacity);
    record[f.offset] = static_cast<uint8_t>(n);
    std::memcpy(record + f.offset + 1, text.data(), n);
}

// An index outside the table gives null, which FieldText turns into an empty text and SetFieldText
// into no change.
const RecordField* FieldOf(const std::array<RecordField, TestPointFieldCount>& t, int k) {
    return k >= 0 && k < TestPointFieldCount ? &t[static_cast<size_t>(k)] : nullptr;
}
const RecordField* FieldOf(const std::array<RecordField, PartFieldCount>& t, int k) {
    return k >= 0 && k < PartFieldCount ? &t[static_cast<size_t>(k)] : nullptr;
}

// The first status of a sequence; the rest is taken so the next step runs.
int KeepFirst(int earlier) {
    // The status is fetched even when an earlier error is already known, since fetching it is what
    // clears it.
    const int code = IoResult();
    return earlier != 0 ? earlier : code;
}


// Reads the whole file into bytes, and sets count to the records that really arrived. After a
// failed read, bytes can be longer than count records, so callers must go by count. If the file
// does not open, count is 0 and bytes is left as it was.
int ReadRecords(const std::string& dosPath, size_t recordSize, std::vector<uint8_t>& bytes, uint32_t& count) {
    DosFile f;
    Assign(f, dosPath);
    Reset(f, static_cast<uint16_t>(recordSize));
    int status = IoResult();
    count = 0;
    if (status != 0) return status;
    // FileSize counts whole records only: a torn record at the end is left out.
    count = FileSize(f);
    bytes.assign(static_cast<size_t>(count) * recordSize, 0);
    uint32_t done = 0;
    // Reads in blocks that a 16-bit count can name.
    while (done < count && status == 0) {
        // Dividing by the record size keeps a block's bytes within 65535 as well: at most 310 test
        // point records or 1008 part records at a time.
        const uint16_t block = static_cast<uint16_t>(std::min<uint32_t>(count - done, 0xFFFF / recordSize));
        uint16_t got = 0;
        BlockRead(f, bytes.data() + static_cast<size_t>(done) * recordSize, block, &got);
        status = IoResult();
        // A short block without an error becomes one here; otherwise a read that gives nothing
        // would repeat this loop forever.
        if (status == 0 && got != block) status = DosReadPastEnd;
        done += got;
    }
    // Records read before a failure still count, so the caller receives them together with the
    // error.
    count = done;
    Close(f);
    // A status from closing is reported only if the reading itself went well.
    return KeepFirst(status);
}

int WriteRecords(const std::string& dosPath, size_t recordSize, const std::vector<uint8_t>& bytes) {
    const uint16_t size = static_cast<uint16_t>(recordSize);
    // The new book is written beside the old one and takes its place only
    // once it is complete and on the disk; a read-only book is refused.
    DosFile t;
    Assign(t, dosPath);
    RewriteTemporary(t, size);
    int status = IoResult();
    if (status != 0) return status;
    // An empty book gives a count of 0: the loop is skipped and an empty file is committed.
    const uint32_t count = static_cast<uint32_t>(bytes.size() / recordSize);
    uint32_t done = 0;
    while (done < count && status == 0) {
        const uint16_t block = static_cast<uint16_t>(std::min<uint32_t>(count - done, 0xFFFF / recordSize));
        uint16_t put = 0;
        BlockWrite(t, bytes.data() + static_cast<size_t>(done) * recordSize, block, &put);
        status = IoResult();
        // As in reading, a short block must end the loop with an error, or an incomplete book
        // would go on to be committed.
        if (status == 0 && put != block) status = DosWriteFailed;
        done += put;
    }
    if (status == 0) CommitFile(t);
    else Close(t);   // the unfinished book goes
    // After a commit this picks up the commit's own status, so a book that could not be replaced
    // is reported as a failure.
    return KeepFirst(status);
}

}  // namespace

void EncodeTestPointRecord(const TestPointRecord& r, uint8_t out[TestPointRecordSize]) {
    EncodeRecord(r, TestPointReservedAt, out);
}
void DecodeTestPointRecord(const uint8_t in[TestPointRecordSize], TestPointRecord& r) {
    DecodeRecord(in, TestPointReservedAt, r);
}
void EncodePartRecord(const PartRecord& r, uint8_t out[PartRecordSize]) { EncodeRecord(r, PartReservedAt, out); }
void DecodePartRecord(const uint8_t in[PartRecordSize], PartRecord& r) { DecodeRecord(in, PartReservedAt, r); }

std::string FieldText(const TestPointRecord& r, int k) {
    // The record can be addressed as bytes because the packed struct has the file's layout, so the
    // table offsets fit it directly.
    const RecordField* f = FieldOf(TestPointFields, k);
    return f == nullptr ? std::string() : TextAt(reinterpret_cast<const uint8_t*>(&r), *f);
}
std::string FieldText(const PartRecord& r, int k) {
    const RecordField* f = FieldOf(PartFields, k);
    return f == nullptr ? std::string() : TextAt(reinterpret_cast<const uint8_t*>(&r), *f);
}
void SetFieldText(TestPointRecord& r, int k, const std::string& text) {
    if (const RecordField* f = FieldOf(TestPointFields, k)) StoreTextAt(reinterpret_cast<uint8_t*>(&r), *f, text);
}
void SetFieldText(PartRecord& r, int k, const std::string& text) {
    if (const RecordField* f = FieldOf(PartFields, k)) StoreTextAt(reinterpret_cast<uint8_t*>(&r), *f, text);
}

namespace {

template <typename Record>
Record BlankRecord() {
    Record r;
    // The fill covers the length bytes and the reserved word too; 2020h reads the same in either
    // byte order.
    std::memset(&r, ' ', sizeof r);
    return r;
}

// Replaces the contents of records with what was read, even on failure: they are then the records
// before the error, or none if the file did not open.
template <typename Record>
int ReadBook(const std::string& dosPath, std::vector<Record>& records, void (*decode)(const uint8_t*, Record&)) {
    std::vector<uint8_t> bytes;
    uint32_t count = 0;
    const int status = ReadRecords(dosPath, sizeof(Record), bytes, count);
    // The size comes from count and not from bytes, whose tail may hold zeros that were never read
    // from the file.
    records.resize(count);
    for (uint32_t i = 0; i < count; ++i) decode(bytes.data() + i * sizeof(Record), records[i]);
    return status;
}

template <typename Record>
int WriteBook(const std::string& dosPath, const std::vector<Record>& records,
              void (*encode)(const Record&, uint8_t*)) {
    // The whole book is encoded in memory before any file is opened, so the write deals only with
    // finished bytes.
    std::vector<uint8_t> bytes(records.size() * sizeof(Record));
    for (size_t i = 0; i < records.size(); ++i) encode(records[i], bytes.data() + i * sizeof(Record));
    return WriteRecords(dosPath, sizeof(Record), bytes);
}

}  // namespace

TestPointRecord BlankTestPointRecord() { return BlankRecord<TestPointRecord>(); }
PartRecord BlankPartRecord() { return BlankRecord<PartRecord>(); }

int ReadTestPointFile(const std::string& dosPath, std::vector<TestPointRecord>& records) {
    // The codec's array parameter is really a pointer, so the function fits the decode argument,
    // and the record type selects the size used for reading.
    return ReadBook(dosPath, records, DecodeTestPointRecord);
}
int WriteTestPointFile(const std::string& dosPath, const std::vector<TestPointRecord>& records) {
    return WriteBook(dosPath, records, EncodeTestPointRecord);
}
int ReadPartsFile(const std::string& dosPath, std::vector<PartRecord>& records) {
    return ReadBook(dosPath, records, DecodePartRecord);
}
int WritePartsFile(const std::string& dosPath, const std::vector<PartRecord>& records) {
    return WriteBook(dosPath, records, EncodePartRecord);
}
