// Schematic files (".SCH": a count record, then the visible vector records)
// and the File menu.
#pragma once

#include <string>

extern std::string EnteredSchematicName;   // the name the last prompt filled (up to 79 characters)
extern std::string CommandLineSchematic;    // the first command-line argument, if any

void SaveSchematic();
void LoadSchematic();
void FileMenu();
