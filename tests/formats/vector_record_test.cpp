// The vector record's file layout against hand-built bytes.
#include "formats/vector_record.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Fills a record, encodes it and compares the 28 bytes with a table written by hand, then decodes
// them and expects the original record. Words whose two bytes differ, such as 0x1234, show a
// swapped order, and values such as 0xABCD and -2 use the top bit. The closing comparison covers
// the struct's raw memory, so it relies on the record having no padding within those bytes.
TEST(VectorRecord, EncodesEveryFieldLittleEndianAtItsOffset) {
    VectorRecord r{};
    r.kind = KindArc;
    r.x1 = -2;            // FFFE
    r.y1 = 0x1234;
    r.x2 = -32768;        // 8000
    r.y2 = 0x0102;
    r.pageCol = 26;
    r.pageRow = 81;
    r.colour = 15;
    r.fillPattern = 11;
    r.startAngle = 360;   // 0168
    r.endAngle = 0xABCD;
    r.lineStyle = 0x83;
    r.radius = 0xFFFF;
    r.radiusX = 0x0201;
    r.character = 'Z';
    uint8_t bytes[VectorRecordSize];
    EncodeVectorRecord(r, bytes);
    const uint8_t expected[VectorRecordSize] = {
        133,  0xFE, 0xFF, 0x34, 0x12, 0x00, 0x80, 0x02, 0x01, 26,   0,    81,   0,    15,
        0,    11,   0,    0x68, 0x01, 0xCD, 0xAB, 0x83, 0x00, 0xFF, 0xFF, 0x01, 0x02, 'Z',
    };
    for (size_t i = 0; i < VectorRecordSize; ++i) {
        EXPECT_EQ(bytes[i], expected[i]) << "byte " << i;
    }
    VectorRecord back{};
    DecodeVectorRecord(bytes, back);
    EXPECT_EQ(std::memcmp(&back, &r, VectorRecordSize), 0);
}

}  // namespace
