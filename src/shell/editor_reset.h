// The whole editor reset: the shared state and, after it, the values that the
// mouse layer, the Draw menu, the arc tool and the test point book keep under
// the same reset.
#pragma once

// ResetEditorState, ResetPointerState, ResetDrawMenuState, ResetArcToolState,
// ResetTestPointBuffer, in that order.
void ResetWholeEditor();

// Makes ResetEditor (state/editor_state.h) run ResetWholeEditor. Called once by
// the start-up before its first reset.
void InstallEditorReset();
