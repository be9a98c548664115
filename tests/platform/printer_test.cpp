// The printer: text reaches the print file exactly as sent, the file
// appears only when something is printed, and the status byte is the one set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "frontends/headless/input_feed.h"
#include "platform/machine.h"
#include "platform/printer.h"
#include "support/temp_drive.h"

namespace fs = std::filesystem;

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class PrinterTest : public ::testing::Test {
protected:
    TempDrive drive{"printer"};
    const std::string& root = drive.dir;

    void SetUp() override {
        ASSERT_FALSE(root.empty()) << "no temporary drive C:";
        StartHeadlessMachine(drive.Setup());
    }
    void TearDown() override {
        ResetPrinter();
    }
};

TEST_F(PrinterTest, TextGoesToLpt1PrnOnlyOnceSomethingIsPrinted) {
    PrinterOpen();
    EXPECT_FALSE(fs::exists(root + "/LPT1.PRN")) << "nothing printed, no file";
    PrinterWrite("\r\n");
    PrinterWrite("               Telmox V2.0\r\n");
    PrinterWrite("\f");
    // Each write is on disk at once, without closing the printer.
    EXPECT_EQ(Slurp(root + "/LPT1.PRN"), "\r\n               Telmox V2.0\r\n\f");
}

TEST_F(PrinterTest, OutputCanBeSentToAnotherFile) {
    SetPrinterOutput(root + "/job.txt");
    PrinterWrite("line\r\n");
    EXPECT_EQ(Slurp(root + "/job.txt"), "line\r\n");
    EXPECT_FALSE(fs::exists(root + "/LPT1.PRN"));
}

TEST_F(PrinterTest, WriteReportsAPrintFileThatCannotBeWritten) {
    SetPrinterOutput(root + "/no such directory/job.txt");
    EXPECT_FALSE(PrinterWrite("lost\r\n"));
    SetPrinterOutput(root + "/job.txt");
    EXPECT_TRUE(PrinterWrite("kept\r\n"));
    EXPECT_EQ(Slurp(root + "/job.txt"), "kept\r\n");
}

TEST_F(PrinterTest, PrintCommandGetsEachRunAsOneJobWhenTheProgramWaitsForAKey) {
    // Each job is appended to a file with a separator after it.
    const std::string out = root + "/jobs.txt";
    SetPrintCommand({"sh", "-c", "cat >> \"$0\"; echo '<end>' >> \"$0\"", out});
    PrinterWrite("first\r\n");
    PrinterWrite("\f");
    PrinterWaitJobs();
    EXPECT_FALSE(fs::exists(out)) << "the run is not over while the program prints";
    FrontendPoll(PollKeyTest);
    PrinterWaitJobs();  // the jobs share one file here
    PrinterWrite("second\r\n");
    FrontendPoll(PollKeyRead);
    FrontendPoll(PollKeyRead);  // nothing printed since: no empty job
    PrinterWaitJobs();
    EXPECT_EQ(Slurp(out), "first\r\n\f<end>\nsecond\r\n<end>\n");
    EXPECT_FALSE(fs::exists(root + "/LPT1.PRN"));
}

TEST_F(PrinterTest, JobACommandCannotTakeGoesToThePrintFile) {
    SetPrintCommand({root + "/no-such-command"});
    PrinterWrite("kept\r\n");
    PrinterEndJob();
    EXPECT_EQ(Slurp(root + "/LPT1.PRN"), "kept\r\n");
}

TEST_F(PrinterTest, StatusByteIsReadyUntilSet) {
    EXPECT_EQ(PrinterStatusByte(), PrinterReadyStatus);
    SetPrinterStatusByte(PrinterPaperOutStatus);
    EXPECT_EQ(PrinterStatusByte(), PrinterPaperOutStatus);
    StartHeadlessMachine(MachineSetup{});
    EXPECT_EQ(PrinterStatusByte(), PrinterReadyStatus) << "a fresh machine's printer is ready";
}

}  // namespace
