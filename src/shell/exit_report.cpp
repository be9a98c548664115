// The exit handler. A normal end passes straight through; every other end
// (the program's own stops with an exit code, a run-time error, Ctrl-Break)
// goes back to text mode and shows a framed report of the code and its
// cause, waits for a key and lets the process end with code 0.
#include "shell/exit_report.h"

#include <cstdio>
#include <string>

#include "platform/graphics.h"
#include "platform/textscreen.h"
#include "shell/host_close.h"
#include "store/recovery.h"
#include "toolkit/line_input.h"

ExitHandler SavedExitHandler = nullptr;

namespace {

struct ExitCause {
    int code;
    const char* text;
};
constexpr ExitCause ExitCauses[] = {
    {16, "BGI graphics Error!"},
    {32, "Graphics Card Error!"},
    {128, "Memory Error!"},
    {255, "CTRL-Break!!!"},
};

const char* CauseText(int code) {
    for (const ExitCause& c : ExitCauses) {
        if (c.code == code) return c.text;
    }
    return "";
}

std::string AddressText(uint16_t segment, uint16_t offset) {
    char text[24];
    std::snprintf(text, sizeof text, "At Address> %04X:%04X", segment, offset);
    return text;
}

// Window and text positions, 1-based screen cells.
constexpr int WindowLeft = 10, WindowTop = 5, WindowRight = 70, WindowBottom = 15;
constexpr int TextColumn = 15;

}  // namespace

void ExitReport() {
    NoteProgramEnding();
    if (Process.exitCode != 0) {
        // Not a clean end: the drawing's unsaved changes outlast it.
        KeepRecoveryNow();
        if (GraphicsActive()) CloseGraph();
        SetTextMode();
        TextColor(3);
        TextBackground(0);
        OpenTextWindow(WindowLeft, WindowTop, WindowRight, WindowBottom, FrameDouble, 14, 0);

        GotoXY(TextColumn, 6);
        WriteText("Error #" + std::to_string(Process.exitCode) + ", program terminated: ");
        GotoXY(TextColumn, 8);
        if (Process.errorSet) WriteText(AddressText(Process.errorSegment, Process.errorOffset));
        else WriteText(CauseText(Process.exitCode));
        GotoXY(TextColumn, 10);
        WriteText("Please write down the information shown above");
        GotoXY(TextColumn, 12);
        WriteText("and report it to the maker of Telmox 2.0.");

        WaitKey();
        CloseTextWindow();
        ClrScr();
        Process.errorSet = false;
        Process.exitCode = 0;
    }
    // The handlers that were in place before ours still run, after either end.
    Process.exitProc = SavedExitHandler;
}
