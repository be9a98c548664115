// The page's front-end: the machine's hooks in a browser tab. The program
// runs on the page's own thread; each poll that finds nothing for a while,
// and any busy stretch of more than a few milliseconds, yields to the
// browser through Asyncify, so the page stays responsive and an idle editor
// leaves the CPU idle. The page's script hands host input in through the
// functions of web_exports.cpp; they queue it, and the polls take it in.
#pragma once

#include <cstdint>

#include "frontends/shared/key_table.h"

// Installs the hooks. Called by main before ResetMachine.
void InstallWebFrontend();

// The RGBA pixel (as a canvas's ImageData holds it) that a framebuffer
// value shows.
uint32_t PageRgba(uint8_t colour, bool twoColour);

// Host input, as the page's listeners report it.
void QueueKey(uint8_t ch, uint8_t scan);
void QueueCtrlBreak();
// The pointer at a point of the canvas (CSS pixels), with the buttons held
// (bit 0 left, 1 right, 2 middle, as the mouse driver counts them).
void QueuePointer(double cssX, double cssY, uint16_t buttons);
// The canvas's size changed: CSS pixels and device pixels per CSS pixel.
void SetCanvasSize(int cssW, int cssH, double devicePixelRatio);
// Screen pixel -> the canvas's point (CSS pixels) at the pixel's centre.
void ScreenPointOnCanvas(int x, int y, int& cssX, int& cssY);

// The program has ended: the screen as it left it, without the driver's
// cursor (the page says over it that the program ended).
void PresentLastScreen();

// A poll waiting for host input returns at once.
void WakeProgram();

// The drawing changed since it was loaded or saved, as the program says
// (platform/document_status.h).
bool DrawingChanged();
