// Ctrl-K's net marking (net_mark.h).
#include "store/net_mark.h"

#include <vector>

#include "formats/record_geometry.h"
#include "state/editor_state.h"
#include "toolkit/mouse.h"
#include "store/drawing_circuit.h"
#include "store/pages.h"
#include "store/transient_mark.h"
#include "toolkit/alarm_beep.h"

namespace {

// How far a pin's frame reaches round it, and a finding's.
constexpr int16_t PinFrame = 2, FindingFrame = 4;

// Takes a world point and gives a frame in drawing-area coordinates: with the page offset at 160,
// a pin at x = 170 lands on 10, and a reach of 2 makes the frame run from 8 to 12.
MarkFrame FrameAround(CircuitPoint at, int16_t reach) {
    const int16_t x = static_cast<int16_t>(at.x - PageXOffset()), y = static_cast<int16_t>(at.y - PageYOffset());
    return {static_cast<int16_t>(x - reach), static_cast<int16_t>(y - reach), static_cast<int16_t>(x + reach),
            static_cast<int16_t>(y + reach)};
}

}  // namespace

void MarkNetUnderPointer() {
    const DrawingCircuit d = ReadDrawingCircuit();
    const Circuit& c = d.circuit;
    // The pointer is in drawing-area coordinates and the circuit in world ones, so the page offset
    // is added here and taken off again for each mark.
    const CircuitPoint at{static_cast<int16_t>(PointerX + PageXOffset()), static_cast<int16_t>(PointerY + PageYOffset())};
    const int net = NetAt(c, d.records.data(), d.records.size(), at);
    std::vector<MarkFrame> frames;
    std::vector<MarkLine> lines;
    if (net >= 0) {
        for (uint32_t w : c.nets[static_cast<size_t>(net)].wires) {
            // A wire is an index into d.records, the same array NetAt was given; its mark runs
            // from the record's first point to its last.
            const RecordPoints p = PointsOf(d.records[w]);
            const RecordPoint a = p.at[0], b = p.at[p.count - 1];
            lines.push_back({static_cast<int16_t>(a.x - PageXOffset()), static_cast<int16_t>(a.y - PageYOffset()),
                             static_cast<int16_t>(b.x - PageXOffset()), static_cast<int16_t>(b.y - PageYOffset())});
        }
        // Pin numbers count from 1, the placed pins from 0.
        for (const NetPin& pin : c.nets[static_cast<size_t>(net)].pins)
            frames.push_back(FrameAround(c.parts[static_cast<size_t>(pin.part)].placed.pins[static_cast<size_t>(pin.pin - 1)], PinFrame));
    } else {
        for (const Finding& f : c.findings)
            if (f.kind == FindingKind::UnconnectedPin || f.kind == FindingKind::NearMiss) frames.push_back(FrameAround(f.at, FindingFrame));
    }
    ShowMark(frames, lines);
    // The beep depends on what ShowMark left showing, not on whether a net was found.
    if (!MarkShown()) AlarmBeep();
}
