// The window's title names the drawing, marks a change and the snap grid.
#include "platform/window_title.h"

#include <gtest/gtest.h>

namespace {

struct TitleCase {
    const char* fileName;
    bool changed, snapGrid;
    const char* title;
};
// A star stands before the program name while the drawing has no file name and after the file name
// once it has one; the grid tag comes last in both. The rows therefore fix the order of the parts
// as well as their presence.
constexpr TitleCase TitleCases[] = {
    {"", false, false, "Telmox 2.0"},
    {"", true, false, "* Telmox 2.0"},
    {"AMP.SCH", false, false, "AMP.SCH - Telmox 2.0"},
    {"AMP.SCH", true, false, "AMP.SCH * - Telmox 2.0"},
    {"AMP.SCH", true, true, "AMP.SCH * - Telmox 2.0 [grid]"},
    {"", false, true, "Telmox 2.0 [grid]"},
};

TEST(WindowTitle, NamesTheDrawingAndMarksChangesAndTheGrid) {
    for (const TitleCase& c : TitleCases) {
        const DocumentStatus d{c.fileName, c.changed, c.snapGrid, 0};
        EXPECT_EQ(WindowTitle(d), c.title) << "file \"" << c.fileName << "\", changed " << c.changed << ", grid "
                                           << c.snapGrid;
    }
}

}  // namespace
