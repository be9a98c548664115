// The text tool and the flood fill, driven through the main loop: the
// character records a typed label makes and where they are drawn, the entry's
// limits at the right edge, and the fill's record, bounds, pattern and its
// survival of the temporary figures in both display classes.
#include "tools/text_fill.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "frontends/headless/input_feed.h"
#include "platform/graphics.h"
#include "platform/video.h"
#include "shell/main_loop.h"
#include "state/editor_state.h"
#include "store/pages.h"
#include "store/redraw.h"
#include "store/vector_store.h"
#include "support/editor_machine.h"
#include "toolkit/mouse.h"
#include "toolkit/popup.h"
#include "tools/guides.h"

namespace {

class TextFillTest : public ::testing::Test {
protected:
    void TearDown() override { ReleaseEditorMachine(); }

    static void Start(bool twoColour) {
        StartEditorMachine(twoColour);
        SetFeedExhaustLimit(4000);
    }

    // A stored rectangle outline, drawing-area corners, drawn on the screen.
    static void StoredRectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t colour) {
        ASSERT_TRUE(InsertRecord());
        VectorRecord& r = *Drawing[UsedCount];
        r.kind = KindRectangle;
        r.x1 = static_cast<int16_t>(x1 + PageXOffset());
        r.y1 = static_cast<int16_t>(y1 + PageYOffset());
        r.x2 = static_cast<int16_t>(x2 + PageXOffset());
        r.y2 = static_cast<int16_t>(y2 + PageYOffset());
        r.colour = colour;
        RedrawAll();
    }

    static void ExpectScreenIsStoredDrawing(const std::string& what) {
        const auto shown = Snapshot();
        RedrawAll();
        EXPECT_TRUE(Snapshot() == shown) << what << ": pixels differ from a repaint of the store";
    }
};

TEST_F(TextFillTest, TypedLabelIsOneRecordPerCharacter) {
    for (bool twoColour : {false, true}) {
        Start(twoColour);
        ToolMode = ToolText;
        PageCol = 2;
        CurrentColour = twoColour ? 1 : 12;
        ApplyDrawingAttributes();
        FeedClickAt(1, 102, 78);   // drawing area (100, 50)
        FeedText("R1");
        FeedKey(13);
        ASSERT_EQ(RunMainLoopPasses(), -1);
        EXPECT_FALSE(RubberBandActive);
        EXPECT_EQ(PopupDepth, 0);
        ASSERT_EQ(UsedCount, 2);
        struct Want { int16_t x; uint8_t ch; };
        const Want want[] = {{160 + 100, 'R'}, {160 + 108, '1'}};
        for (int i = 0; i < 2; ++i) {
            const VectorRecord& r = *Drawing[i + 1];
            EXPECT_EQ(r.kind, KindCharacter);
            EXPECT_EQ(+r.x1, want[i].x);
            EXPECT_EQ(+r.y1, 47) << "3 rows above the pointer";
            EXPECT_EQ(+r.colour, CurrentColour);
            EXPECT_EQ(r.character, want[i].ch);
            EXPECT_EQ(+r.pageCol, 2);
        }
        EXPECT_TRUE(TextShown(102, 75, "R1", CurrentColour, 0)) << (twoColour ? "two-colour" : "16-colour");
        EXPECT_TRUE(CursorShown);
        ExpectScreenIsStoredDrawing("label");
    }
}

TEST_F(TextFillTest, EntryLimitsAndCancels) {
    struct Case {
        int screenX;
        const char* typed;
        uint8_t last;       // Enter or Esc
        uint16_t stored;
        bool window;        // an entry window opened
        const char* what;
    };
    const Case cases[] = {
        {627, "AB", 13, 1, true, "x 625 leaves room for one character; the second is refused"},
        {628, "AB", 13, 0, false, "x 626 opens no window"},
        {200, "", 13, 0, true, "Enter on an empty entry stores nothing"},
        {200, "AB", 27, 0, true, "Esc stores nothing"},
    };
    for (const Case& c : cases) {
        Start(false);
        ToolMode = ToolText;
        const int beeps = Beeps();
        FeedClickAt(1, c.screenX, 100);
        if (c.window) {
            FeedText(c.typed);
            FeedKey(c.last);
        }
        ASSERT_EQ(RunMainLoopPasses(), -1);
        EXPECT_EQ(UsedCount, c.stored) << c.what;
        EXPECT_FALSE(RubberBandActive) << c.what;
        EXPECT_EQ(PopupDepth, 0) << c.what;
        EXPECT_TRUE(CursorShown) << c.what;
        if (c.stored == 1) {
            EXPECT_EQ(Drawing[1]->character, 'A') << c.what;
            EXPECT_GT(Beeps(), beeps) << c.what;
        }
    }
}

