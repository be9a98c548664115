// The electrical check's report (circuit_files.h): its findings in the
// order the check makes them, each with the page it was drawn on and its
// world coordinates.
#include "circuit/circuit_files.h"

#include "formats/host_text.h"

std::string ElectricalCheck(const Circuit& c) {
    std::string out;
    for (const Finding& f : c.findings)
        out += "page " + std::to_string(f.pageCol) + "," + std::to_string(f.pageRow) + " at " + std::to_string(f.at.x) + "," +
               std::to_string(f.at.y) + ": " + Cp437ToUtf8(f.text) + "\n";
    return out;
}
