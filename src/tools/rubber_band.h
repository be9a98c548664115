// The rubber-band cycle every drawing tool shares: a left press starts a
// temporary figure at the pointer, pointer movements redraw it, a right
// press makes it permanent and Esc drops it. The cycle calls the tool in
// hand through its row of the tool table (tools/tool_table.h) and knows no
// tool by name. The main loop and the keyboard commands drive it.
#pragma once

#include <cstdint>

// A left press in the drawing area with no band: the buttons let go of, the
// tool's figure starts at the pointer with its rubber band.
void StartFigure();
// The tool's start once more at the pointer, while a band is active.
void StartShape();
// A pointer movement or a held button: with a band, the band follows the
// pointer (held at row 0 over the menu bar); without one, the guides do.
void TrackShape();
// The band off the screen: final, for good; otherwise for the next step.
void EraseRubberBand(bool final);
// A right press during a band: the figure drawn for good and stored; the
// line and placement go on from the pointer.
void CommitShape();
// Draws the active band once more as it stands, after a screen restore or
// an erase took it off for a change beneath it.
void RedrawRubberBand();
// The band removed, the guides back, the band over.
void CancelShape();

// A new left press during a band; false when the tool takes it for a drag
// step.
bool SwapHandle();
// The middle button: false when the tool takes it for a drag step.
bool MiddleButtonCommand();
// F5, the keyboard's middle button.
void MiddleKeyCommand();
// A right press: the commit with a band; without one, a drag step of a tool
// that keeps the right press, or else the pick erase at the pointer.
void RightPress();
// Esc: the band or the capture under way given up, the tool's own leaving,
// and the tool chosen in the Draw menu back in hand.
void CancelTool();

// A key the tool in hand takes as its own (tools/tool.h); false: the
// keyboard commands go on with it.
bool ToolKey(uint8_t ch, uint8_t scan);
// A command that is not the tool's own is about to run: true when the tool
// in hand gave its figure up for it (a selection ends); false when it keeps
// its figure, which then holds the command back as a drag does.
bool GiveWayToCommand();

// Sets the store's overlay hooks (store/overlays.h) to the tools' overlays:
// the guides, the measurement window and the band of a tool that outlives a
// scroll. Run when an editing session starts.
void InstallToolOverlays();
