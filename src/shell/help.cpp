// The help viewer. The file is read afresh each time, so a help text put
// beside the program while it runs is shown at the next F1. It is looked up
// in the current directory first, then in the PC's data folder.
#include "shell/help.h"

#include "formats/byte_source.h"
#include "formats/help_format.h"
#include "platform/dosfile.h"
#include "platform/graphics.h"
#include "state/drawing_area.h"
#include "state/editor_state.h"
#include "toolkit/alarm_beep.h"
#include "toolkit/line_input.h"
#include "toolkit/mouse.h"
#include "toolkit/popup.h"

namespace {

// No fill: the window is cleared to black.
constexpr PopupColours HelpColours = {{2, 1}, {0, 0}, 5, {14, 1}};

}  // namespace

void ShowHelp() {
    DosFile f;
    Assign(f, HelpFileName);
    // Byte-sized records, so that a file shorter than the record still
    // gives the lines it holds.
    Reset(f, 1);
    if (IoResult() != 0) {
        AlarmBeep();
        return;
    }
    const bool wasShown = CursorShown;
    if (wasShown) HideCursor();

    OpenPopup(4, 30, 634, 193, HelpColours);
    ByteSource source = DosFileSource(f);
    const std::vector<std::string> lines = ReadHelpLines(source);
    Close(f);
    IoResult();

    const int h = TextHeight("H");
    for (size_t i = 0; i < lines.size(); ++i)
        OutTextXY(2, static_cast<int>(i + 1) * h + 2, lines[i]);

    WaitKey();
    ClosePopup();
    // The drawing's own kernel settings, whatever popup lies beneath (the
    // measurement window stays open under every dialog).
    SelectDrawingArea();
    ApplyDrawingAttributes();
    if (wasShown) ShowCursor();
}
