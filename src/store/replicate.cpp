// Replicate. The source records are fixed when the command starts, so the
// copies it makes are not copied again within the same command; pressing F3
// once more copies the sources and the first copies together. Copies are
// inserted at the insertion point like any new record, before any erased
// records, which stay restorable behind them.
#include "store/replicate.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "formats/record_geometry.h"
#include "platform/graphics.h"
#include "platform/key_codes.h"
#include "state/drawing_area.h"
#include "state/editor_state.h"
#include "state/mode_colour.h"
#include "store/pages.h"
#include "store/redraw.h"
#include "store/vector_store.h"
#include "toolkit/line_input.h"
#include "toolkit/mouse.h"
#include "toolkit/popup.h"
#include "toolkit/alarm_beep.h"
#include "toolkit/direction_prompt.h"

namespace {

constexpr const char* TimesQuestion = "How many times: ";
constexpr const char* PixelsQuestion = "Enter the number of pixels: ";

// The number questions follow the direction in the same popup.
constexpr const PopupColours& DialogColours = DirectionPromptColours;

// The popup's text line wiped for the next question.
void ClearQuestion() {
    if (TwoColourMode) {
        ClearViewPort();
        return;
    }
    SetLineStyle(SolidLn, 0, NormWidth);
    SetColor(DialogColours.fill.colour);
    for (int y = 1; y <= 9; ++y) Line(1, y, 498, y);
    SetColor(DialogColours.text.colour);
}

// Asks one number after the question; false on Esc.
bool AskNumber(const char* question, int digits, std::string& answer) {
    ClearQuestion();
    OutTextXY(2, 2, question);
    answer = InputLine(static_cast<int16_t>(TextWidth(question) + 2), 1, Pick(DialogColours.text), Pick(DialogColours.fill),
                       InputDigits, digits, 1);
    return answer != EscapeMarker;
}

}  // namespace

uint16_t ReplicateRecords(char direction, int times, int step) {
    if (ReplicateMark >= UsedCount) return 0;
    const uint16_t first = static_cast<uint16_t>(ReplicateMark + 1), last = UsedCount;
    int dx = 0, dy = 0;
    switch (direction) {
    case 'U': dy = -1; break;
    case 'D': dy = 1; break;
    case 'L': dx = -1; break;
    case 'R': dx = 1; break;
    default: return 0;
    }
    uint16_t made = 0;
    for (int t = 1; t <= times; ++t) {
        const int ox = dx * step * t, oy = dy * step * t;
        // A set whose points would leave the 16-bit range would wrap round
        // to some other place on the sheet: the copying ends before it.
        for (uint16_t j = first; j <= last; ++j) {
            VectorRecord moved = *Drawing[j];
            if (!TranslateRecord(moved, ox, oy)) {
                AlarmBeep();
                return made;
            }
        }
        for (uint16_t j = first; j <= last; ++j) {
            if (!InsertRecord()) return made;   // the store is full: it has beeped
            VectorRecord& c = *Drawing[UsedCount];
            std::memcpy(&c, Drawing[j], VectorRecordSize);
            TranslateRecord(c, ox, oy);   // it fits: the whole set was tried above
            RestampRecord(c);
            ++made;
        }
    }
    return made;
}

void Replicate() {
    if (ReplicateMark >= UsedCount) return;
    HideCursor();
    OpenDirectionPrompt();
    uint8_t key = 0;
    do {
        key = UpperCaseKey(ReadPlainKey());
    } while (key != EscKey && !IsDirectionKey(key));
    std::string times, pixels;
    const bool answered = key != EscKey && AskNumber(TimesQuestion, 2, times) &&
                          AskNumber(PixelsQuestion, 3, pixels);
    ClosePopup();
    SelectDrawingArea();
    ApplyDrawingAttributes();
    ShowCursor();
    if (!answered) return;
    // An empty or zero count makes no copies; empty pixels stack the copies.
    ReplicateRecords(static_cast<char>(key), std::atoi(times.c_str()), std::atoi(pixels.c_str()));
    RedrawAll();
}
