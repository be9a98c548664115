// The headless PC the export tool draws on, and the schematic it draws,
// read from a host file as the editor reads one from drive C:.
#pragma once

#include <string>

// Switches the headless machine on with the adapter (an AdapterKind) and
// brings up what the repaint needs, as the editor's start-up leaves it:
// graphics in the adapter's mode, the display class, the editor state reset
// and a store of the full 10000 records. False for an adapter the program
// cannot run on.
bool StartExportMachine(int adapter);

// How loading a schematic went.
enum class SchematicLoad {
    Whole,        // every record the count record promises
    Partial,      // loaded as far as it is sound; warning says how far
    Refused,      // not even a count record, or no file; reason says why
};

// Reads the schematic at hostPath ("-": standard input) into the store,
// replacing what it held: the count record, then the records it promises as
// far as the file holds them and the store takes them (the editor's load
// through the same reader and the same store insertion, without its
// dialogs). A file that is not a Telmox schematic (another program's
// ".sch") is refused, as the editor asks before it opens one.
SchematicLoad LoadHostSchematic(const std::string& hostPath, std::string& message);
