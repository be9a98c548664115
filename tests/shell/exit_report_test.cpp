// The exit report: silent on a normal end, a framed report with the cause or
// the error address otherwise, exit code 0 afterwards, and the handlers that
// were installed before it still run.
#include "shell/exit_report.h"

#include <gtest/gtest.h>

#include <string>

#include "frontends/headless/input_feed.h"
#include "platform/keyboard.h"
#include "platform/process.h"
#include "platform/textscreen.h"

namespace {

// Runs small programs that end by Halt, a run-time error or Ctrl-Break, and checks the report they
// leave through the exit handler chain. RunWithReport installs EarlierHandler, and each program
// then puts ExitReport in front of it. A queued call copies the text screen into ReportRows while
// the report waits for its key, since the screen is blank again once the program has ended. The
// globals carry the halt code in and the observations out, because programs and handlers have
// fixed signatures.
int HaltCode = 0;
bool EarlierHandlerRan = false;
int CodeSeenByEarlierHandler = -1;
std::string ReportRows[TextRows];

void EarlierHandler() {
    EarlierHandlerRan = true;
    // Reads the code at the moment this handler runs, which shows what the report left for the
    // handlers after it.
    CodeSeenByEarlierHandler = Process.exitCode;
}

void InstallReport() {
    // Must come before the assignment below: the other way round, ExitReport would be saved as its
    // own predecessor and the earlier handler lost.
    SavedExitHandler = Process.exitProc;
    Process.exitProc = ExitReport;
}

int HaltingProgram(int, char**) {
    InstallReport();
    Halt(HaltCode);
}

int FaultingProgram(int, char**) {
    InstallReport();
    // The leading zero and the letters in these words test both the padding to four digits and the
    // upper case.
    RunError(200, 0x0A1B, 0xC2D3);
}

int BreakingProgram(int, char**) {
    InstallReport();
    RaiseCtrlBreak();
    // The break takes effect at a poll, so the loop gives it one; the return below would count as
    // a normal end.
    while (!KeyPressed()) {}
    return 0;
}

// Runs a program with the earlier handler in place and the report's text kept
// while it waits for its key.
int RunWithReport(int (*program)(int, char**)) {
    StartHeadlessMachine(MachineSetup{});
    SetFeedExhaustLimit(2000);
    EarlierHandlerRan = false;
    CodeSeenByEarlierHandler = -1;
    for (std::string& row : ReportRows) row.clear();
    FeedCall([] {
        for (int r = 0; r < TextRows; ++r) ReportRows[r] = TextRowString(r);
    });
    FeedKey('x');
    Process.exitProc = EarlierHandler;
    static char name[] = "telmox";
    static char* argv[] = {name, nullptr};
    return RunProgram(program, 1, argv);
}

// Row and column count from 1, so At(6, 15, n) reads ReportRows[5] from index 14.
std::string At(int row, int col, size_t n) { return ReportRows[row - 1].substr(col - 1, n); }

TEST(ExitReportTest, CausesByExitCode) {
    struct Case { int code; const char* cause; };
    const Case cases[] = {
        {16, "BGI graphics Error!"}, {32, "Graphics Card Error!"}, {128, "Memory Error!"},
        {255, "CTRL-Break!!!"},      {99, ""},
    };
    for (const Case& c : cases) {
        HaltCode = c.code;
        EXPECT_EQ(RunWithReport(HaltingProgram), 0) << c.code;
        const std::string heading = "Error #" + std::to_string(c.code) + ", program terminated: ";
        EXPECT_EQ(At(6, 15, heading.size()), heading);
        const std::string cause = c.cause;
        // Padding to 20 columns makes the check cover the blanks after the cause; for code 99 all
        // 20 must be blank.
        EXPECT_EQ(At(8, 15, 20), cause + std::string(20 - cause.size(), ' ')) << c.code;
        EXPECT_NE(At(10, 15, 10), std::string(10, ' ')) << "first line of the request";
        EXPECT_NE(At(12, 15, 10), std::string(10, ' ')) << "second line of the request";
        // The double frame's corners in yellow on black.
        EXPECT_EQ(static_cast<uint8_t>(ReportRows[4][9]), 0xC9);
        EXPECT_EQ(static_cast<uint8_t>(ReportRows[14][69]), 0xBC);
        EXPECT_TRUE(EarlierHandlerRan) << c.code;
        EXPECT_EQ(CodeSeenByEarlierHandler, 0) << "the report ends the process with 0";
        EXPECT_EQ(FeedPending(), 0u) << "the report waited for its key";
        EXPECT_EQ(TextRowString(5), std::string(80, ' ')) << "the report is gone afterwards";
    }
}

TEST(ExitReportTest, RunTimeErrorShowsTheAddressInUpperCaseHex) {
    EXPECT_EQ(RunWithReport(FaultingProgram), 0);
    EXPECT_EQ(At(6, 15, 32), "Error #200, program terminated: ");
    EXPECT_EQ(At(8, 15, 22), "At Address> 0A1B:C2D3 ");
    EXPECT_FALSE(Process.errorSet);
    EXPECT_TRUE(EarlierHandlerRan);
}

TEST(ExitReportTest, CtrlBreakIsReported) {
    EXPECT_EQ(RunWithReport(BreakingProgram), 0);
    EXPECT_EQ(At(6, 15, 32), "Error #255, program terminated: ");
    EXPECT_EQ(At(8, 15, 13), "CTRL-Break!!!");
}

TEST(ExitReportTest, NormalEndShowsNothing) {
    HaltCode = 0;
    EXPECT_EQ(RunWithReport(HaltingProgram), 0);
    // Both the queued screen copy and the key are still there, so the report never asked for
    // input.
    EXPECT_EQ(FeedPending(), 2u) << "nothing waited for a key";
    for (int r = 0; r < TextRows; ++r) EXPECT_EQ(TextRowString(r), std::string(80, ' ')) << "row " << r;
    EXPECT_TRUE(EarlierHandlerRan) << "the handlers installed before still run";
}

}  // namespace
