// Popup windows: nested rectangles of the screen whose background is saved
// on open and put back on close, at most four deep.
#pragma once

#include <cstdint>

constexpr int MaxPopupDepth = 4;
extern int PopupDepth;

void OpenPopup(int16_t left, int16_t top, int16_t right, int16_t bottom,
               int16_t textColour, int16_t fillColour, int16_t frameStyle, int16_t frameColour);
void ClosePopup();
void ResetPopups();
