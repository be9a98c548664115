// The program run as a whole: the start-up refusals and stops with their
// exit reports, the memory rule, the adapter table and an orderly exit.
#include "shell/startup.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "frontends/headless/input_feed.h"
#include "platform/graphics.h"
#include "platform/memory.h"
#include "platform/process.h"
#include "platform/textscreen.h"
#include "platform/video.h"
#include "state/drawing_area.h"
#include "state/editor_state.h"
#include "store/schematic_file.h"
#include "store/vector_store.h"
#include "toolkit/popup.h"

namespace {

// What the text screen showed while the exit report waited for its key.
struct Report {
    int result = -1;
    std::string rows[25];
};

bool Contains(const std::string& row, const std::string& text) { return row.find(text) != std::string::npos; }

// Runs the program on a fresh machine with one command-line argument, so no
// menu opens during start-up, and keeps the text screen from the moment the
// program first waits for input.
Report RunWithSchematic(const MachineSetup& setup) {
    // A run that the feed stopped in the main loop never reached its shutdown.
    FreeMem(EvenLineSave, LineSaveSize);
    FreeMem(OddLineSave, LineSaveSize);
    // Both pointers are globals, so they are cleared once the blocks are given back; otherwise the
    // next call would free the same blocks again.
    EvenLineSave = nullptr;
    OddLineSave = nullptr;
    ReleaseAll();
    StartHeadlessMachine(setup);
    SetFeedExhaustLimit(3000);
    Report report;
    // The callback is queued ahead of the key, so the rows are copied before the space answers the
    // wait. In a run that ends without asking for input it stays queued and the rows stay empty.
    FeedCall([&] {
        for (int r = 0; r < 25; ++r) report.rows[r] = TextRowString(r);
    });
    FeedKey(' ');
    static char name[] = "telmox";
    static char arg[] = "NOSUCH";
    static char* argv[] = {name, arg, nullptr};
    report.result = RunProgram(TelmoxMain, 2, argv);
    return report;
}

TEST(StartupTest, StopsReportTheirCodeAndEndWithZero) {
    struct Case { MachineSetup setup; int code; const char* cause; };
    auto setupWith = [](auto change) {
        MachineSetup s;
        change(s);
        return s;
    };
    const Case cases[] = {
        {setupWith([](MachineSetup& s) { s.failRegister = true; }), 16, "BGI graphics Error!"},
        {setupWith([](MachineSetup& s) { s.failInit = true; }), 32, "Graphics Card Error!"},
        {setupWith([](MachineSetup& s) { s.freeMemory = 64000; }), 128, "Memory Error!"},
        {setupWith([](MachineSetup& s) { s.freeMemory = 1000; }), 128, "Memory Error!"},
    };
    for (const Case& c : cases) {
        Report r = RunWithSchematic(c.setup);
        // The expected text is cut to its exact length from column 14: 7 characters of "Error #",
        // the digits, and 22 of ", program terminated: ". Code 16 gives 7 + 2 + 22 = 31, code 128
        // gives 32.
        const std::string code = std::to_string(c.code);
        EXPECT_EQ(r.result, 0) << "exit code after the report, code " << code;
        // Rows of TextRowString count from 0: the report's rows 6 and 8 are 5 and 7.
        EXPECT_EQ(r.rows[5].substr(14, 7 + code.size() + 22), "Error #" + code + ", program terminated: ")
            << r.rows[5];
        EXPECT_EQ(r.rows[7].substr(14, std::string(c.cause).size()), c.cause) << r.rows[7];
        EXPECT_FALSE(GraphicsActive()) << "code " << code;
        EXPECT_FALSE(Process.errorSet);
    }
}

// 64000 bytes is 28 short of the first amount that gives a capacity of one vector in
// CapacityFollowsFreeMemory, so start-up stops here.
TEST(StartupTest, TooLittleMemoryBeepsFirst) {
    MachineSetup setup;
    setup.freeMemory = 64000;
    Report r = RunWithSchematic(setup);
    ASSERT_EQ(r.result, 0);
    ASSERT_FALSE(ToneHistory().empty());
    EXPECT_EQ(ToneHistory().front().hz, 800u);
    EXPECT_STREQ(StartMemoryText, "64000");
}

TEST(StartupTest, RunTimeErrorShowsItsAddress) {
    // Too little memory for the two-colour save buffers is the run time's heap failure.
    MachineSetup setup;
    // The adapter matters: a two-colour display asks for two buffers of 6879 bytes, and not even
    // one fits in 5000. They are allocated before memory is measured, so the code is 203 and not
    // the 128 of the memory stop.
    setup.adapter = AdapterCga;
    setup.freeMemory = 5000;
    Report r = RunWithSchematic(setup);
    EXPECT_EQ(r.result, 0);
    EXPECT_TRUE(Contains(r.rows[5], "Error #203, program terminated: ")) << r.rows[5];
    const std::string& line = r.rows[7];
    ASSERT_EQ(line.substr(14, 12), "At Address> ") << line;
    // The label is 12 characters from column 14, so the address starts at 26 and is nine long:
    // four hex digits, a colon at index 4, four more. The assertion above also keeps this substr
    // from throwing on a shorter row.
    const std::string address = line.substr(26, 9);
    EXPECT_EQ(address[4], ':') << address;
    for (int i : {0, 1, 2, 3, 5, 6, 7, 8}) {
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(address[i])) || (address[i] >= 'A' && address[i] <= 'F'))
            << "upper-case hex digit in " << address;
    }
}

