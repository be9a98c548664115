// A mark over the drawing: frames drawn over what the drawing area shows to
// point something out (the text Find went to), kept until the next key or
// click, which takes it off before doing whatever it does. In the 16-colour
// modes the frames are XORed onto the screen and XORed off again; two-colour
// mode has no XOR path, so they are drawn in colour 1 and taken off by a
// repaint of the drawing area.
#pragma once

#include <cstdint>
#include <span>

// Drawing-area coordinates, both corners included; clipped to the area.
struct MarkFrame {
    int16_t x1, y1, x2, y2;
};

// Takes any mark off first; at most MaxMarkFrames frames are kept.
constexpr int MaxMarkFrames = 64;
void ShowMark(std::span<const MarkFrame> frames);
// Called by the main loop before a key is handled and when a button goes
// down; does nothing when no mark is shown.
void TakeMarkOff();
bool MarkShown();
// For a repaint that paints the area anew: the mark is gone with it.
void ForgetMark();
