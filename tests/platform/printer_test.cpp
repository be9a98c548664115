// The printer: text reaches the print file exactly as sent, the file
// appears only when something is printed, and the status byte is the one set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "frontends/replay/input_feed.h"
#include "platform/printer.h"

namespace fs = std::filesystem;

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class PrinterTest : public ::testing::Test {
protected:
    std::string root;

    void SetUp() override {
        char tmpl[] = "/tmp/telmox-printer-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root = tmpl;
        MachineSetup setup;
        setup.driveRoot = root;
        StartHeadlessMachine(setup);
    }
    void TearDown() override {
        ResetPrinter();
        fs::remove_all(root);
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

TEST_F(PrinterTest, StatusByteIsReadyUntilSet) {
    EXPECT_EQ(PrinterStatusByte(), PrinterReadyStatus);
    SetPrinterStatusByte(PrinterPaperOutStatus);
    EXPECT_EQ(PrinterStatusByte(), PrinterPaperOutStatus);
    StartHeadlessMachine(MachineSetup{});
    EXPECT_EQ(PrinterStatusByte(), PrinterReadyStatus) << "a fresh machine's printer is ready";
}

}  // namespace