// These runs end without waiting for input, so the message is read from the text screen after the
// run and not from the rows the helper keeps.
TEST(StartupTest, RefusalsPrintTheirTextAndEndWithZero) {
    struct Case { MachineSetup setup; const char* text; };
    MachineSetup noMouse;
    noMouse.mouseInstalled = false;
    MachineSetup noAdapter;
    noAdapter.adapter = AdapterNone;
    MachineSetup hercules;
    hercules.adapter = AdapterHercules;
    const Case cases[] = {
        {noMouse, "Mouse driver is NOT installed"},
        {noAdapter, "<<< Error >>>: Need one of the following Graphics Cards to run:"},
        {hercules, "CGA, MCGA, EGA, EGA64, ATT400, or VGA!"},
    };
    for (const Case& c : cases) {
        Report r = RunWithSchematic(c.setup);
        EXPECT_EQ(r.result, 0) << c.text;
        bool found = false, report = false;
        for (int row = 0; row < 25; ++row) {
            found = found || Contains(TextRowString(row), c.text);
            report = report || Contains(TextRowString(row), "Error #");
        }
        EXPECT_TRUE(found) << c.text;
        EXPECT_FALSE(report) << "no exit report for " << c.text;
        EXPECT_FALSE(GraphicsActive());
        // The two are the callback and the space queued by RunWithSchematic; a program that waited
        // for input would have taken at least the first.
        EXPECT_EQ(FeedPending(), 2u) << "the program waited for nothing";
    }
}

// The capacity is the memory above 64000 divided by 28, rounded down and held at 10000. 64055
// leaves 55 bytes and gives 1, 64056 leaves 56 and gives 2; 343999 gives 9999, and 655360 would
// give 21120 but stays at the limit.
TEST(StartupTest, CapacityFollowsFreeMemory) {
    struct Case { uint32_t free; uint16_t capacity; };
    const Case cases[] = {{64028, 1}, {64055, 1}, {64056, 2}, {343999, 9999}, {344000, 10000}, {655360, 10000}};
    for (const Case& c : cases) {
        MachineSetup setup;
        setup.freeMemory = c.free;
        RunWithSchematic(setup);
        EXPECT_EQ(VectorCapacity, c.capacity) << "free " << c.free;
        EXPECT_STREQ(StartMemoryText, std::to_string(c.free).c_str());
    }
}

