// What a part is, by the library it was placed from: the starter library's
// symbols as the netlists know them (the reference's letters, the SPICE
// element, which pin is which, the value a part without one gets), and the
// two that are no part at all but name a net (the ground symbol, the rail).
// A library of any other name is a part of its own kind: "U" references and
// a subcircuit call in the SPICE deck.
#pragma once

#include <cstdint>
#include <string>

enum class PartRole : uint8_t {
    Component,   // a part of the circuit, in the netlist and the bill of materials
    Ground,      // its pin is the ground net (SPICE node 0)
    Supply,      // its pin is the rail its label names
};

// The default model a SPICE element of the kind refers to.
enum class SpiceModel : uint8_t { None, Diode, Led, Zener, Npn, Pnp, Nmos, Pmos };

struct PartKind {
    const char* library;        // the library's name, upper case; nullptr: any other library
    PartRole role;
    const char* prefix;         // the reference's letters
    char spice;                 // the SPICE element's letter; 'X' a subcircuit call
    // The library's pin numbers in the order the SPICE element takes its
    // nodes (collector, base, emitter; drain, gate, source, bulk); 0 ends.
    uint8_t spicePins[5];
    const char* defaultValue;   // a part drawn without a value: its SPICE value
    SpiceModel model;
};

// The kind of the library named (upper case, without ".LIB").
const PartKind& PartKindOf(const std::string& libraryName);
