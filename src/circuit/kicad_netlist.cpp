// The KiCad netlist (circuit_files.h), laid out as KiCad's schematic editor
// writes it, so its board editor and the tools that read KiCad take it in.
// The file carries no date: one drawing always gives the same bytes.
#include "circuit/circuit_files.h"

#include <cstdio>

#include "formats/host_text.h"

namespace {

// A string as KiCad quotes one; the drawing's bytes read as code page 437.
std::string Quoted(const std::string& bytes) {
    std::string out = "\"";
    for (char ch : Cp437ToUtf8(bytes)) {
        if (ch == '"' || ch == '\\') out += '\\';
        if (ch == '\n') {
            out += "\\n";
            continue;
        }
        out += ch;
    }
    return out + "\"";
}

bool IsComponent(const Part& p) { return p.kind->role == PartRole::Component; }

// A stable time stamp for the part of index k: KiCad matches footprints to
// symbols by it.
std::string Stamp(size_t k) {
    char text[64];
    std::snprintf(text, sizeof text, "00000000-0000-0000-0000-%012zx", k + 1);
    return text;
}

}  // namespace

std::string KicadNetlist(const Circuit& c, const std::string& source, const std::string& tool) {
    std::string out = "(export (version \"E\")\n";
    out += "  (design\n    (source " + Quoted(source) + ")\n    (tool " + Quoted(tool) + "))\n";
    out += "  (components";
    for (size_t k = 0; k < c.parts.size(); ++k) {
        const Part& p = c.parts[k];
        if (!IsComponent(p)) continue;
        out += "\n    (comp (ref " + Quoted(p.reference) + ")\n";
        out += "      (value " + Quoted(p.value.empty() ? p.library : p.value) + ")\n";
        out += "      (footprint \"\")\n";
        if (!p.partNumber.empty()) out += "      (fields\n        (field (name \"Part Number\") " + Quoted(p.partNumber) + "))\n";
        out += "      (libsource (lib \"telmox\") (part " + Quoted(p.library) + ") (description \"\"))\n";
        out += "      (sheetpath (names \"/\") (tstamps \"/\"))\n";
        out += "      (tstamps \"" + Stamp(k) + "\"))";
    }
    out += ")\n  (nets";
    int code = 0;
    for (const Net& net : c.nets) {
        std::string nodes;
        for (const NetPin& pin : net.pins) {
            const Part& p = c.parts[static_cast<size_t>(pin.part)];
            if (!IsComponent(p)) continue;
            nodes += "\n      (node (ref " + Quoted(p.reference) + ") (pin \"" + std::to_string(pin.pin) + "\"))";
        }
        if (nodes.empty()) continue;
        out += "\n    (net (code \"" + std::to_string(++code) + "\") (name " + Quoted(net.name) + ")" + nodes + ")";
    }
    out += "))\n";
    return out;
}
