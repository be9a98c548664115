// Replay script parsing: every step of the language, the errors with their
// line numbers, and the steps reaching the program through the input feed.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "frontends/headless/input_feed.h"
#include "frontends/replay/script.h"
#include "platform/keyboard.h"
#include "platform/printer.h"

namespace {

// Runs the script parser over single lines and whole scripts, comparing step fields, line numbers
// and messages, then feeds parsed steps to a program that polls for keys. The tests that look at
// one step go through ParseOne, which expects a line to give exactly one step and hands back a
// default step when there is none, so a failure is reported without indexing an empty vector.
// Error tests call ParseScript directly, because they need its false result and the ScriptError it
// fills in. The feed test depends on order: parse, start the machine, queue the steps, then run.
ScriptStep ParseOne(const std::string& line) {
    std::vector<ScriptStep> steps;
    ScriptError error;
    EXPECT_TRUE(ParseScript(line, steps, error)) << "\"" << line << "\": " << error.message;
    EXPECT_EQ(steps.size(), 1u) << "\"" << line << "\"";
    return steps.empty() ? ScriptStep{} : steps[0];
}

// One line with the code pair it must give. Extended keys have ch 0 and are told apart by scan,
// while a character given as itself has scan 0.
struct KeyCase {
    const char* line;
    uint8_t ch, scan;
};

TEST(ReplayScript, KeyNamesGiveBiosCodes) {
    // Named control keys carry both halves: "key ctrl-y" gives character 25 with scan 21, but "key
    // A" gives 'A' with scan 0 and "key f1" gives 0 with scan 59. The "key 7   # seven" row shows
    // that a comment and the blanks before it are dropped, although "key #" still means the
    // character itself.
    const KeyCase cases[] = {
        {"key esc", 27, 1},       {"key enter", 13, 28},     {"key backspace", 8, 14},
        {"key tab", 9, 15},       {"key f1", 0, 59},         {"key f10", 0, 68},
        {"key f11", 0, 133},      {"key f12", 0, 134},       {"key up", 0, 72},
        {"key down", 0, 80},      {"key left", 0, 75},       {"key right", 0, 77},
        {"key home", 0, 71},      {"key end", 0, 79},        {"key pgup", 0, 73},
        {"key pgdn", 0, 81},      {"key ins", 0, 82},        {"key del", 0, 83},
        {"key ctrl-left", 0, 115}, {"key ctrl-right", 0, 116}, {"key ctrl-end", 0, 117},
        {"key ctrl-home", 0, 119}, {"key alt-minus", 0, 130}, {"key alt-x", 0, 45},
        {"key alt-s", 0, 31},     {"key alt-q", 0, 16},      {"key alt-m", 0, 50},
        {"key alt-1", 0, 120},    {"key alt-0", 0, 129},     {"key A", 'A', 0},
        {"key a", 'a', 0},        {"key #", '#', 0},         {"key 7   # seven", '7', 0},
        {"key ctrl-a", 1, 30},    {"key ctrl-g", 7, 34},     {"key ctrl-y", 25, 21},
        {"key ctrl-z", 26, 44},
    };
    for (const KeyCase& c : cases) {
        ScriptStep s = ParseOne(c.line);
        EXPECT_EQ(s.kind, ScriptStep::Key) << c.line;
        EXPECT_EQ(s.ch, c.ch) << c.line;
        EXPECT_EQ(s.scan, c.scan) << c.line;
        EXPECT_FALSE(s.ctrlBreak) << c.line;
    }
    // Ctrl-Break is told by its flag, so the loop above also requires that the flag stays off for
    // ordinary keys.
    EXPECT_TRUE(ParseOne("key ctrl-break").ctrlBreak);
}

TEST(ReplayScript, SetupAndInputSteps) {
    ScriptStep s = ParseOne("adapter ega64");
    EXPECT_EQ(s.kind, ScriptStep::Adapter);
    EXPECT_EQ(s.adapter, AdapterEga64);
    EXPECT_EQ(ParseOne("adapter none").adapter, AdapterNone);
    EXPECT_EQ(ParseOne("adapter att400").adapter, AdapterAtt400);
    EXPECT_EQ(ParseOne("memory 64028").memory, 64028u);
    // The largest unsigned 32-bit value must pass unchanged; one more, 4294967296, is refused in
    // ErrorsNameTheLine.
    EXPECT_EQ(ParseOne("memory 4294967295").memory, 4294967295u);
    EXPECT_EQ(ParseOne("mouse none").kind, ScriptStep::MouseNone);
    EXPECT_EQ(ParseOne("fail register").kind, ScriptStep::FailRegister);
    EXPECT_EQ(ParseOne("fail init").kind, ScriptStep::FailInit);

    const struct { const char* line; uint8_t status; } printers[] = {
        {"printer ready", PrinterReadyStatus},   {"printer paper", PrinterPaperOutStatus},
        {"printer offline", PrinterOfflineStatus}, {"printer busy", PrinterBusyStatus},
        {"printer error", PrinterErrorStatus},
    };
    for (const auto& p : printers) EXPECT_EQ(ParseOne(p.line).printerStatus, p.status) << p.line;

    // Leading blanks and a trailing comment are allowed. 639 and 199 are the highest coordinates
    // taken: the error table refuses 640 and 200.
    s = ParseOne("  move 639 199  # bottom right");
    EXPECT_EQ(s.kind, ScriptStep::Move);
    EXPECT_EQ(s.x, 639);
    EXPECT_EQ(s.y, 199);

    // Buttons add up as bits, left 1, right 2 and middle 4, so left with right is 3 and "all" is
    // 7.
    EXPECT_EQ(ParseOne("down left right").buttons, 3);
    EXPECT_EQ(ParseOne("up middle").buttons, 4);
    EXPECT_EQ(ParseOne("up all").buttons, 7);

    s = ParseOne("click right");
    EXPECT_EQ(s.kind, ScriptStep::Click);
    EXPECT_EQ(s.buttons, 2);
    // The flag tells a click without coordinates from a click at a given place, which x and y
    // alone could not do.
    EXPECT_FALSE(s.hasPosition);
    s = ParseOne("click left 100 50");
    EXPECT_TRUE(s.hasPosition);
    EXPECT_EQ(s.buttons, 1);
    EXPECT_EQ(s.x, 100);
    EXPECT_EQ(s.y, 50);

    EXPECT_EQ(ParseOne("idle 250").ms, 250u);
    s = ParseOne("screenshot out/menu.png");
    EXPECT_EQ(s.kind, ScriptStep::Screenshot);
    EXPECT_EQ(s.text, "out/menu.png");
}

TEST(ReplayScript, TypeTakesTheRestOfTheLineVerbatim) {
    // Just one blank after the word separates it from the text: of the two blanks in the second
    // case one is kept, along with the trailing blank and the #. Only the carriage return at the
    // line's end is dropped.
    const struct { const char* line; const char* text; } cases[] = {
        {"type NAND", "NAND"},
        {"type  two words # not a comment ", " two words # not a comment "},
        {"type x\r", "x"},  // a script saved with CRLF line ends
    };
    for (const auto& c : cases) {
        ScriptStep s = ParseOne(c.line);
        EXPECT_EQ(s.kind, ScriptStep::Type) << c.line;
        EXPECT_EQ(s.text, c.text) << c.line;
    }
}

TEST(ReplayScript, ErrorsNameTheLine) {
    // Comments and blank lines count, so "move 10" on the third line reports 3. In the last two
    // scripts each line is valid by itself and the order is the error: a key or printer step
    // counts as the program having started, so the later memory or mouse step is refused.
    const struct { const char* script; int line; } cases[] = {
        {"jump 1 2", 1},
        {"# comment\n\nmove 10", 3},
        {"move 640 10", 1},
        {"move 10 200", 1},
        {"move -1 10", 1},
        {"move 1 2 3", 1},
        {"move x 2", 1},
        {"adapter hercules", 1},
        {"adapter", 1},
        {"memory lots", 1},
        {"memory 4294967296", 1},
        {"mouse yes", 1},
        {"fail display", 1},
        {"printer jammed", 1},
        {"down", 1},
        {"down left thumb", 1},
        {"up all left", 1},
        {"click", 1},
        {"click left 10", 1},
        {"click left right", 1},
        {"key", 1},
        {"key f13", 1},
        {"key alt-!", 1},
        {"key ctrl-1", 1},
        {"key ctrl-", 1},
        {"key a b", 1},
        {"type", 1},
        {"type \x01", 1},
        {"idle", 1},
        {"idle -5", 1},
        {"idle 86400001", 1},
        {"screenshot", 1},
        {"screenshot a.png b.png", 1},
        {"Move 1 1", 1},
        // Setting up the machine once the program has started is a mistake.
        {"adapter cga\nkey esc\nmemory 100000", 3},
        {"printer busy\nmouse none", 2},
    };
    for (const auto& c : cases) {
        // Both results are new for each case, so a line number or message from the case before
        // cannot satisfy the checks.
        std::vector<ScriptStep> steps;
        ScriptError error;
        EXPECT_FALSE(ParseScript(c.script, steps, error)) << c.script;
        EXPECT_EQ(error.line, c.line) << c.script;
        EXPECT_FALSE(error.message.empty()) << c.script;
    }
}

// A wrong argument count names the step's usage, as the guide writes it.
TEST(ReplayScript, ErrorsShowTheStepsUsage) {
    // The messages are compared whole, so a change of wording in the parser has to be made here
    // too.
    const struct { const char* script; const char* message; } cases[] = {
        {"jump 1 2", "unknown step \"jump\""},
        {"move 10", "expected: move X Y"},
        {"click left 10", "expected: click BUTTON [X Y]"},
        {"up", "expected: up BUTTON... (left, right, middle)"},
        {"idle 1 2", "expected: idle MS"},
        {"adapter", "expected: adapter vga|ega|ega64|mcga|cga|att400|none"},
        {"key", "key needs a key name"},
        {"type", "type needs the text to type"},
    };
    for (const auto& c : cases) {
        std::vector<ScriptStep> steps;
        ScriptError error;
        EXPECT_FALSE(ParseScript(c.script, steps, error)) << c.script;
        EXPECT_EQ(error.message, c.message) << c.script;
    }
}

TEST(ReplayScript, LinesAreNumberedPastCommentsAndBlanks) {
    std::vector<ScriptStep> steps;
    ScriptError error;
    ASSERT_TRUE(ParseScript("# set-up\nadapter cga\r\n\n   \nmemory 200000\nappend ../data\nkey esc\n# end\n",
                            steps, error))
        << error.message;
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[0].line, 2);
    EXPECT_EQ(steps[1].line, 5);
    EXPECT_EQ(steps[3].line, 7);

