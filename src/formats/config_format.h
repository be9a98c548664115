// The configuration file TELMOX20.CFG: one ConfigRecord and nothing else,
// with the settings it carries checked as they are read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

constexpr const char* ConfigFileName = "TELMOX20.CFG";
constexpr size_t ConfigRecordSize = 163;
constexpr size_t ConfigTextSize = 80;   // length byte, then 79 characters

// The persistent form. Bytes after a text's length are not part of its value;
// a record built from the defaults has them blank, and a record read from the
// file keeps them, so a save writes back exactly what was read where the
// values did not change.
#pragma pack(push, 1)
struct ConfigRecord {
    uint8_t extendedPins;                         // 0 no, any other value yes; written as 0 or 1
    uint8_t schematicDirectory[ConfigTextSize];
    uint8_t libraryDirectory[ConfigTextSize];
    uint8_t scrollFactor[2];                      // 16-bit unsigned, little-endian
};
#pragma pack(pop)
static_assert(sizeof(ConfigRecord) == ConfigRecordSize, "the configuration record is 163 bytes");

// The settings of a record, as the program holds them.
struct ConfigValues {
    bool extendedPins = true;
    std::string schematicDirectory;
    std::string libraryDirectory;
    int16_t scrollFactor = 1;
};

// Every byte blank, then the values.
ConfigRecord BlankConfigRecord(const ConfigValues& v);
// The values into r; a directory longer than 79 characters is cut to 79.
// The bytes behind each text's new length keep what they held.
void EncodeConfigValues(const ConfigValues& v, ConfigRecord& r);
// The values r holds: a length above 79 counts as 79 and a scroll factor
// outside 1..5 as 1.
ConfigValues DecodeConfigValues(const ConfigRecord& r);
// Lays the first n bytes of a file over r, field by field: a file that ends
// inside a field leaves that field and the ones after it as r had them.
void MergeConfigBytes(ConfigRecord& r, const uint8_t* bytes, size_t n);
