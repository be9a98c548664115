// The schematic file commands (save, load) and the File menu; the file
// itself is formats/schematic_format.h.
#pragma once

#include <cstddef>
#include <string>

// The longest schematic name the program keeps, from a prompt or the command
// line.
constexpr size_t MaxSchematicNameLength = 79;

extern std::string EnteredSchematicName;   // the name the last prompt filled (up to 79 characters)
extern std::string CommandLineSchematic;    // the first command-line argument, if any

void SaveSchematic();
void LoadSchematic();
void FileMenu();
