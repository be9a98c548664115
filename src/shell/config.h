// The configuration file TELMOX20.CFG and the Options menu. The file holds
// one ConfigRecord and nothing else; it is read once at start-up over the
// defaults and written only by "Save configuration.".
#pragma once

#include <cstddef>
#include <cstdint>

#include "state/configuration.h"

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

// The record as read at start-up and as last saved.
extern ConfigRecord Config;

// Called once at start-up, after the screen frame is drawn: the defaults,
// then the fields the file holds whole. A length above 79 counts as 79 and a
// scroll factor outside 1..5 as 1. A missing or unreadable file leaves the
// defaults and is not reported.
void ReadConfig();

// Writes the values to TELMOX20.CFG in the current directory, through a
// temporary file that replaces the old one only when the whole record is
// written. A failure is shown in the I/O error dialog and the old file stays;
// false then.
bool SaveConfig();

// Opened from the menu bar.
void OptionsMenu();
