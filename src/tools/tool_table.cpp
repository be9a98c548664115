// The table of drawing tools. A row names the tool's handlers, each in the
// tool's own file; a handler left out does nothing (tools/tool.h). The
// flood fill is no row: it is what the middle button and F5 do with most
// tools in hand.
#include "tools/tool_table.h"

#include "state/editor_state.h"
#include "tools/arc_tool.h"
#include "tools/group_selection.h"
#include "tools/pin_marking.h"
#include "tools/placement.h"
#include "tools/shapes.h"
#include "tools/text_fill.h"

namespace {

// Each row is plain data, so a new tool needs no change to the lookup below. The fields must stand
// in the order Tool declares them, as C++ requires of designated initializers. The rectangle and
// the circle have a row for each value of FilledFigure; the two rows of a pair share their band
// handlers and differ only in the commit. The text row needs no track or commit, since its start
// does the whole job and ends the band itself.
constexpr Tool Tools[] = {
    {.mode = ToolRectangle, .filling = Filling::Outline, .start = RectangleBand, .track = RectangleBand,
     .erase = RectangleErase, .commit = CommitRectangle, .redraw = RectangleBand,
     .middleButton = FillWithButton, .middleKey = FillWithKey},
    {.mode = ToolRectangle, .filling = Filling::Filled, .start = RectangleBand, .track = RectangleBand,
     .erase = RectangleErase, .commit = CommitFilledBox, .redraw = RectangleBand,
     .middleButton = FillWithButton, .middleKey = FillWithKey},
    {.mode = ToolCircle, .filling = Filling::Outline, .start = CircleBand, .track = CircleBand,
     .erase = CircleErase, .commit = CommitCircle, .redraw = CircleBand,
     .middleButton = FillWithButton, .middleKey = FillWithKey},
    {.mode = ToolCircle, .filling = Filling::Filled, .start = CircleBand, .track = CircleBand,
     .erase = CircleErase, .commit = CommitFilledCircle, .redraw = CircleBand,
     .middleButton = FillWithButton, .middleKey = FillWithKey},
    {.mode = ToolLine, .start = LineBand, .track = LineBand, .erase = LineErase, .commit = CommitLine,
     .resume = ResumeLine, .redraw = LineBand, .middleButton = FillWithButton, .middleKey = FillWithKey},
    {.mode = ToolArc, .start = ArcStartShape, .track = ArcTrackShape, .erase = ArcEraseRubberBand,
     .commit = ArcCommitShape, .redraw = ArcDrawHandles, .swapHandle = JumpPickPoint,
     .middleButton = ArcMiddleButton, .middleKey = ArcMiddleKey, .cancel = ArcCancel,
     .guideSwitched = ArcGuideSwitched},
    {.mode = ToolText, .start = TextStartShape, .middleButton = FillWithButton, .middleKey = FillWithKey},
    {.mode = ToolPlacement, .start = PlacementStartShape, .track = PlacementTrackShape, .erase = PlacementErase,
     .commit = PlacementCommitShape, .resume = PlacementResume, .redraw = PlacementStartShape,
     .middleButton = FillWithButton, .middleKey = FillWithKey, .cancel = PlacementCancel,
     .scrolled = PlacementScrolled, .key = PlacementKey, .ownsPointer = true, .viewKeys = true},
    {.mode = ToolSelection, .start = SelectionStart, .track = SelectionTrack, .erase = SelectionErase,
     .commit = SelectionCommit, .resume = SelectionResume, .redraw = SelectionRedraw, .swapHandle = SelectionPickUp,
     .middleButton = SelectionMiddleButton, .middleKey = SelectionMiddleKey, .cancel = SelectionCancel,
     .key = SelectionKey, .leave = SelectionLeave, .keepsRightPress = true},
    {.mode = ToolPinMarking, .start = MarkPin, .middleButton = EndPinMarkingButton, .middleKey = EndPinMarkingKey,
     .cancel = PinMarkingCancel, .keepsRightPress = true, .ownsPointer = true},
};

// For a ToolMode outside the table (none the program sets): a drag does
// nothing, the middle button fills.
constexpr Tool NoTool = {.mode = ToolRectangle, .middleButton = FillWithButton, .middleKey = FillWithKey};

// With FilledFigure true and the rectangle in hand, the Outline row compares true with false and
// is passed over; the Filled row compares true with true and is taken.
bool Serves(const Tool& t) {
    if (t.mode != ToolMode) return false;
    // Decided before FilledFigure is looked at: that switch may stand either way while such a tool
    // is in hand, and must not hide its only row.
    if (t.filling == Filling::Either) return true;
    return FilledFigure == (t.filling == Filling::Filled);
}

}  // namespace

// The row is looked up afresh on each call, so a change of ToolMode, FilledFigure or
// CaptureFramePending shows at the next call, while a Tool kept from an earlier one still holds
// the old handlers.
Tool CurrentTool() {
    // A copy, because the table is constant and a capture frame alters the row. If no row serves,
    // NoTool stays, whose mode reads ToolRectangle whatever ToolMode holds.
    Tool tool = NoTool;
    for (const Tool& t : Tools) {
        if (Serves(t)) {
            tool = t;
            break;
        }
    }
    // Must follow the search, which would otherwise overwrite the frame's handlers with the plain
    // row.
    if (CaptureFramePending) FrameWith(tool);
    return tool;
}
