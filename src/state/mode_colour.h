// The colour pick of the two display modes. Every dialog, menu and frame has
// a colour for the 16-colour modes and one for two-colour mode (colours 0 and
// 1 only); a table row keeps the two side by side and Pick chooses the one
// the adapter in use shows.
#pragma once

#include <cstdint>

#include "state/editor_state.h"

struct ModeColour {
    int16_t colour, twoColour;
};

inline int16_t Pick(ModeColour c) { return TwoColourMode ? c.twoColour : c.colour; }
