// The electrical check's report (circuit_files.h): its findings in the
// order the check makes them, each with the page it was drawn on and its
// world coordinates; and the table of the circuit's files.
#include "circuit/circuit_files.h"

#include "formats/host_text.h"

std::string ElectricalCheck(const Circuit& c) {
    std::string out;
    for (const Finding& f : c.findings)
        out += "page " + std::to_string(f.pageCol) + "," + std::to_string(f.pageRow) + " at " + std::to_string(f.at.x) + "," +
               std::to_string(f.at.y) + ": " + Cp437ToUtf8(f.text) + "\n";
    return out;
}

namespace {

constexpr CircuitFileKind Kinds[] = {
    {"net", [](const Circuit& c, const CircuitFileContext& x) { return KicadNetlist(c, x.source, x.tool); }, false},
    {"cir", [](const Circuit& c, const CircuitFileContext& x) { return SpiceDeck(c, x.source, x.analysis); }, false},
    {"bom", [](const Circuit& c, const CircuitFileContext&) { return BillOfMaterials(c); }, false},
    {"erc", [](const Circuit& c, const CircuitFileContext&) { return ElectricalCheck(c); }, true},
};

}  // namespace

const std::span<const CircuitFileKind> CircuitFileKinds{Kinds};

const CircuitFileKind* CircuitFileNamed(const std::string& name) {
    for (const CircuitFileKind& k : Kinds)
        if (name == k.name) return &k;
    return nullptr;
}