    // The list still ends with a key step when it is applied. Settings that no step names keep
    // their defaults: a mouse is installed and neither failure is set.
    MachineSetup setup;
    ApplyMachineSteps(steps, setup);
    EXPECT_EQ(setup.adapter, AdapterCga);
    EXPECT_EQ(setup.freeMemory, 200000u);
    EXPECT_EQ(setup.dataFolder, "../data");
    EXPECT_TRUE(setup.mouseInstalled);
    EXPECT_FALSE(setup.failRegister);
    EXPECT_FALSE(setup.failInit);

    // The vector still holds the four earlier steps here, so an empty script must clear it as well
    // as succeed.
    ASSERT_TRUE(ParseScript("", steps, error));
    EXPECT_TRUE(steps.empty());
}

// The fed steps reach a program that reads keys, in order, the printer
// status changes where the script says, and Ctrl-Break ends the program with
// 255 at its next poll.
TEST(ReplayScript, FedStepsReachTheProgram) {
    std::vector<ScriptStep> steps;
    ScriptError error;
    ASSERT_TRUE(ParseScript("key f5\ntype a#\nprinter offline\nkey alt-x\nkey ctrl-break\n", steps, error))
        << error.message;
    StartHeadlessMachine(MachineSetup{});
    FeedScriptSteps(steps);
    std::vector<int> codes;
    std::vector<uint8_t> status;
    // The loop has no exit of its own; only the Ctrl-Break step ends it, and RunFed returns that
    // exit code.
    int stop = RunFed([&] {
        for (;;) {
            if (KeyPressed()) {
                codes.push_back(ReadKey());
                status.push_back(PrinterStatusByte());
            }
        }
    });
    EXPECT_EQ(stop, 255);
    // An extended key takes two reads, 0 and then its scan code. F5, a, # and Alt-X therefore give
    // six codes, and the printer is already offline for both halves of Alt-X.
    EXPECT_EQ(codes, (std::vector<int>{0, 63, 'a', '#', 0, 45}));
    EXPECT_EQ(status, (std::vector<uint8_t>{PrinterReadyStatus, PrinterReadyStatus, PrinterReadyStatus,
                                            PrinterReadyStatus, PrinterOfflineStatus, PrinterOfflineStatus}));
}

// A directory or a missing path is no script; a file is read byte for byte.
TEST(ReplayScript, ScriptFileMustBeAReadableFile) {
    const std::string dir = ::testing::TempDir() + "revb_script_dir";
    std::filesystem::create_directories(dir);
    // The text starts out filled, so that a read giving nothing cannot pass unnoticed as an empty
    // script.
    std::string text = "left over";
    // On some systems a directory can be opened for reading and fails only when read, so a
    // successful open does not prove there is a script.
    EXPECT_FALSE(ReadScriptFile(dir, text)) << "a directory read as an empty script";
    EXPECT_FALSE(ReadScriptFile(dir + "/missing.txt", text));

    const std::string file = dir + "/steps.txt";
    // Binary mode keeps the C library from translating line ends, so the file holds exactly the
    // CRLF and LF compared below.
    std::FILE* f = std::fopen(file.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("key esc\r\ntype a b\n", f);
    std::fclose(f);
    ASSERT_TRUE(ReadScriptFile(file, text));
    EXPECT_EQ(text, "key esc\r\ntype a b\n");
    std::filesystem::remove_all(dir);
}

}  // namespace