TEST(StartupTest, AdapterTableChoosesModeAndColours) {
    struct Case { int adapter; bool twoColour; int mode; };
    // The mode numbers are BGI's and count per driver: 4 is the 640x200 two-colour mode of CGA,
    // MCGA and ATT400, while 0 is the 640x200 16-colour mode of EGA, EGA64 and VGA.
    const Case cases[] = {
        {AdapterCga, true, 4},    {AdapterMcga, true, 4},  {AdapterAtt400, true, 4},
        {AdapterEga, false, 0},   {AdapterEga64, false, 0}, {AdapterVga, false, 0},
    };
    for (const Case& c : cases) {
        MachineSetup setup;
        setup.adapter = c.adapter;
        RunWithSchematic(setup);
        ASSERT_TRUE(GraphicsActive()) << "adapter " << c.adapter;
        EXPECT_EQ(TwoColourMode, c.twoColour) << "adapter " << c.adapter;
        EXPECT_EQ(FontMode, c.twoColour ? 1 : 2) << "adapter " << c.adapter;
        EXPECT_EQ(GetGraphMode(), c.mode) << "adapter " << c.adapter;
        EXPECT_EQ(GetMaxColor(), c.twoColour ? 1 : 15) << "adapter " << c.adapter;
        EXPECT_EQ(CharWidth, 8);
        // The two save buffers come out of memory before it is measured.
        const uint32_t expected = 500000 - (c.twoColour ? 2 * BlockCost(6879) : 0);
        // The default machine has 500000 bytes, so a 16-colour run must report that figure
        // unchanged and a two-colour run that figure less the cost of two blocks of 6879 bytes.
        EXPECT_STREQ(StartMemoryText, std::to_string(expected).c_str()) << "adapter " << c.adapter;
    }
}

TEST(StartupTest, OrderlyExitLeavesTextModeAndReturnsMemory) {
    for (int adapter : {AdapterVga, AdapterCga}) {
        ReleaseAll();
        MachineSetup setup;
        setup.adapter = adapter;
        // The machine is started here and not through RunWithSchematic, because the menu opens
        // when there is no schematic argument and the helper passes one.
        StartHeadlessMachine(setup);
        SetFeedExhaustLimit(3000);
        // The Draw menu opens at start-up; a right click closes it, then Alt-X and yes.
        FeedClickAt(2, 320, 150);
        FeedKey(0, 45);
        FeedIdle(20);  // the question's flush comes first
        FeedKey('y');
        static char name[] = "telmox";
        static char* argv[] = {name, nullptr};
        EXPECT_EQ(RunProgram(TelmoxMain, 1, argv), 0) << "adapter " << adapter;
        EXPECT_TRUE(QuitRequested);
        EXPECT_EQ(FeedPending(), 0u);
        EXPECT_FALSE(GraphicsActive());
        for (int row = 0; row < 25; ++row) EXPECT_FALSE(Contains(TextRowString(row), "Error #")) << row;
        EXPECT_EQ(MemAvail(), 500000u) << "everything given back, adapter " << adapter;
    }
}

}  // namespace

namespace {

TEST(StartupTest, CommandLineNameOpensNoMenuAndIsLoadedOnTheFirstPass) {
    ReleaseAll();
    StartHeadlessMachine(MachineSetup{});
    SetFeedExhaustLimit(3000);
    // These start at values the checks at the end reject, so a callback that did not run cannot
    // pass: depth would stay -1, pending 99 and the pixel 0.
    int depth = -1;
    uint16_t pending = 99;
    uint8_t drawPixel = 0;
    bool drawHighlighted = false;
    FeedCall([&] {
        depth = PopupDepth;
        pending = PendingCommandLineLoad;
        // The area is four character cells of 8 by 8 pixels, the room of the word DRAW. A single
        // pixel of colour 15 in it counts as the highlight.
        for (int y = 19; y <= 26; ++y)
            for (int x = 128; x < 160; ++x)
                if (ScreenPixel(x, y) == 15) drawHighlighted = true;
        drawPixel = ScreenPixel(0, 0);
    });
    // A name of 90 characters and two more arguments that are ignored.
    static char name[] = "telmox";
    static char first[] = "ABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJ";
    static char second[] = "SECOND";
    static char third[] = "THIRD";
    static char* argv[] = {name, first, second, third, nullptr};
    RunProgram(TelmoxMain, 4, argv);
    EXPECT_EQ(CommandLineSchematic, std::string(first).substr(0, 79));
    EXPECT_EQ(pending, 0) << "the first pass took the name";
    EXPECT_TRUE(drawHighlighted) << "DRAW highlighted on the menu bar";
    EXPECT_EQ(drawPixel, 14) << "the frame was drawn";
    EXPECT_NE(depth, -1) << "the program waited for input";
}

}  // namespace
