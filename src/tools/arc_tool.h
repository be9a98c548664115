// The elliptic arc tool's handles (press, drag, commit branches of the cycle).
#pragma once

#include <cstdint>

// Handle points of the two pick pairs, drawing-area coordinates.
extern int16_t ArcHandle1UpX, ArcHandle1UpY, ArcHandle1RightX, ArcHandle1RightY;
extern int16_t ArcHandle2UpX, ArcHandle2UpY, ArcHandle2RightX, ArcHandle2RightY;
// The arc tool's remembered point for guide toggles.
extern int16_t ArcGuideX, ArcGuideY;

// Part of the editor reset: the remembered point to (0, 0).
void ResetArcToolState();

void ArcStartShape();
void ArcTrackShape();
void ArcEraseRubberBand(bool final);
void ArcCommitShape();
