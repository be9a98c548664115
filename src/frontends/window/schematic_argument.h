// The window's command line as a file manager or a terminal gives it: a
// schematic as a host path (/home/ann/amp.sch). Its folder becomes drive C:
// and the program is given the name, as if started there with `telmox AMP`.
// A plain NAME (no folder, no ".SCH") is the program's own argument as ever.
// A host name that is not a DOS name is given under drive C:'s alias for it
// (DriveNameOfSchematic, once the drive is set up).
#pragma once

#include <string>

struct SchematicArgument {
    enum Kind { ProgramName, HostPath, Refused } kind;
    std::string folder;   // HostPath: the host folder that is drive C:
    std::string file;     // HostPath: the host file name in that folder
    std::string name;     // HostPath: the file name without ".SCH"
    std::string reason;   // Refused: why, for a one-line message
};

// A host path is an argument with a '/' in it or ending in ".SCH" (any case).
SchematicArgument ReadSchematicArgument(const std::string& arg);

// The name the program is given for the file of a HostPath argument on the
// drive set up from its folder: its DOS name (an alias for a long host
// name) without ".SCH"; empty when the drive does not show the file.
std::string DriveNameOfSchematic(const SchematicArgument& a);
