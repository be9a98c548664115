// The cursor guides and the measurement window: their pixels in both display
// classes, how they follow the pointer through the main loop, around a rubber
// band and the menu bar strip, and that switching them off gives back the
// drawing exactly.
#include "tools/guide_switches.h"
#include "tools/guides.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/headless/input_feed.h"
#include "platform/graphics.h"
#include "platform/key_codes.h"
#include "platform/video.h"
#include "state/drawing_area.h"
#include "state/editor_state.h"
#include "store/pages.h"
#include "store/redraw.h"
#include "store/vector_store.h"
#include "support/editor_machine.h"
#include "toolkit/mouse.h"
#include "toolkit/popup.h"
#include "support/viewport_check.h"

namespace {

constexpr uint8_t ScanAltH = 35, ScanAltV = 47, ScanAltT = 20;

class GuidesTest : public ::testing::Test {
protected:
    void TearDown() override {
        HorizontalGuide = VerticalGuide = GuideTicks = false;
        HideGuides(true);
        if (MeasureWindowShown) ToggleMeasure();
        ReleaseEditorMachine();
    }

    static void Start(bool twoColour) {
        StartEditorMachine(twoColour);
        SetFeedExhaustLimit(4000);
    }

    // A patterned box under the guides' path, so a guide that leaves a trace
    // on the drawing shows up.
    static void DrawBackground() {
        ASSERT_TRUE(InsertRecord());
        VectorRecord& r = *Drawing[UsedCount];
        r.kind = KindFilledBox;
        r.x1 = 60;
        r.y1 = 20;
        r.x2 = 400;
        r.y2 = 140;
        r.colour = 1;
        r.fillPattern = HatchFill;
        RedrawAll();
    }
};

TEST_F(GuidesTest, SixteenColourGuidesAndTicksAreXored) {
    Start(false);
    HorizontalGuide = VerticalGuide = GuideTicks = true;
    PointerX = 101;   // off the horizontal ticks' columns (3, 12, .., 102, ..)
    PointerY = 50;
    ShowGuides();
    EXPECT_FALSE(GuidesErased);
    struct Probe { int x, y, colour; const char* what; };
    const Probe probes[] = {
        {4, 78, 1, "horizontal guide"},          {635, 78, 1, "its right end"},
        {636, 78, 0, "past its right end"},       {2, 78, 0, "left of its start"},
        {3, 78, 0, "tick crossing at x 3"},       {12, 78, 0, "tick crossing at x 12"},
        {12, 76, 1, "tick top"},                 {12, 80, 1, "tick bottom"},
        {12, 81, 0, "below the tick"},            {103, 29, 1, "vertical guide"},
        {103, 197, 1, "its bottom"},              {103, 28, 0, "tick crossing at row 28"},
        {101, 32, 1, "tick left end"},            {105, 32, 1, "tick right end"},
        {103, 78, 0, "where the guides cross"},   {103, 198, 0, "below the area"},
    };
    for (const Probe& p : probes) EXPECT_EQ(ScreenPixel(p.x, p.y), p.colour) << p.what;
    const auto shown = Snapshot();
    PointerX = 300;   // hiding takes them off where they were drawn
    HideGuides(true);
    EXPECT_TRUE(GuidesErased);
    for (int x : {4, 12, 300, 635}) EXPECT_EQ(ScreenPixel(x, 78), 0) << "horizontal guide left at x " << x;
    EXPECT_EQ(ScreenPixel(103, 100), 0) << "vertical guide left behind";
    EXPECT_FALSE(Snapshot() == shown);
}

TEST_F(GuidesTest, TwoColourGuidesAreLinesOverTheSavedArea) {
    Start(true);
    HorizontalGuide = VerticalGuide = GuideTicks = true;
    CurrentColour = 0;   // the guides still show
    PointerX = 100;
    PointerY = 50;
    SaveDrawingArea();
    ShowGuides();
    struct Probe { int x, y, colour; const char* what; };
    const Probe probes[] = {
        {0, 50, 1, "horizontal guide"},   {635, 50, 1, "its right end"},
        {9, 49, 1, "tick over the guide"}, {9, 51, 1, "tick below"},   {10, 49, 0, "beside the tick"},
        {100, 0, 1, "vertical guide"},     {100, 169, 1, "its bottom"}, {99, 4, 1, "tick left"},
        {101, 4, 1, "tick right"},         {99, 5, 0, "between ticks"},
    };
    for (const Probe& p : probes) EXPECT_EQ(AreaPixel(p.x, p.y), p.colour) << p.what;
    HideGuides(true);
    for (const Probe& p : probes) EXPECT_EQ(AreaPixel(p.x, p.y), 0) << p.what << " after the restore";
}

TEST_F(GuidesTest, GuidesFollowThePointerAndLeaveTheDrawingUnchanged) {
    for (bool twoColour : {false, true}) {
        const std::string name = twoColour ? "two-colour" : "16-colour";
        Start(twoColour);
        DrawBackground();
        const auto drawing = Snapshot();
        ToolMode = ToolRectangle;
        FeedMove(202, 98);            // drawing area (200, 70)
        FeedKey(0, ScanAltH);
        FeedKey(0, ScanAltV);
        FeedMove(252, 118);
        ASSERT_EQ(RunMainLoopPasses(), -1);
        EXPECT_FALSE(GuidesErased) << name;
        EXPECT_NE(AreaPixel(10, 90), AreaPixelOf(drawing, 10, 90)) << name << ": horizontal guide at the pointer's row";
        EXPECT_EQ(AreaPixel(10, 70), AreaPixelOf(drawing, 10, 70)) << name << ": nothing left at the old row";

        // Over the menu bar strip they go; back in the area they return.
        FeedMove(300, 24);
        ASSERT_EQ(RunMainLoopPasses(), -1);
        EXPECT_TRUE(GuidesErased) << name;
        EXPECT_TRUE(Snapshot() == drawing) << name << ": guides left over the menu bar";

        // A band dragged up to row 0 with ticks switched on meanwhile, then
        // dropped: the guides end at the pointer and nothing else changed.
        FeedMove(202, 98);
        FeedClick(1);
        FeedMove(302, 60);
        FeedKey(0, 66);               // F8 during the drag
        FeedKey(0, ScanAltV);         // one guide off and on again during it
        FeedMove(312, 50);
        FeedKey(0, ScanAltV);
        FeedCall([&] {
            // The band from (200, 70) to (310, 22) is still on the screen.
            EXPECT_NE(AreaPixel(200, 41), AreaPixelOf(drawing, 200, 41)) << name << ": the band went with the guide";
        });
        FeedMove(322, 20);            // held at row 0
        FeedMove(342, 80);
        FeedKey(EscKey);
        FeedKey(0, ScanAltH);
        FeedKey(0, ScanAltV);
        ASSERT_EQ(RunMainLoopPasses(), -1);
        EXPECT_FALSE(RubberBandActive) << name;
        EXPECT_FALSE(HorizontalGuide || VerticalGuide) << name;
        EXPECT_TRUE(GuideTicks) << name;
        EXPECT_TRUE(Snapshot() == drawing) << name << ": the drawing changed under the guides";
        EXPECT_EQ(UsedCount, 1) << name << ": guides are never stored";
    }
}

TEST_F(GuidesTest, TicksSwitchedWhileNoGuideIsOnChangeNothingOnTheScreen) {
    Start(false);
    const auto before = Snapshot();
    PointerX = 100;
    PointerY = 50;
    ToggleGuideTicks();
    EXPECT_TRUE(GuideTicks);
    EXPECT_TRUE(Snapshot() == before);
    ToggleHGuide();
    EXPECT_EQ(ScreenPixel(12, 76), 1) << "the guide switched on next has ticks";
}

TEST_F(GuidesTest, MeasurementWindowShowsTheDistanceAndCloses) {
    for (bool twoColour : {false, true}) {
        const std::string name = twoColour ? "two-colour" : "16-colour";
        Start(twoColour);
        DrawBackground();
        const auto before = Snapshot();
        FeedMove(102, 78);            // drawing area (100, 50)
        FeedKey(0, ScanAltT);
        FeedMove(112, 75);            // 10 right, 3 up
        ASSERT_EQ(RunMainLoopPasses(), -1);
        EXPECT_TRUE(MeasureWindowShown) << name;
        EXPECT_EQ(PopupDepth, 1) << name;
        const int fg = twoColour ? 0 : 15;
        EXPECT_TRUE(TextShown(7, 7, "Length =   10 Height =    3", fg, 1)) << name;
        EXPECT_EQ(ScreenPixel(226, 10), 0) << name << ": the text stays inside the window";
        EXPECT_TRUE(DrawingAreaIsCurrent()) << name << ": the tools draw in the drawing area again";

        // A dialog over the open window hands the drawing area back when it
        // closes, not the window's work area.
        FeedKey(0, 115);              // Ctrl-Left: "How many vectors: "
        FeedKey(EscKey);
        FeedCall([&] {
            EXPECT_TRUE(DrawingAreaIsCurrent()) << name << ": viewport after a dialog";
        });
        FeedKey(0, ScanAltT);
        ASSERT_EQ(RunMainLoopPasses(), -1);
        EXPECT_FALSE(MeasureWindowShown) << name;
        EXPECT_EQ(PopupDepth, 0) << name;
        EXPECT_TRUE(Snapshot() == before) << name << ": the window's background is back";
    }
}

}  // namespace
