// The two record books kept beside each schematic, as they stand in their
// files: the test point book (NAME.TPD, 211-byte records) and the parts list
// (NAME.PRT, 65-byte records). Neither file has a header or a trailer;
// record n starts at n times the record size, in the order of appending.
//
// Texts are length-prefixed: one length byte, then the field's whole
// capacity of character storage. The bytes behind the length are not part
// of the value but are kept as they are (spaces in a fresh entry, the old
// characters after an edit to a shorter text), so a record read and written
// again is the same bytes. The reserved words are never read by the
// program; they too are carried through unchanged.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A length-prefixed text of fixed capacity, in its file form.
template <size_t Capacity>
struct RecordText {
    uint8_t length;
    char chars[Capacity];
};

// The persistent test point record. Held in memory in its file layout, so
// the reserved word is unaligned: read it by value.
#pragma pack(push, 1)
struct TestPointRecord {
    RecordText<20> testPointId;
    RecordText<20> dcVoltage;
    RecordText<20> acVoltage;
    RecordText<20> current;
    RecordText<20> resistance;
    RecordText<20> waveShape;
    RecordText<20> peakToPeak;
    RecordText<20> frequency;
    RecordText<40> note;
    uint16_t reserved;
};

// The persistent part record; its reserved word comes first.
struct PartRecord {
    uint16_t reserved;
    RecordText<20> partId;
    RecordText<20> partNumber;
    RecordText<20> value;
};
#pragma pack(pop)

constexpr size_t TestPointRecordSize = 211;
constexpr size_t PartRecordSize = 65;
static_assert(sizeof(TestPointRecord) == TestPointRecordSize, "a test point record is 211 bytes");
static_assert(sizeof(PartRecord) == PartRecordSize, "a part record is 65 bytes");

constexpr const char* TestPointExtension = ".TPD";
constexpr const char* PartsExtension = ".PRT";

// A text field of a record, by the name the program shows for it, its
// capacity and the offset of its length byte in the record.
struct RecordField {
    const char* name;
    uint8_t offset;
    uint8_t capacity;
};

// In the order of the record, which is the order of the form and the report.
constexpr int TestPointFieldCount = 9;
constexpr std::array<RecordField, TestPointFieldCount> TestPointFields{{
    {"Test Point ID", 0, 20},
    {"DC voltage", 21, 20},
    {"AC voltage", 42, 20},
    {"Current", 63, 20},
    {"Resistance", 84, 20},
    {"Wave Shape", 105, 20},
    {"Peak-Peak Voltage", 126, 20},
    {"Frequency", 147, 20},
    {"NOTE", 168, 40},
}};
constexpr int PartFieldCount = 3;
constexpr std::array<RecordField, PartFieldCount> PartFields{{
    {"Part ID", 2, 20},
    {"Part Number", 23, 20},
    {"Value", 44, 20},
}};

// The file form, little-endian whatever the host's byte order.
void EncodeTestPointRecord(const TestPointRecord& r, uint8_t out[TestPointRecordSize]);
void DecodeTestPointRecord(const uint8_t in[TestPointRecordSize], TestPointRecord& r);
void EncodePartRecord(const PartRecord& r, uint8_t out[PartRecordSize]);
void DecodePartRecord(const uint8_t in[PartRecordSize], PartRecord& r);

// Field k (an index into TestPointFields or PartFields). A length byte
// beyond the capacity, which only a damaged file holds, gives the whole
// capacity.
std::string FieldText(const TestPointRecord& r, int k);
std::string FieldText(const PartRecord& r, int k);
// Stores text (cut to the capacity) as field k: the length byte and the
// characters; the storage behind the new length keeps what it held.
void SetFieldText(TestPointRecord& r, int k, const std::string& text);
void SetFieldText(PartRecord& r, int k, const std::string& text);

// A record as the form leaves it before entry: every byte a space (20h), so
// each text is 32 characters long until it is typed and the reserved word is
// 2020h.
TestPointRecord BlankTestPointRecord();
PartRecord BlankPartRecord();

// Whole files, for tools that convert the books. A read gives every whole
// record of the file, in order; a file whose size is not a multiple of the
// record size is read up to its last whole record. A write puts the records
// into a temporary file beside the book and replaces the book only when
// every record is on disk, so a failed write never costs the old file; a
// read-only book is refused with "access denied" and left as it was. Paths
// are DOS paths on drive C:; the result is the DOS status (0 success).
int ReadTestPointFile(const std::string& dosPath, std::vector<TestPointRecord>& records);
int WriteTestPointFile(const std::string& dosPath, const std::vector<TestPointRecord>& records);
int ReadPartsFile(const std::string& dosPath, std::vector<PartRecord>& records);
int WritePartsFile(const std::string& dosPath, const std::vector<PartRecord>& records);
