// The basic shapes: rectangle (filled box), circle (filled circle) and line,
// which goes on as a polyline. Their rows of the tool table are made of
// these handlers.
#pragma once

#include <cstdint>

// The circle band's radius, as the pointer last set it.
extern int16_t CircleRadius;

// 2r + round(0.2r), truncated to 16 bits.
int16_t ScaledRadius(int16_t r);

// The band from the anchor to the pointer: kernel drawing over the saved
// screen in two-colour mode, XOR otherwise. Start, drag step and redraw.
void RectangleBand();
void CircleBand();
void LineBand();
// In 16-colour mode the band drawn for the previous pointer XORed once more.
void RectangleErase(bool final);
void CircleErase(bool final);
void LineErase(bool final);
// The shape drawn for good and its record stored; false when the store
// refused the record, and then nothing is drawn either.
bool CommitRectangle();
bool CommitFilledBox();
bool CommitCircle();
bool CommitFilledCircle();
bool CommitLine();
// The polyline goes on from the end point just stored.
void ResumeLine();
