// The question that asks which way to go (a pin's lead, a replicate's
// copies): its popup, text and the keys that answer it.
#pragma once

#include <cstdint>

#include "toolkit/popup.h"

constexpr PopupColours DirectionPromptColours = {{14, 1}, {1, 0}, 5, {15, 1}};

// Opens the question's popup and writes the question in it; the caller reads
// the answer and closes the popup.
void OpenDirectionPrompt();

// True for the upper-case answers: U, D, L and R.
inline bool IsDirectionKey(uint8_t c) { return c == 'U' || c == 'D' || c == 'L' || c == 'R'; }
