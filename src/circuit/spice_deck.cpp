// The SPICE deck (circuit_files.h). Node and element names are made of
// what SPICE takes in a name (letters, digits, underscores), so a label of
// any characters makes a deck that reads; the ground net is node 0.
#include "circuit/circuit_files.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <set>

namespace {

std::string Upper(std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return s;
}

// A name as SPICE reads one: a rail's sign as a letter ("+12V" P12V),
// every other character an underscore.
std::string SpiceName(const std::string& text) {
    std::string out;
    for (char ch : text) out += ch == '+' ? 'P' : ch == '-' ? 'M' : std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' ? ch : '_';
    return out.empty() ? "_" : out;
}

// A comment's text: printable ASCII, anything else a question mark.
std::string CommentText(const std::string& text) {
    std::string out;
    for (char ch : text) out += ch >= 0x20 && ch < 0x7F ? ch : '?';
    return out;
}

// The number a drawn value stands for, as SPICE writes it: "10K" 10k,
// "4.7u" 4.7u, "4K7" 4.7k, "2R2" 2.2, "1M" 1Meg (a drawing's M is mega, as
// on a resistor's band; m is milli), "9V" 9; units (V, F, H, A, ohm and the
// code page's Ohm and micro signs) are dropped. "" when it is no number.
std::string SpiceNumber(const std::string& value) {
    struct Scale {
        char letter;
        const char* spice;
    };
    static constexpr Scale Scales[] = {{'T', "T"}, {'G', "G"}, {'M', "Meg"}, {'k', "k"}, {'K', "k"}, {'m', "m"},
                                       {'u', "u"}, {'U', "u"}, {'\xE6', "u"}, {'n', "n"}, {'N', "n"}, {'p', "p"},
                                       {'P', "p"}, {'f', "f"}, {'R', ""}, {'r', ""}};
    size_t i = 0;
    std::string mantissa;
    if (i < value.size() && (value[i] == '+' || value[i] == '-')) mantissa += value[i++];
    const size_t digits = i;
    while (i < value.size() && (std::isdigit(static_cast<unsigned char>(value[i])) || value[i] == '.')) mantissa += value[i++];
    if (i == digits || mantissa.find('.') != mantissa.rfind('.') || mantissa.back() == '.') return "";
    std::string suffix;
    if (i < value.size()) {
        // "MEG" and "meg" spelled out.
        if (value.size() - i >= 3 && Upper(value.substr(i, 3)) == "MEG") {
            suffix = "Meg";
            i += 3;
        } else {
            for (const Scale& s : Scales)
                if (value[i] == s.letter) {
                    suffix = s.spice;
                    ++i;
                    // 4K7: the scale letter stands for the decimal point.
                    if (mantissa.find('.') == std::string::npos && i < value.size() && std::isdigit(static_cast<unsigned char>(value[i]))) {
                        mantissa += '.';
                        while (i < value.size() && std::isdigit(static_cast<unsigned char>(value[i]))) mantissa += value[i++];
                    }
                    break;
                }
        }
    }
    static constexpr const char* Units[] = {"", "V", "F", "H", "A", "OHM", "OHMS", "\xEA"};
    const std::string rest = Upper(value.substr(i));
    for (const char* u : Units)
        if (rest == u) return mantissa + suffix;
    return "";
}

// A rail's voltage: its name read as a number, "+9V" 9, "-12V" -12; "" for
// a name that is none (VCC).
std::string RailVoltage(const std::string& name) { return SpiceNumber(name); }

struct ModelDefault {
    SpiceModel model;
    const char* name;   // the model a part without a value refers to
    const char* type;   // and its SPICE type and parameters
    const char* parameters;
};
constexpr ModelDefault ModelDefaults[] = {
    {SpiceModel::Diode, "D_DEFAULT", "D", "IS=2.5n RS=0.5 N=1.75 BV=100 IBV=100n"},
    {SpiceModel::Led, "LED_DEFAULT", "D", "IS=1e-22 RS=6 N=1.5 BV=5 IBV=10u"},
    {SpiceModel::Zener, "DZ_DEFAULT", "D", "IS=1e-14 RS=5 BV=5.1 IBV=1m"},
    {SpiceModel::Npn, "NPN_DEFAULT", "NPN", "IS=1e-14 BF=100 VAF=100 CJE=10p CJC=5p TF=0.3n"},
    {SpiceModel::Pnp, "PNP_DEFAULT", "PNP", "IS=1e-14 BF=100 VAF=100 CJE=10p CJC=5p TF=0.3n"},
    {SpiceModel::Nmos, "NMOS_DEFAULT", "NMOS", "LEVEL=1 VTO=1.5 KP=0.1 LAMBDA=0.01"},
    {SpiceModel::Pmos, "PMOS_DEFAULT", "PMOS", "LEVEL=1 VTO=-1.5 KP=0.05 LAMBDA=0.01"},
};

const ModelDefault& DefaultOf(SpiceModel m) {
    for (const ModelDefault& d : ModelDefaults)
        if (d.model == m) return d;
    return ModelDefaults[0];
}

// A part's SPICE element can be written by its kind when its library has
// every pin the element takes.
bool ByKind(const Part& p) {
    if (p.kind->spice == 'X' || p.kind->spice == 0) return false;
    for (uint8_t pin : p.kind->spicePins)
        if (pin > p.placed.pins.size()) return false;
    return true;
}

}  // namespace

bool SpiceAnalysisLine(const std::string& text, std::string& line) {
    static constexpr const char* Analyses[] = {"op", "dc", "ac", "tran", "tf", "noise", "disto", "sens", "pz", "sp"};
    if (text.empty() || text.size() > 200) return false;
    for (char ch : text)
        if (ch < 0x20 || ch > 0x7E) return false;
    line = text[0] == '.' ? text : "." + text;
    const size_t end = line.find(' ');
    std::string word = line.substr(1, end == std::string::npos ? std::string::npos : end - 1);
    for (char& ch : word) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (const char* a : Analyses)
        if (word == a) return true;
    return false;
}

