// The order of the editor reset: the shared state first, then each subsystem
// above it that keeps values of its own under the same reset.
#include "shell/editor_reset.h"

#include "records/record_books.h"
#include "state/editor_state.h"
#include "toolkit/mouse.h"
#include "tools/arc_tool.h"
#include "tools/draw_menu.h"

void ResetWholeEditor() {
    ResetEditorState();
    ResetPointerState();
    ResetDrawMenuState();
    ResetArcToolState();
    ResetTestPointBuffer();
}

void InstallEditorReset() { ResetEditor = ResetWholeEditor; }
