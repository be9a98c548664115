// The memory report and Clear memory. The report's figures come from the
// emulated PC's conventional memory and from the vector store's counts;
// Clear memory discards the whole drawing and puts the editor back to its
// state at start-up.
#include "shell/memory_report.h"

#include "platform/document_status.h"
#include "platform/graphics.h"
#include "platform/memory.h"
#include "state/editor_state.h"
#include "state/drawing_area.h"
#include "store/vector_store.h"
#include "toolkit/file_prompt.h"
#include "toolkit/line_input.h"
#include "toolkit/mouse.h"
#include "toolkit/popup.h"
#include "toolkit/yes_no.h"
#include "tools/guide_switches.h"
#include "tools/guides.h"

namespace {

constexpr PopupColours ReportColours = {{15, 0}, {8, 1}, 1, {5, 1}};
constexpr PopupColours QuestionColours = {{4, 1}, {14, 0}, 5, {3, 1}};

constexpr const char* ReportTitle = "Memory/Restrictions";
constexpr const char* ClearQuestion = "Clear Memory? [Y/N]";
constexpr int16_t FigureX = 34;
constexpr int16_t FirstFigureY = 11;
constexpr int16_t FigureSpacing = 9;

constexpr const char* FigureLabels[MemoryFigureCount] = {
    "Total Available Memory   : ", "Total Bytes Free         : ", "Total Available Vectors  : ",
    "Total Allocated Vectors  : ", "Total Vectors Being Used : ", "Total Vectors Free       : ",
};

}  // namespace

std::array<std::string, MemoryFigureCount> MemoryReportLines() {
    const uint16_t free = static_cast<uint16_t>(VectorCapacity - AllocatedCount);
    const std::string figures[MemoryFigureCount] = {
        StartMemoryText,
        std::to_string(MemAvail()),
        std::to_string(VectorCapacity),
        std::to_string(AllocatedCount),
        std::to_string(UsedCount),
        std::to_string(free),
    };
    std::array<std::string, MemoryFigureCount> lines;
    for (size_t i = 0; i < MemoryFigureCount; ++i) lines[i] = FigureLabels[i] + figures[i];
    return lines;
}

void MemoryReport() {
    HideCursor();
    OpenPopup(30, 30, 400, 98, ReportColours);
    OutTextXY(100, 2, ReportTitle);
    // Free memory is measured with the window open, its background held.
    const auto lines = MemoryReportLines();
    for (size_t i = 0; i < MemoryFigureCount; ++i)
        OutTextXY(FigureX, FirstFigureY + FigureSpacing * static_cast<int>(i), lines[i]);
    WaitKey();
    ClosePopup();
    // The drawing's own kernel settings, whatever popup lies beneath (the
    // measurement window stays open under every dialog).
    SelectDrawingArea();
    ApplyDrawingAttributes();
    ShowCursor();
}

void ClearMemory() {
    HideCursor();
    OpenPopup(175, 85, 355, 95, QuestionColours);
    OutTextXY(2, 2, ClearQuestion);
    const bool yes = AskYesNo();
    // A click answers the question; held, it would reach the main loop as
    // the start of a figure or a pick erase.
    WaitButtonsUp();
    ClosePopup();
    if (yes) {
        if (VerticalGuide) ToggleVGuide();
        if (HorizontalGuide) ToggleHGuide();
        if (MeasureWindowShown) ToggleMeasure();
        SelectDrawingArea();
        ClearViewPort();
        ReleaseAll();
        ResetEditor();
        CurrentSchematicName.clear();
        DrawingLoadedOrSaved("");
    }
    SelectDrawingArea();
    ApplyDrawingAttributes();
    ShowCursor();
}
