// A mark over the drawing: frames and lines drawn over what the drawing
// area shows to point something out (the text Find went to, the net Ctrl-K
// marks), kept until the next key or click, which takes it off before doing
// whatever it does. In the 16-colour modes the mark is XORed onto the screen
// and XORed off again (each of its pixels turned yellow, white where the
// drawing is yellow already, so a wire of any colour shows marked);
// two-colour mode has no XOR path, so it is drawn in colour 1 (the lines
// thick) and taken off by a repaint of the drawing area.
#pragma once

#include <cstdint>
#include <span>

// Drawing-area coordinates, both corners included; clipped to the area.
struct MarkFrame {
    int16_t x1, y1, x2, y2;
};

// A line between two points, drawing-area coordinates; the part of it
// inside the area is drawn.
struct MarkLine {
    int16_t x1, y1, x2, y2;
};

// Takes any mark off first; at most MaxMarkFrames frames and MaxMarkLines
// lines are kept.
constexpr int MaxMarkFrames = 64;
constexpr int MaxMarkLines = 2048;
void ShowMark(std::span<const MarkFrame> frames, std::span<const MarkLine> lines = {});
// Called by the main loop before a key is handled and when a button goes
// down; does nothing when no mark is shown.
void TakeMarkOff();
bool MarkShown();
// For a repaint that paints the area anew: the mark is gone with it.
void ForgetMark();
