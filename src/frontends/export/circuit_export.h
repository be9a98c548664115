// The export tool's circuit formats: the schematic loaded into the export
// machine's store read back as a circuit (circuit/circuit.h) with the
// libraries the editor would find beside it, and written as a KiCad
// netlist, a SPICE deck, a bill of materials or the electrical check.
#pragma once

#include <string>

#include "frontends/export/export_formats.h"

// The writers of the formats' rows.
bool WriteKicadNetlistFile(ExportJob& job, const std::string& path);
bool WriteSpiceDeckFile(ExportJob& job, const std::string& path);
bool WriteBillOfMaterialsFile(ExportJob& job, const std::string& path);
// Sets job.found when the check finds anything.
bool WriteElectricalCheckFile(ExportJob& job, const std::string& path);
