// The files a circuit is written as: a KiCad netlist, a SPICE deck, a bill
// of materials and the electrical check's report. Each is the whole file
// as text; the export tool writes them and the page offers them.
#pragma once

#include <span>
#include <string>

#include "circuit/circuit.h"

// The KiCad netlist, the s-expression (export (version "E") ...) that
// KiCad's board editor imports: the components with their references,
// values and libraries (and the parts list's part number as a field), and
// the nets that join pins, each with its pins as (reference, pin number).
// Ground symbols and rails are no components: they name their nets.
// source names the schematic in the header, tool the program.
std::string KicadNetlist(const Circuit& c, const std::string& source, const std::string& tool);

// The analysis a deck runs unless told: an operating point.
constexpr const char* DefaultSpiceAnalysis = ".op";
// Whether text is an analysis line a deck may end with (".tran 1u 1m",
// "ac dec 10 1 1meg"; the dot may be left out): one line of printable
// ASCII naming one of SPICE's analyses. The line as the deck writes it.
bool SpiceAnalysisLine(const std::string& text, std::string& line);

// The SPICE deck that ngspice -b runs as it stands: one element a part (the
// starter library's resistors, capacitors, inductors, diodes, LEDs, Zener
// diodes, batteries, transistors and MOSFETs by their kind; any other part
// a subcircuit call X of a stub named after its library), node 0 for the
// ground net, a DC source for each rail whose name reads as a voltage
// ("+9V", "5V"), default models for the diodes and transistors, and the
// analysis line.
std::string SpiceDeck(const Circuit& c, const std::string& title, const std::string& analysisLine);

// The bill of materials as CSV: one row for each value of each library,
// with its references and how many.
std::string BillOfMaterials(const Circuit& c);

// The electrical check: one line for each finding, with its page and
// coordinates ("page 1,1 at 120,47: unconnected pin 2 of R1 (RESISTOR)");
// nothing when nothing is found.
std::string ElectricalCheck(const Circuit& c);

// What a file of a circuit is written with beside the circuit.
struct CircuitFileContext {
    std::string source;                        // the schematic's name
    std::string tool;                          // the program that writes it
    std::string analysis = DefaultSpiceAnalysis;   // the deck's analysis line
};

// The four files by the names the export tool's formats and the page call
// them: net, cir, bom, erc.
struct CircuitFileKind {
    const char* name;
    std::string (*write)(const Circuit& c, const CircuitFileContext& context);
    bool check;   // the file is the check's report: a tool's exit code tells whether it found anything
};
extern const std::span<const CircuitFileKind> CircuitFileKinds;
const CircuitFileKind* CircuitFileNamed(const std::string& name);
