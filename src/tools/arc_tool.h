// The elliptic arc tool (tool 4): its handles and its row of the tool
// table. An arc is built in two phases inside one rubber band:
// first the centre with a vertical and a horizontal radius handle
// (PickVerticalRadius, PickHorizontalRadius), then the start and end angle
// handles (PickStartAngle, PickEndAngle). Each phase shows two lines from the
// centre to its handles; one handle follows the pointer at a time.
#pragma once

#include <cstdint>

#include "state/editor_state.h"
#include "tools/tool.h"

// Drawing-area coordinates, kept from one arc to the next.
extern int16_t ArcCentreX, ArcCentreY;
extern int16_t ArcYHandle;              // the vertical radius handle is (ArcCentreX, ArcYHandle)
extern int16_t ArcXHandle;              // the horizontal radius handle is (ArcXHandle, ArcCentreY)
extern int16_t ArcStartX, ArcStartY;    // start-angle handle
extern int16_t ArcEndX, ArcEndY;        // end-angle handle
// The arc centre remembered when a guide is switched on with the arc tool.
extern int16_t GuideArcX, GuideArcY;

// Part of the editor reset: the remembered point to (0, 0).
void ResetArcToolState();

// The handle of a pick state, and the other handle of the same phase.
bool ArcHandleOf(ArcPick state, int16_t& x, int16_t& y);
ArcPick OtherHandle(ArcPick state);
// A left click during an arc: the other handle of the phase follows the
// pointer, and the pointer moves onto it.
void JumpPickPoint();

// Angle of the point (x, y) around the centre, in degrees 0..360, with the
// screen's y growing downwards: straight right 360, up 90, left 180, down
// 270; in the quadrants the plain angle shifted by +15 (upper right) or 20
// towards the nearer axis. A point on the centre gives 0.
int16_t ArcAngle(int16_t x, int16_t y);

// The arc's row of the tool table: the band's start, drag step (after the
// erase), erase and commit. ArcCommitShape returns false when the store
// refused the record, and then nothing is drawn.
void ArcStartShape();
void ArcTrackShape();
void ArcEraseRubberBand(bool final);
bool ArcCommitShape();
// On from the radius handles to the angle handles: the radius lines come
// off, the start angle's handle follows the pointer and the angle handles
// start at the pointer. With no band active only the pick state changes, so
// the next press starts in the angle phase around the last centre.
void StartArcAngles(const Band& band);
// The middle button (after its release) and F5 go on to the angles from
// the radius phase; in the angle phase the button is a drag step and F5
// does nothing.
bool ArcMiddleButton(const Band& band);
void ArcMiddleKey(const Band& band);
// Both handle lines of the current phase once more, for a two-colour screen
// restore that took them away.
void ArcDrawHandles();
// Esc: the next press starts a new arc.
void ArcCancel();
// A guide switched on crosses at the arc's centre, where the pointer goes
// when both are on; switched off, the pointer goes back to the centre
// remembered.
void ArcGuideSwitched(bool on, bool otherOn);
