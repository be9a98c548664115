// The tool table: every tool the program can put in hand finds a row of its
// own, whatever FilledFigure says, rather than the do-nothing fallback.
#include "tools/tool_table.h"

#include <gtest/gtest.h>

#include "state/editor_state.h"

namespace {

TEST(ToolTableTest, EveryToolNumberHasItsOwnRow) {
    const ToolNumber tools[] = {ToolRectangle, ToolCircle,     ToolLine, ToolArc,
                                ToolPlacement, ToolPinMarking, ToolText};
    for (ToolNumber t : tools) {
        for (bool filled : {false, true}) {
            ResetEditorState();
            ToolMode = t;
            FilledFigure = filled;
            const Tool row = CurrentTool();
            EXPECT_EQ(row.mode, t) << "tool " << t << (filled ? " filled" : "");
            EXPECT_NE(row.start, &NoStep) << "tool " << t << (filled ? " filled" : "") << " starts nothing";
            EXPECT_NE(row.middleButton, nullptr) << "tool " << t;
            EXPECT_NE(row.middleKey, nullptr) << "tool " << t;
        }
    }
    ResetEditorState();
}

}  // namespace
