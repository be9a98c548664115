// Schematic files (".SCH"): a count record, then the visible vector records,
// 28 bytes each, little-endian. The count record is all zero except bytes
// 9..10 (the number of records) and 11..12 (the page row current when it was
// written, never read back).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "formats/byte_source.h"
#include "formats/vector_record.h"

// The number of vector records a count record announces (bytes 9..10).
uint16_t SchematicRecordCount(const uint8_t countRecord[VectorRecordSize]);
void EncodeCountRecord(uint16_t count, uint16_t pageRow, uint8_t out[VectorRecordSize]);

// Whether a file's bytes are a Telmox schematic, for a desktop that hands the
// program any ".sch": a whole count record (zero but for bytes 9..12), then
// records whose first byte is a record kind, 80h..87h (a torn last record
// is a damaged schematic, still ours). An empty drawing, the count record
// alone, is one; a file shorter than that is not.
bool IsTelmoxSchematic(const uint8_t* bytes, size_t size);

// The whole file for records[0..n-1]: the count record, then each record.
std::vector<uint8_t> EncodeSchematic(const VectorRecord* const* records, uint16_t n, uint16_t pageRow);

// What a schematic read found, for the caller to act on.
struct SchematicRead {
    // No whole count record (the file is empty, or its first read failed):
    // there is nothing to load and status says why.
    bool refused = false;
    // The first failed read's status, or DosReadPastEnd when the file ended
    // before the records asked for; 0 when everything asked for was read.
    int status = 0;
    uint16_t count = 0;       // records the count record announces
    bool overLimit = false;   // count is above the limit: only limit records were asked for
    // The records read whole, in file order: count (or limit) of them, fewer
    // when the file ends early or ends in part of a record.
    std::vector<VectorRecord> records;
};

// Reads the count record, then at most limit records in one read; nothing
// past them is read, so a file of any length costs only what is taken.
SchematicRead ReadSchematic(ByteSource& source, uint16_t limit);
