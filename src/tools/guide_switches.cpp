// Switching the guides. During a drag the band and the guides share the
// screen: in two-colour mode a guide comes off with the restore of the saved
// drawing area, which takes the band with it, so the band is drawn again.
// The tool in hand may aim the guides (the arc's cross at its centre).
#include "tools/guide_switches.h"

#include "state/drawing_area.h"
#include "state/editor_state.h"
#include "toolkit/mouse.h"
#include "tools/guides.h"
#include "tools/rubber_band.h"
#include "tools/tool_table.h"

namespace {

// Alt-H and Alt-V; `other` is the guide the key does not switch.
void ToggleGuide(bool& guide, bool other) {
    const bool band = RubberBandActive;
    const Tool tool = CurrentTool();
    if (!band) HideCursor();
    if (!guide) {
        HideGuides(TwoColourMode);
        if (!band) SaveDrawingArea();
        if (tool.guideSwitched != nullptr) tool.guideSwitched(true, other);
        guide = true;
        ShowGuides();
        // The restore of the other guide took the band away with it.
        if (band && other && TwoColourMode) RedrawRubberBand();
    } else {
        HideGuides(true);
        guide = false;
        ShowGuides();   // the other guide, if it is on
        if (tool.guideSwitched != nullptr) tool.guideSwitched(false, other);
        if (band && TwoColourMode) RedrawRubberBand();
    }
    if (!band) ShowCursor();
    SelectDrawingArea();
}

}  // namespace

void ToggleHGuide() { ToggleGuide(HorizontalGuide, VerticalGuide); }
void ToggleVGuide() { ToggleGuide(VerticalGuide, HorizontalGuide); }

void ToggleGuideTicks() {
    const bool band = RubberBandActive;
    if ((!HorizontalGuide && !VerticalGuide) || (band && TwoColourMode)) {
        GuideTicks = !GuideTicks;
        if (band) TrackShape();   // draws the figure and the guides again
        return;
    }
    if (!band) HideCursor();
    HideGuides(true);
    GuideTicks = !GuideTicks;
    ShowGuides();
    if (!band) ShowCursor();
}
