// The export tool's circuit formats: the schematic loaded into the export
// machine's store read back as a circuit (circuit/circuit.h) with the
// libraries the editor would find beside it, and written as a KiCad
// netlist, a SPICE deck, a bill of materials or the electrical check.
#pragma once

#include <string>

#include "frontends/export/export_formats.h"

// The writer of the formats' rows: the circuit's file of the format's name
// (circuit_files.h). Sets job.found when the check's report is written and
// it found anything.
bool WriteCircuitFile(ExportJob& job, const std::string& path);