std::string SpiceDeck(const Circuit& c, const std::string& title, const std::string& analysisLine) {
    // Node names: 0 for ground, each other net its own name made unique.
    std::vector<std::string> node(c.nets.size());
    std::set<std::string> taken{"0"};
    for (size_t k = 0; k < c.nets.size(); ++k) {
        if (c.nets[k].ground) {
            node[k] = "0";
            continue;
        }
        std::string name = SpiceName(c.nets[k].name);
        for (int n = 2; taken.count(Upper(name)) != 0; ++n) name = SpiceName(c.nets[k].name) + "_" + std::to_string(n);
        taken.insert(Upper(name));
        node[k] = name;
    }
    std::string out = "* " + CommentText(title) + ", the drawing read as a circuit\n";
    // SPICE solves a circuit against node 0: say so where nothing is ground.
    if (std::none_of(c.nets.begin(), c.nets.end(), [](const Net& n) { return n.ground; }))
        out += "* no GROUND symbol is wired in: SPICE needs node 0 to solve the circuit\n";
    std::set<std::string> elements;
    auto elementName = [&](char letter, const std::string& reference) {
        std::string name = SpiceName(reference);
        if (std::toupper(static_cast<unsigned char>(name[0])) != letter) name = std::string(1, letter) + name;
        const std::string base = name;
        for (int n = 2; elements.count(Upper(name)) != 0; ++n) name = base + "_" + std::to_string(n);
        elements.insert(Upper(name));
        return name;
    };
    std::map<std::string, std::pair<std::string, SpiceModel>> models;   // upper case -> the name, its kind
    std::map<std::string, size_t> subcircuits;     // library -> pins
    for (size_t k = 0; k < c.parts.size(); ++k) {
        const Part& p = c.parts[k];
        if (p.kind->role != PartRole::Component) continue;
        std::string nodes;
        if (!ByKind(p)) {
            for (size_t pin = 0; pin < p.placed.pins.size(); ++pin) nodes += " " + node[static_cast<size_t>(c.pinNet[k][pin])];
            const std::string sub = SpiceName(p.library);
            subcircuits.emplace(sub, p.placed.pins.size());
            out += elementName('X', p.reference) + nodes + " " + sub + "\n";
            continue;
        }
        for (uint8_t pin : p.kind->spicePins)
            if (pin > 0) nodes += " " + node[static_cast<size_t>(c.pinNet[k][pin - 1])];
        const std::string name = elementName(p.kind->spice, p.reference);
        if (p.kind->model != SpiceModel::None) {
            // The value names the model when it is a name; the deck gives it
            // the kind's default parameters.
            const ModelDefault& d = DefaultOf(p.kind->model);
            std::string model = p.value.empty() ? d.name : SpiceName(p.value);
            const auto known = models.find(Upper(model));
            if (known != models.end() && known->second.second != p.kind->model) model += std::string("_") + d.type;
            models.emplace(Upper(model), std::make_pair(model, p.kind->model));
            out += name + nodes + " " + model + "\n";
            continue;
        }
        std::string value = SpiceNumber(p.value);
        if (value.empty()) value = p.kind->defaultValue;
        out += name + nodes + (p.kind->spice == 'V' ? " DC " : " ") + value;
        if (SpiceNumber(p.value).empty())
            out += p.value.empty() ? " ; no value drawn" : " ; the drawn value is no number";
        out += "\n";
    }
    // The rails that name a voltage get a source to ground.
    std::set<std::string> rails;
    for (size_t k = 0; k < c.nets.size(); ++k) {
        const Net& net = c.nets[k];
        if (net.ground || !net.named) continue;
        bool rail = false;
        for (const NetPin& pin : net.pins)
            if (c.parts[static_cast<size_t>(pin.part)].kind->role == PartRole::Supply) rail = true;
        const std::string volts = RailVoltage(net.name);
        if (rail && !volts.empty()) out += elementName('V', "RAIL_" + node[k]) + " " + node[k] + " 0 DC " + volts + "\n";
    }
    for (const auto& [key, model] : models) {
        const ModelDefault& d = DefaultOf(model.second);
        out += ".model " + model.first + " " + d.type + "(" + d.parameters + ")\n";
    }
    for (const auto& [name, pins] : subcircuits) {
        out += ".subckt " + name;
        for (size_t pin = 1; pin <= pins; ++pin) out += " p" + std::to_string(pin);
        out += "\n* a stub: put the part's own model here; until then each pin has 1G to ground\n";
        for (size_t pin = 1; pin <= pins; ++pin) out += "R" + std::to_string(pin) + " p" + std::to_string(pin) + " 0 1G\n";
        out += ".ends " + name + "\n";
    }
    out += analysisLine + "\n";
    // In batch mode ngspice runs an analysis other than the operating point
    // only with something to print: the voltages of the nets with names.
    const size_t blank = analysisLine.find(' ');
    std::string kind = analysisLine.substr(1, blank == std::string::npos ? std::string::npos : blank - 1);
    for (char& ch : kind) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (kind == "tran" || kind == "dc" || kind == "ac") {
        std::string voltages;
        for (size_t k = 0; k < c.nets.size(); ++k)
            if (!c.nets[k].ground && !c.nets[k].pins.empty()) voltages += (kind == "ac" ? " vm(" : " v(") + node[k] + ")";
        if (!voltages.empty()) out += ".print " + kind + voltages + "\n";
    }
    out += ".end\n";
    return out;
}
