// Library placement (tool 5), which follows loading a library: the
// component's outline follows the pointer while it fits the drawing area,
// and each right click stores one more copy of the component there.
#pragma once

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
// After a scroll's repaint: the outline, which is not in the store, drawn
// again over the new picture.
void PlacementScrolled();
