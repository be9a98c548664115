// The printer: text reaches the print file exactly as sent, the file
// appears only when something is printed, and the status byte is the one set.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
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

// The print file is opened as drive C:'s files are: a FIFO or a folder
// under its name is refused at once (a FIFO would hang the print for good),
// and LPT1.PRN that links off the drive is never written through.
TEST_F(PrinterTest, PrintFileIsRefusedWhenNotARegularFileOnTheDrive) {
    TempDrive outside{"outside"};
    outside.WriteText("victim", "theirs");
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(mkfifo((root + "/LPT1.PRN").c_str(), 0666), 0); }},
        {"a folder", [&] { fs::create_directory(root + "/LPT1.PRN"); }},
        {"a link off the drive", [&] { fs::create_symlink(outside.Host("victim"), root + "/LPT1.PRN"); }},
        {"a dangling link off the drive", [&] { fs::create_symlink(outside.Host("new"), root + "/LPT1.PRN"); }},
    };
    for (const Case& c : cases) {
        fs::remove_all(root + "/LPT1.PRN");
        c.make();
        ResetPrinter();
        // Under a timeout: an open that blocks fails the test instead of hanging it.
        auto done = std::async(std::launch::async, [] { return PrinterWrite("text\r\n"); });
        ASSERT_EQ(done.wait_for(std::chrono::seconds(5)), std::future_status::ready) << c.what << " hangs";
        EXPECT_FALSE(done.get()) << c.what;
        EXPECT_EQ(PrinterFailureStatus(), 5) << c.what;
    }
    EXPECT_EQ(Slurp(outside.Host("victim")), "theirs");
    EXPECT_FALSE(fs::exists(outside.Host("new")));

    // A link within the drive is the file it names.
    fs::remove_all(root + "/LPT1.PRN");
    fs::create_symlink("PRINTED.TXT", root + "/LPT1.PRN");
    ResetPrinter();
    EXPECT_TRUE(PrinterWrite("mine\r\n"));
    EXPECT_EQ(Slurp(root + "/PRINTED.TXT"), "mine\r\n");
}

TEST_F(PrinterTest, FailedFirstPrintLeavesNoEmptyPrintFile) {
    FailPrinterOperation(2);   // the first write, after the open
    EXPECT_FALSE(PrinterWrite("lost\r\n"));
    EXPECT_FALSE(fs::exists(root + "/LPT1.PRN"));
    EXPECT_TRUE(PrinterWrite("kept\r\n"));
    FailPrinterOperation(1);   // the print file is open by now
    EXPECT_FALSE(PrinterWrite("cut\r\n"));
    EXPECT_EQ(Slurp(root + "/LPT1.PRN"), "kept\r\n") << "an earlier job's file stays";
}

// A job that its command does not take goes to the print file whole, once
// for each job, and the program is told each time.
TEST_F(PrinterTest, JobsTheCommandDoesNotTakeGoToThePrintFile) {
    struct Case {
        const char* what;
        std::vector<std::string> command;
        const char* error;
    };
    const Case cases[] = {
        {"exits 3", {"sh", "-c", "cat > /dev/null; exit 3"}, "Print command failed (3): job saved"},
        {"dies", {"sh", "-c", "kill -9 $$"}, "Print command died: job saved"},
        {"cannot start", {root + "/no-such-command"}, "Print command not started: job saved"},
    };
    for (const Case& c : cases) {
        SetPrinterOutput("");
        fs::remove(root + "/LPT1.PRN");
        SetPrintCommand(c.command);
        std::string expected;
        for (int job = 1; job <= 3; ++job) {
            const std::string text = "job " + std::to_string(job) + "\r\n" + std::string(100000, 'x') + "\f";
            PrinterWrite(text);
            PrinterEndJob();
            expected += text;
            PrinterNotice notice;
            ASSERT_TRUE(PrinterTakeNotice(notice)) << c.what << ", job " << job;
            EXPECT_EQ(notice.error, c.error);
            EXPECT_EQ(notice.file, "LPT1.PRN");
            EXPECT_FALSE(PrinterTakeNotice(notice)) << "one notice a job";
        }
        const std::string printed = Slurp(root + "/LPT1.PRN");
        EXPECT_TRUE(printed == expected) << c.what << ": " << printed.size() << " bytes, not " << expected.size();
    }
    SetPrintCommand({});
}

TEST_F(PrinterTest, CommandStillRunningAtTheEndIsNamed) {
    SetPrinterWaits(50, 100);
    SetPrintCommand({"sleep", "2"});
    PrinterWrite("slow\r\n");
    testing::internal::CaptureStderr();
    PrinterFinish();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("print command is still running"), std::string::npos) << said;
    SetPrintCommand({});
}

TEST_F(PrinterTest, StatusByteIsReadyUntilSet) {
    EXPECT_EQ(PrinterStatusByte(), PrinterReadyStatus);
    SetPrinterStatusByte(PrinterPaperOutStatus);
    EXPECT_EQ(PrinterStatusByte(), PrinterPaperOutStatus);
    StartHeadlessMachine(MachineSetup{});
    EXPECT_EQ(PrinterStatusByte(), PrinterReadyStatus) << "a fresh machine's printer is ready";
}

}  // namespace

// A print command's words as a shell splits them, and what only a shell can do refused.
TEST(PrintCommandWords, SplitAsAShellWould) {
    struct Case {
        const char* text;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"lp", {"lp"}},
        {"  lpr   -P office\t", {"lpr", "-P", "office"}},
        {"lpr -P \"Office Printer\"", {"lpr", "-P", "Office Printer"}},
        {"lpr -P 'Office Printer' -T 'it''s'", {"lpr", "-P", "Office Printer", "-T", "its"}},
        {"lpr -P Office\\ Printer", {"lpr", "-P", "Office Printer"}},
        {"lp -t \"say \\\"hi\\\" \\\\ \\n\"", {"lp", "-t", "say \"hi\" \\ \\n"}},
        {"lp -o a=\"b c\"d", {"lp", "-o", "a=b cd"}},
        {"lp '$HOME' \"\" ''", {"lp", "$HOME", "", ""}},
        {"", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words{"left over"};
        std::string problem;
        EXPECT_TRUE(SplitCommandWords(c.text, words, problem)) << c.text << ": " << problem;
        EXPECT_EQ(words, c.words) << c.text;
    }
    for (const char* refused : {"lpr -P \"Office", "lpr 'x", "lp \\", "lp $PRINTER", "lp \"$P\"", "lp `x`",
                                "lp | tee x", "lp > x", "lp; rm x", "lp && x", "lp (x)"}) {
        std::vector<std::string> words;
        std::string problem;
        EXPECT_FALSE(SplitCommandWords(refused, words, problem)) << refused;
        EXPECT_FALSE(problem.empty()) << refused;
    }
}
