// Schematic files (".SCH": a count record, then the visible vector records)
// and the File menu.
#pragma once

#include <cstdint>
#include <string>

#include "store/vector_store.h"

extern std::string EnteredSchematicName;   // the name the last prompt filled (up to 79 characters)
extern std::string CommandLineSchematic;    // the first command-line argument, if any

// The number of vector records a count record announces (bytes 9..10).
uint16_t SchematicRecordCount(const uint8_t countRecord[VectorRecordSize]);

void SaveSchematic();
void LoadSchematic();
void FileMenu();
