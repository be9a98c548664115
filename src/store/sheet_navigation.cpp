// Find and jump (see sheet_navigation.h).
#include "store/sheet_navigation.h"

#include <span>
#include <vector>

#include "formats/character_runs.h"
#include "formats/record_geometry.h"
#include "platform/graphics.h"
#include "state/drawing_area.h"
#include "state/editor_state.h"
#include "state/mode_colour.h"
#include "store/pages.h"
#include "store/transient_mark.h"
#include "store/vector_store.h"
#include "toolkit/alarm_beep.h"
#include "toolkit/line_input.h"
#include "toolkit/mouse.h"
#include "toolkit/popup.h"

// Find's two memories change together, and only when a search succeeds, so a failed search for a
// new text still lets an empty entry repeat the last text that was found.
std::string LastFindText;
uint16_t LastFoundRecord = 0;

namespace {

constexpr const char* FindQuestion = "Find: ";
constexpr const char* PageQuestion = "Page (column,row): ";
constexpr int FindLength = 30;
constexpr int PageAnswerLength = 9;   // " 26 , 81 " at the most

constexpr PopupColours PromptColours{{15, 1}, {1, 0}, 1, {3, 1}};
constexpr int16_t PromptLeft = 30, PromptTop = 30;

// One line asked in a popup of its own; EscapeMarker on Esc.
std::string Ask(const char* question, int length) {
    HideCursor();
    // The question is drawn at x = 2, so the entry begins just where its text ends. The right edge
    // below leaves room for length + 1 characters after it.
    const int16_t entryX = static_cast<int16_t>(TextWidth(question) + 2);
    const int16_t right = static_cast<int16_t>(PromptLeft + entryX + (length + 1) * CharWidth + 2);
    OpenPopup(PromptLeft, PromptTop, right, PromptTop + 10, PromptColours);
    OutTextXY(2, 2, question);
    const std::string answer =
        InputLine(entryX, 1, Pick(PromptColours.text), Pick(PromptColours.fill), InputText, length, 1);
    ClosePopup();
    // The popup has its own window and colours, so the drawing area's viewport and attributes are
    // set again before the caller draws or marks anything.
    SelectDrawingArea();
    ApplyDrawingAttributes();
    ShowCursor();
    return answer;
}

// The store counts records from 1, the span from 0: run index i is record i + 1, which is why the
// callers add 1 to first and last.
std::vector<CharacterRun> VisibleRuns() {
    return CharacterRuns(std::span<const VectorRecord* const>(Drawing + 1, UsedCount));
}

// Reads a number of at most three digits at text[at], spaces before it
// skipped; false when there is none.
bool ReadNumber(const std::string& text, size_t& at, int& n) {
    while (at < text.size() && text[at] == ' ') ++at;
    // Stopping at three digits keeps n at 999 or less. A fourth digit stays unread, so "1234,5"
    // gives 123 and the caller then meets '4' where it wants the comma.
    size_t digits = 0;
    n = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < 3) {
        n = n * 10 + (text[at++] - '0');
        ++digits;
    }
    while (at < text.size() && text[at] == ' ') ++at;
    return digits > 0;
}

// The run's cells framed, one pixel outside them, on the page shown.
void MarkRun(const CharacterRun& run) {
    // The offsets are those of the page shown, so ShowPage has to come before this call. Left and
    // top are taken from the run's first character, right and bottom from its last.
    const RecordBox a = ExtentOf(SeenFrom(*Drawing[run.first + 1], PageXOffset(), PageYOffset()));
    const RecordBox b = ExtentOf(SeenFrom(*Drawing[run.last + 1], PageXOffset(), PageYOffset()));
    const MarkFrame f{static_cast<int16_t>(a.left - 1), static_cast<int16_t>(a.top - 1),
                      static_cast<int16_t>(b.right + 1), static_cast<int16_t>(b.bottom + 1)};
    ShowMark(std::span<const MarkFrame>(&f, 1));
}

// The first run holding text that starts after record `after`, else the
// first run holding it at all (the search wraps round); null when none does.
const CharacterRun* RunHolding(const std::vector<CharacterRun>& runs, const std::string& text, uint16_t after) {
    const CharacterRun* wrapped = nullptr;
    for (const CharacterRun& r : runs) {
        if (!ContainsIgnoringCase(r.text, text)) continue;
        // With matching runs starting at records 3 and 9, after = 3 gives 9, and after = 9 gives 3
        // through wrapped. The result points into runs, so the caller must keep that vector alive
        // while using it.
        if (r.first + 1 > after) return &r;
        if (wrapped == nullptr) wrapped = &r;
    }
    return wrapped;
}

}  // namespace

uint16_t FindRunAfter(const std::string& text, uint16_t after) {
    const std::vector<CharacterRun> runs = VisibleRuns();
    const CharacterRun* run = RunHolding(runs, text, after);
    return run == nullptr ? 0 : static_cast<uint16_t>(run->first + 1);
}

// "3, 12" reads 3, steps over the comma, reads 12 and must then be at the end of the text. On
// failure col and row keep their values.
bool ReadPageNumber(const std::string& answer, int16_t& col, int16_t& row) {
    size_t at = 0;
    int c = 0, r = 0;
    if (!ReadNumber(answer, at, c) || at >= answer.size() || answer[at] != ',') return false;
    ++at;
    if (!ReadNumber(answer, at, r) || at != answer.size()) return false;
    if (c < 1 || c > LastPageCol || r < 1 || r > LastPageRow) return false;
    col = static_cast<int16_t>(c);
    row = static_cast<int16_t>(r);
    return true;
}

void FindText() {
    const std::string answer = Ask(FindQuestion, FindLength);
    if (answer == EscapeMarker) return;
    const bool again = answer.empty();
    if (again && LastFindText.empty()) {
        AlarmBeep();
        return;
    }
    const std::string text = again ? LastFindText : answer;
    const std::vector<CharacterRun> runs = VisibleRuns();
    // A typed text searches from the top, even if it equals the last one; only an empty entry goes
    // on from the run found before.
    const CharacterRun* run = RunHolding(runs, text, again ? LastFoundRecord : 0);
    if (run == nullptr) {
        AlarmBeep();
        return;
    }
    LastFindText = text;
    LastFoundRecord = static_cast<uint16_t>(run->first + 1);
    const VectorRecord& w = *Drawing[LastFoundRecord];
    // The page comes from the stamp on the run's first record, not from its coordinates. It is
    // shown before the run is marked, because the frame is worked out from the current page
    // offsets.
    ShowPage(static_cast<int16_t>(w.pageCol), static_cast<int16_t>(w.pageRow));
    MarkRun(*run);
}

void JumpToPage() {
    const std::string answer = Ask(PageQuestion, PageAnswerLength);
    if (answer == EscapeMarker) return;
    int16_t col = 0, row = 0;
    if (!ReadPageNumber(answer, col, row)) {
        AlarmBeep();
        return;
    }
    ShowPage(col, row);
}
