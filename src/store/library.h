// The component library: capturing part of the drawing, saving and loading
// library files, and the state placement uses.
#pragma once

#include <cstdint>

extern int16_t GhostX1, GhostY1;        // placement position of the component
extern int16_t captureMinX, captureMinY; // top-left of the capture frame

void StartCapture();     // F6
void EndCapture();       // F7
void SaveLibrary();      // after pin marking ends
void LoadLibrary();      // File menu "Get library"
