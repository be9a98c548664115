// Ctrl-P (see drawing_print.h): the front-end's printer, and its answer in
// a message box.
#include "shell/drawing_print.h"

#include "platform/graphics.h"
#include "state/drawing_area.h"
#include "toolkit/alarm_beep.h"
#include "toolkit/line_input.h"
#include "toolkit/mouse.h"
#include "toolkit/popup.h"

namespace {

DrawingPrinter Printer = nullptr;

constexpr PopupColours MessageColours = {{15, 0}, {8, 1}, 1, {5, 1}};
constexpr int16_t MessageLeft = 120, MessageTop = 70, MessageRight = 500;
constexpr int16_t LineHeight = 10, TextX = 8;
constexpr int MaxLines = 3;

}  // namespace

// A later call replaces the printer, and nullptr brings back the beep.
void SetDrawingPrinter(DrawingPrinter printer) { Printer = printer; }

void PrintDrawingCommand() {
    // Leaves before the cursor is hidden, so HideCursor and ShowCursor stay paired.
    if (Printer == nullptr) {
        AlarmBeep();
        return;
    }
    HideCursor();
    const std::string said = Printer();
    SelectDrawingArea();
    ApplyDrawingAttributes();
    if (!said.empty()) {
        std::string lines[MaxLines];
        int n = 0;
        // Text past the third line is dropped. "a\nb" is cut at 0 and 2, giving n = 2; a closing
        // '\n' adds an empty line, since at may equal the size.
        for (size_t at = 0; at <= said.size() && n < MaxLines;) {
            const size_t end = said.find('\n', at);
            lines[n++] = said.substr(at, end == std::string::npos ? std::string::npos : end - at);
            if (end == std::string::npos) break;
            at = end + 1;
        }
        // Two lines put the bottom at 70 + 10 * 4 + 4 = 114 and the key prompt at y = 34, a blank
        // row below the text.
        OpenPopup(MessageLeft, MessageTop, MessageRight,
                  static_cast<int16_t>(MessageTop + LineHeight * (n + 2) + 4), MessageColours);
        for (int i = 0; i < n; ++i) OutTextXY(TextX, 4 + LineHeight * i, lines[i]);
        OutTextXY(TextX, 4 + LineHeight * (n + 1), "Press any Key!");
        WaitKey();
        ClosePopup();
        // Selected again because the message box came after the first selection.
        SelectDrawingArea();
        ApplyDrawingAttributes();
    }
    ShowCursor();
}
