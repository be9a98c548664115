// Popup windows: nested rectangles of the screen whose background is saved
// on open and put back on close, at most four deep.
#pragma once

#include <cstdint>

#include "state/mode_colour.h"

constexpr int MaxPopupDepth = 4;
extern int PopupDepth;

void OpenPopup(int16_t left, int16_t top, int16_t right, int16_t bottom,
               int16_t textColour, int16_t fillColour, int16_t frameStyle, int16_t frameColour);
// A dialog's popup colours in both display modes: text, fill, frame style
// and frame colour.
struct PopupColours {
    ModeColour text, fill;
    int16_t frameStyle;
    ModeColour frame;
};
void OpenPopup(int16_t left, int16_t top, int16_t right, int16_t bottom, const PopupColours& colours);
void ClosePopup();
void ResetPopups();
