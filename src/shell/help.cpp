// The help viewer. The file is read afresh each time, so a help text put
// beside the program while it runs is shown at the next F1. It is looked up
// in the current directory first, then in the PC's data folder.
#include "shell/help.h"

#include "platform/dosfile.h"
#include "platform/graphics.h"
#include "shell/help_text.h"
#include "state/editor_state.h"
#include "toolkit/alarm_beep.h"
#include "toolkit/line_input.h"
#include "toolkit/mouse.h"
#include "toolkit/popup.h"

namespace {

struct HelpColours {
    int16_t text, frame;
};
constexpr HelpColours ColourWindow{2, 14};
constexpr HelpColours TwoColourWindow{1, 1};
constexpr int16_t NoFill = 0;
constexpr int16_t FrameStyle = 5;

HelpText Help;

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

    const HelpColours& c = TwoColourMode ? TwoColourWindow : ColourWindow;
    OpenPopup(4, 30, 634, 193, c.text, NoFill, FrameStyle, c.frame);
    uint16_t got = 0;
    BlockRead(f, &Help, HelpRecordSize, &got);
    IoResult();
    Close(f);
    IoResult();

    const std::vector<std::string> lines = HelpLinesOf(reinterpret_cast<const uint8_t*>(&Help), got);
    const int h = TextHeight("H");
    for (size_t i = 0; i < lines.size(); ++i)
        OutTextXY(2, static_cast<int>(i + 1) * h + 2, lines[i]);

    WaitKey();
    ClosePopup();
    if (wasShown) ShowCursor();
}
