// The schematic file commands (save, load) and the File menu; the file
// itself is formats/schematic_format.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The longest schematic name the program keeps, from a prompt or the command
// line.
constexpr size_t MaxSchematicNameLength = 79;

extern std::string EnteredSchematicName;   // the name the last prompt filled (up to 79 characters)
extern std::string CommandLineSchematic;    // the first command-line argument, if any

// The DOS path of the schematic of that name in the schematic directory.
std::string SchematicPath(const std::string& name);

void SaveSchematic();
// The writing half of a save: the drawing as the whole file of that name
// (a failure shown in the I/O error dialog); true when it was written.
bool SaveSchematicAs(const std::string& name);
void LoadSchematic();
// A schematic asked for from outside the program (a file uploaded to the
// web page): kept until the main loop's next pass that drags no figure,
// which loads it as Alt-L would, asking first (AskCentredQuestion) when the
// drawing has changes that are not saved. NAME as the command line names
// it (without .SCH); a later request replaces one not yet taken.
void RequestLoad(const std::string& name);
void LoadRequestedSchematic();
// Whether a schematic asked for from outside is waiting.
bool LoadRequested();
// A recovered copy of the drawing of that name (the bytes of a schematic
// file, read from hostPath) in place of the one in the store, shown and
// named as the drawing, and marked as changed: it is not saved yet.
void LoadRecoveredDrawing(const std::string& name, const std::vector<uint8_t>& bytes, const std::string& hostPath);
void FileMenu();
