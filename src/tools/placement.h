// Library placement (tool 5), which follows loading a library: the
// component's outline follows the pointer while it fits the drawing area,
// and each right click stores one more copy of the component there.
#pragma once

#include <cstdint>

#include "tools/tool.h"

// The placement's row of the tool table.
void PlacementStartShape();
void PlacementTrackShape();
void PlacementErase(bool final);
// False when the store could not take the whole copy (nothing is stored
// then, and placement ends like any refused figure).
bool PlacementCommitShape();
// After a copy: the outline back at its place for the next one.
void PlacementResume();
// Esc: the component's records released, the pointer free again.
void PlacementCancel();
// Ctrl-M and Ctrl-U: the component mirrored in its frame, its outline and
// pins at once and every copy placed after; other keys are not its own.
bool PlacementKey(const Band& band, uint8_t ch, uint8_t scan);
// After a scroll's repaint: the outline, which is not in the store, drawn
// again over the new picture.
void PlacementScrolled();
