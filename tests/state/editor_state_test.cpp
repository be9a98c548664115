// The drawing attributes handed to the kernel.
#include "state/editor_state.h"

#include <gtest/gtest.h>

#include "frontends/headless/input_feed.h"
#include "platform/graphics.h"

namespace {

TEST(EditorStateTest, ApplyDrawingAttributesDecodesTheLineStyle) {
    struct Case { int16_t lineStyle; bool framePending; ToolNumber tool; int style, thickness; };
    // The low bits pick the BGI style and 0x80 makes the line thick: 0x81 is style 1, dotted, at
    // thick width, and 0x03 is style 3, dashed, at normal width. A pending capture frame or the
    // placement tool overrides both parts, so 0x82 with the frame pending gives solid and normal
    // where the last row gives centre and thick.
    const Case cases[] = {
        {0x00, false, ToolLine, SolidLn, NormWidth},
        {0x03, false, ToolLine, DashedLn, NormWidth},
        {0x81, false, ToolRectangle, DottedLn, ThickWidth},
        {0x82, true, ToolRectangle, SolidLn, NormWidth},     // a capture frame is drawn thin and solid
        {0x83, false, ToolPlacement, SolidLn, NormWidth},    // so is a placed component
        {0x82, false, ToolPinMarking, CenterLn, ThickWidth},
    };
    StartHeadlessMachine(MachineSetup{});
    int driver = DriverEgaVga, mode = ModeVgaLo;
    RegisterBGIdriver(driver);
    InitGraph(driver, mode, "");
    for (const Case& c : cases) {
        // Reset first, so that a case does not inherit state from the one before it.
        ResetEditorState();
        LineStyle = c.lineStyle;
        CaptureFramePending = c.framePending;
        ToolMode = c.tool;
        CurrentColour = 9;
        FillPattern = 7;
        ApplyDrawingAttributes();
        LineSettingsType ls{};
        GetLineSettings(ls);
        EXPECT_EQ(ls.lineStyle, c.style) << "line style " << c.lineStyle << " tool " << c.tool;
        EXPECT_EQ(ls.thickness, c.thickness) << "line style " << c.lineStyle << " tool " << c.tool;
        EXPECT_EQ(GetColor(), 9);
    }
    ResetEditorState();
}

}  // namespace