TEST_F(TextFillTest, FillIsBoundedByTheCurrentColourOnly) {
    Start(false);
    // Colour 4 outer box; a colour-2 line crosses its inside and a colour-2
    // box sits inside it: the fill passes over both and stops at colour 4.
    StoredRectangle(100, 40, 300, 120, 4);
    StoredRectangle(140, 60, 180, 90, 2);
    CurrentColour = 4;
    FillPattern = 2;   // stripes: screen rows with y mod 4 of 0 or 1
    ApplyDrawingAttributes();
    FeedMove(202, 128);   // drawing area (200, 100)
    FeedClick(4);
    ASSERT_EQ(RunMainLoopPasses(), -1);
    ASSERT_EQ(UsedCount, 3);
    const VectorRecord& r = *Drawing[3];
    EXPECT_EQ(r.kind, KindFloodFill);
    EXPECT_EQ(+r.x1, 200);
    EXPECT_EQ(+r.y1, 100);
    EXPECT_EQ(+r.colour, 4);
    EXPECT_EQ(+r.fillPattern, 2);
    struct Probe { int x, y, colour; const char* what; };
    const Probe probes[] = {
        {250, 72, 4, "stripe row (screen y 100)"},   {250, 74, 0, "gap row (screen y 102)"},
        {160, 60, 4, "the inner box's colour-2 top, on a stripe row"},
        {160, 61, 4, "the inner box's colour-2 top, on a stripe row"},
        {160, 62, 0, "the inner box's top on a gap row"},
        {100, 80, 4, "outer border kept"},           {99, 72, 0, "left of the border untouched"},
        {350, 72, 0, "right of the border untouched"}, {200, 36, 0, "above the border untouched"},
    };
    for (const Probe& p : probes) EXPECT_EQ(AreaPixel(p.x, p.y), p.colour) << p.what;
    ExpectScreenIsStoredDrawing("fill replayed in record order");
}

TEST_F(TextFillTest, FillOverTheMenuBarStoresNothing) {
    Start(false);
    const auto before = Snapshot();
    FeedMove(300, 24);
    FeedClick(4);
    ASSERT_EQ(RunMainLoopPasses(), -1);
    EXPECT_EQ(UsedCount, 0);
    EXPECT_TRUE(Snapshot() == before);
}

TEST_F(TextFillTest, FillRecordsSeededOffTheAreaFillNothing) {
    // As a damaged or hostile file may hold them: the repaint stays bounded.
    Start(false);
    const auto before = Snapshot();
    const int16_t seeds[][2] = {{-1, 10}, {636, 10}, {10, 170}, {10, -1}, {-32768, -32768}, {32767, 32767}};
    for (const auto& s : seeds) {
        ASSERT_TRUE(InsertRecord());
        VectorRecord& r = *Drawing[UsedCount];
        r.kind = KindFloodFill;
        r.x1 = s[0];
        r.y1 = s[1];
        r.colour = 4;
        r.fillPattern = 1;
    }
    RedrawAll();
    EXPECT_TRUE(Snapshot() == before);
}

TEST_F(TextFillTest, FillSurvivesTheTemporaryFigures) {
    // Guides shown and a rectangle band dragged while the fill is made: the
    // fill is made beneath them and stays when they move on and go.
    for (bool twoColour : {false, true}) {
        const std::string name = twoColour ? "two-colour" : "16-colour";
        Start(twoColour);
        StoredRectangle(100, 40, 300, 120, 1);
        HorizontalGuide = VerticalGuide = true;
        ToolMode = ToolRectangle;
        FeedMove(402, 28);      // drawing area (400, 0): guides cross the box
        FeedClick(1);           // a band from there
        FeedMove(202, 98);      // drawing area (200, 70), inside the box
        FeedClick(4);           // the fill, band and guides on the screen
        FeedMove(500, 150);
        FeedKey(27);
        ASSERT_EQ(RunMainLoopPasses(), -1);
        ASSERT_EQ(UsedCount, 2) << name;
        EXPECT_EQ(Drawing[2]->kind, KindFloodFill) << name;
        EXPECT_FALSE(RubberBandActive) << name;
        EXPECT_EQ(AreaPixel(150, 60), 1) << name << ": the fill is still on the screen";
        HorizontalGuide = VerticalGuide = false;
        HideGuides(true);
        ExpectScreenIsStoredDrawing(name + " fill under guides and band");
    }
}

}  // namespace
