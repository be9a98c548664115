// The drawing area's two-colour save: the rows it covers, and when it does
// nothing at all.
#include "state/drawing_area.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/graphics.h"
#include "platform/video.h"
#include "support/editor_machine.h"

namespace {

class DrawingAreaTest : public ::testing::Test {
protected:
    void TearDown() override { EvenLineSave = OddLineSave = nullptr; }
};

TEST_F(DrawingAreaTest, SaveAreaCoversRows28To199LessTheLastByte) {
    StartEditorMachine(true);
    struct Probe { int x, y; bool saved; };
    // A row of 640 pixels takes 80 bytes. Rows 28 to 199 are 86 even and 86 odd ones, and each set
    // is saved as 86 * 80 - 1 = 6879 bytes, so x 632 to 639 drop out on both row 198 and row 199.
    const Probe probes[] = {
        {0, 27, false}, {639, 27, false}, {0, 28, true},    {639, 28, true},   {0, 29, true},
        {631, 198, true}, {632, 198, false}, {639, 198, false}, {631, 199, true}, {632, 199, false},
    };
    // The save is taken from a blank screen and the pixels are set afterwards, so a restored pixel
    // reads 0 and one outside the save keeps its 1.
    ClearDevice();
    SaveDrawingArea();
    for (const Probe& p : probes) SetScreenPixel(p.x, p.y, 1);
    RestoreDrawingArea();
    for (const Probe& p : probes) {
        EXPECT_EQ(ScreenPixel(p.x, p.y), p.saved ? 0 : 1) << "pixel " << p.x << "," << p.y;
    }
}

TEST_F(DrawingAreaTest, SaveAndRestoreDoNothingWithoutTwoColourBuffers) {
    for (bool twoColour : {false, true}) {
        StartEditorMachine(twoColour);
        EvenLineSave = OddLineSave = nullptr;
        SetScreenPixel(100, 100, 1);
        SaveDrawingArea();
        RestoreDrawingArea();
        EXPECT_EQ(ScreenPixel(100, 100), 1);
    }
    // The reverse case: the buffers are there but the display is not two-colour. They hold zeros,
    // so a restore that ran would wipe the 7.
    StartEditorMachine(false);
    EvenLineSave = EvenSaveBuffer;
    OddLineSave = OddSaveBuffer;
    std::memset(EvenSaveBuffer, 0, sizeof EvenSaveBuffer);
    SetScreenPixel(100, 100, 7);
    RestoreDrawingArea();
    EXPECT_EQ(ScreenPixel(100, 100), 7) << "16-colour mode has no save area";
}

}  // namespace
