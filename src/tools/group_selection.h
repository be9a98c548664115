// Group editing: a selection of records made by a frame (Ctrl-E) or of the
// whole page shown (Ctrl-A), shown by its dotted box until it ends, and what
// can be done with it: moved with the mouse, deleted (Del), copied (Ctrl-C),
// cut (Ctrl-X), mirrored (Ctrl-M left to right, Ctrl-U upside down); and the
// copy pasted (Ctrl-V) as often as wanted. These are keys and a mode the
// DOS program never had; its keys, menus and files are as they were.
//
// The selection is the tool in hand while it lasts (ToolSelection, one row
// of the tool table), and its box is that tool's rubber band: the box is
// XORed on the screen in the 16-colour modes and drawn over the saved
// drawing area in two-colour mode, as every band is. Any command that is
// not the selection's own ends it first (the row's leave). Each edit is one
// pass of the main loop, so one step of the undo history.
#pragma once

#include <cstdint>

#include "store/group_edit.h"
#include "tools/tool.h"

// Ctrl-E: the next left press in the drawing area anchors a frame, moving
// drags it dotted, a right click closes it and selects every visible record
// whose extent lies wholly inside it (nothing inside: no selection).
void BeginFrameSelection();
// Ctrl-A: every visible record whose extent lies wholly inside the page
// shown is selected; none: nothing happens.
void SelectPageShown();
// Ctrl-V: the copy's box follows the pointer, its top-left at the pointer,
// and every right click places one copy after the drawing; Esc ends it.
// Nothing without a copy. The copy lasts the run, across loads and Clear
// memory.
void BeginPaste();

// Ctrl-M and Ctrl-U: the axis they mirror about; false for any other key.
// Ctrl-M is told from Enter, which types the same character, by the M
// key's scan code.
bool MirrorKeyAxis(uint8_t ch, uint8_t scan, MirrorAxis& axis);

// The selection's row of the tool table.
void SelectionStart();
void SelectionTrack();
void SelectionErase(bool final);
// The frame closed, the box dropped, or a copy placed; false when the
// selection ended (an empty frame, a copy the store refused).
bool SelectionCommit();
void SelectionResume();
void SelectionRedraw();
// A left press inside the box picks the selection up.
void SelectionPickUp();
bool SelectionMiddleButton(const Band& band);
void SelectionMiddleKey(const Band& band);
void SelectionCancel();
bool SelectionKey(const Band& band, uint8_t ch, uint8_t scan);
void SelectionLeave(const Band& band);

// What the tests read: the positions selected (empty with no selection),
// the copy's records, and whether the box is carried or a copy pasted.
const RecordPositions& SelectedRecords();
size_t ClipboardSize();
bool SelectionCarried();
bool SelectionPasting();
// Forgets the copy (a test's fresh start; the program never does).
void ForgetClipboard();
