// The starter library's symbols as netlists know them (part_kinds.h). The
// pin orders follow the symbols as drawn: the diodes' and the polarised
// parts' pin 1 is the anode or the plus side; the transistors' pin 1 the
// base or gate; NPN's collector is pin 2 (the arrow on pin 3, the emitter),
// PNP's emitter pin 2 (the arrow on the upper lead); the MOSFETs' body is
// tied to pin 3, their source.
#include "circuit/part_kinds.h"

#include <array>

namespace {

constexpr PartKind Kinds[] = {
    {"RESISTOR", PartRole::Component, "R", 'R', {1, 2}, "1k", SpiceModel::None},
    {"RESISTV", PartRole::Component, "R", 'R', {1, 2}, "1k", SpiceModel::None},
    {"CAP", PartRole::Component, "C", 'C', {1, 2}, "100n", SpiceModel::None},
    {"CAPV", PartRole::Component, "C", 'C', {1, 2}, "100n", SpiceModel::None},
    {"CAPPOL", PartRole::Component, "C", 'C', {1, 2}, "10u", SpiceModel::None},
    {"CAPPOLV", PartRole::Component, "C", 'C', {1, 2}, "10u", SpiceModel::None},
    {"INDUCTOR", PartRole::Component, "L", 'L', {1, 2}, "10u", SpiceModel::None},
    {"INDUCTV", PartRole::Component, "L", 'L', {1, 2}, "10u", SpiceModel::None},
    {"DIODE", PartRole::Component, "D", 'D', {1, 2}, "", SpiceModel::Diode},
    {"DIODEV", PartRole::Component, "D", 'D', {1, 2}, "", SpiceModel::Diode},
    {"LED", PartRole::Component, "D", 'D', {1, 2}, "", SpiceModel::Led},
    {"LEDV", PartRole::Component, "D", 'D', {1, 2}, "", SpiceModel::Led},
    {"ZENER", PartRole::Component, "D", 'D', {1, 2}, "", SpiceModel::Zener},
    {"ZENERV", PartRole::Component, "D", 'D', {1, 2}, "", SpiceModel::Zener},
    {"BATTERY", PartRole::Component, "B", 'V', {1, 2}, "9", SpiceModel::None},
    {"BATTERYV", PartRole::Component, "B", 'V', {1, 2}, "9", SpiceModel::None},
    {"NPN", PartRole::Component, "Q", 'Q', {2, 1, 3}, "", SpiceModel::Npn},
    {"PNP", PartRole::Component, "Q", 'Q', {3, 1, 2}, "", SpiceModel::Pnp},
    {"NMOS", PartRole::Component, "Q", 'M', {2, 1, 3, 3}, "", SpiceModel::Nmos},
    {"PMOS", PartRole::Component, "Q", 'M', {2, 1, 3, 3}, "", SpiceModel::Pmos},
    {"GROUND", PartRole::Ground, "", 0, {}, "", SpiceModel::None},
    {"SUPPLY", PartRole::Supply, "", 0, {}, "", SpiceModel::None},
    {"POT", PartRole::Component, "RV", 'X', {}, "", SpiceModel::None},
    {"XFORMER", PartRole::Component, "T", 'X', {}, "", SpiceModel::None},
    {"SWITCH", PartRole::Component, "SW", 'X', {}, "", SpiceModel::None},
    {"SWITCHV", PartRole::Component, "SW", 'X', {}, "", SpiceModel::None},
    {"FUSE", PartRole::Component, "F", 'X', {}, "", SpiceModel::None},
    {"FUSEV", PartRole::Component, "F", 'X', {}, "", SpiceModel::None},
    {"CRYSTAL", PartRole::Component, "Y", 'X', {}, "", SpiceModel::None},
    {"CRYSTALV", PartRole::Component, "Y", 'X', {}, "", SpiceModel::None},
    {"CONN2", PartRole::Component, "J", 'X', {}, "", SpiceModel::None},
};

constexpr PartKind OtherKind{nullptr, PartRole::Component, "U", 'X', {}, "", SpiceModel::None};

}  // namespace

const PartKind& PartKindOf(const std::string& libraryName) {
    for (const PartKind& k : Kinds)
        if (libraryName == k.library) return k;
    return OtherKind;
}
