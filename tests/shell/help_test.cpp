// The help viewer: the beep without a file, the window and its lines in both display classes,
// the clipping below the 19th line, and that only a key closes it.
#include "shell/help.h"

#include <gtest/gtest.h>
#include <vector>

#include "frontends/headless/input_feed.h"
#include "platform/video.h"
#include "formats/help_format.h"
#include "state/editor_state.h"
#include "support/editor_machine.h"
#include "support/temp_drive.h"
#include "toolkit/mouse.h"
#include "toolkit/popup.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;

Bytes Encoded(const Lines& lines) {
    HelpText h;
    EncodeHelpText(lines, h);
    const auto* p = reinterpret_cast<const uint8_t*>(&h);
    return Bytes(p, p + sizeof h);
}

class HelpViewerTest : public ::testing::Test {
protected:
    TempDrive drive{"help"};

    void SetUp() override {
        ASSERT_FALSE(drive.dir.empty());
        Start(false);
    }

    void Start(bool twoColour) { StartEditorMachine(twoColour, drive.Setup()); }

    void WriteHelp(const Bytes& b) const { drive.Write("TELMOX20.HLP", b); }
};

TEST_F(HelpViewerTest, WithoutAFileItBeepsAndShowsNothing) {
    ShowCursor();
    const std::vector<uint8_t> before = Snapshot();
    ASSERT_EQ(RunFed(ShowHelp), -1) << "no key is waited for";
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(PopupDepth, 0);
    EXPECT_TRUE(Snapshot() == before) << "the screen is untouched";
    EXPECT_TRUE(CursorShown);
}

TEST_F(HelpViewerTest, ShowsTheLinesInBothClasses) {
    struct Mode {
        bool twoColour;
        int text, frame;
    };
    for (const Mode& m : {Mode{false, 2, 14}, Mode{true, 1, 1}}) {
        Start(m.twoColour);
        WriteHelp(Encoded({"Telmox help", "", "Esc ends the figure"}));
        ShowCursor();
        const std::vector<uint8_t> before = Snapshot();
        // Work area (4, 30)-(634, 193); line i at (2, 8 i + 2) of it.
        FeedCall([&] {
            EXPECT_EQ(PopupDepth, 1);
            EXPECT_EQ(ScreenPixel(3, 100), m.frame) << "frame one pixel out";
            EXPECT_EQ(ScreenPixel(2, 100), 0) << "black between the frames";
            EXPECT_EQ(ScreenPixel(1, 100), m.frame) << "outer frame";
            EXPECT_TRUE(TextShown(6, 40, "Telmox help", m.text, 0)) << m.twoColour;
            EXPECT_TRUE(TextShown(6, 56, "Esc ends the figure", m.text, 0)) << m.twoColour;
            EXPECT_EQ(ScreenPixel(300, 19), before[19 * 640 + 300]) << "the menu bar stays";
        });
        // Buttons do not close the window; a key does.
        FeedClickAt(1, 300, 100);
        FeedClick(2);
        FeedCall([] { EXPECT_EQ(PopupDepth, 1) << "still open after the clicks"; });
        FeedKey(0, 72);
        ASSERT_EQ(RunFed(ShowHelp), -1);
        EXPECT_EQ(FeedPending(), 0u) << "an extended key is taken whole";
        EXPECT_EQ(PopupDepth, 0);
        EXPECT_TRUE(Snapshot() == before) << "the drawing is back";
        EXPECT_TRUE(CursorShown);
        EXPECT_EQ(Beeps(), 0);
    }
}

TEST_F(HelpViewerTest, EmptyAndOverfullFiles) {
    // Line count 0: an empty framed window until a key.
    WriteHelp(Encoded({}));
    FeedCall([] {
        EXPECT_EQ(PopupDepth, 1);
        int lit = 0;
        for (int y = 30; y <= 193; ++y)
            for (int x = 4; x <= 634; ++x) lit += ScreenPixel(x, y) != 0;
        EXPECT_EQ(lit, 0) << "nothing inside the window";
    });
    FeedKey(' ');
    ASSERT_EQ(RunFed(ShowHelp), -1);
    EXPECT_FALSE(CursorShown) << "a hidden cursor stays hidden";

    // 40 full lines: the 19 that fit, the 20th clipped to the window's last
    // two rows, the frame below intact.
    WriteHelp(Encoded(Lines(40, std::string(75, '#'))));
    FeedCall([] {
        EXPECT_TRUE(TextShown(6, 30 + 8 * 19 + 2, std::string(75, '#'), 2, 0)) << "line 19";
        int lit = 0;
        for (int x = 4; x <= 634; ++x) lit += ScreenPixel(x, 192) != 0 || ScreenPixel(x, 193) != 0;
        EXPECT_GT(lit, 0) << "the top of line 20";
        EXPECT_EQ(ScreenPixel(300, 194), 14) << "frame";
        EXPECT_EQ(ScreenPixel(300, 195), 0) << "between the frames";
        EXPECT_EQ(ScreenPixel(300, 196), 14) << "outer frame";
    });
    FeedKey(' ');
    ASSERT_EQ(RunFed(ShowHelp), -1);
    EXPECT_EQ(PopupDepth, 0);
}

}  // namespace
