// The window's title names the drawing, marks a change and the snap grid.
#include "frontends/shared/window_title.h"

#include <gtest/gtest.h>

namespace {

struct TitleCase {
    const char* fileName;
    const char* hostName;
    bool changed, snapGrid;
    const char* title;
};
constexpr TitleCase TitleCases[] = {
    {"", "", false, false, "Telmox 2.0"},
    {"", "", true, false, "* Telmox 2.0"},
    {"AMP.SCH", "", false, false, "AMP.SCH - Telmox 2.0"},
    {"AMP.SCH", "", true, false, "AMP.SCH * - Telmox 2.0"},
    {"AMP.SCH", "", true, true, "AMP.SCH * - Telmox 2.0 [grid]"},
    {"", "", false, true, "Telmox 2.0 [grid]"},
    // A long host name is the one shown; one that is not UTF-8 is read as
    // the DOS program's code page.
    {"MYAMPL~1.SCH", "my amplifier.sch", true, false, "my amplifier.sch * - Telmox 2.0"},
    {"MYAMPL~2.SCH", "my amplifier v2.sch", false, true, "my amplifier v2.sch - Telmox 2.0 [grid]"},
    {"AMPLIF~1.SCH", "Amplifier \x81" "ber.sch", false, false, "Amplifier \xC3\xBC" "ber.sch - Telmox 2.0"},
};

TEST(WindowTitle, NamesTheDrawingAndMarksChangesAndTheGrid) {
    for (const TitleCase& c : TitleCases) {
        const DocumentStatus d{c.fileName, c.hostName, c.changed, c.snapGrid, 0};
        EXPECT_EQ(WindowTitle(d), c.title) << "file \"" << c.fileName << "\", changed " << c.changed << ", grid "
                                           << c.snapGrid;
    }
}

}  // namespace
