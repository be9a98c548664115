// Printed reports: the status byte tests, the report text against text
// written out by hand, the page breaks of both kinds, the readiness prompt
// with its alarm and its Esc, and the failures that print nothing.
#include "records/print_report.h"

#include <gtest/gtest.h>

#include "frontends/headless/input_feed.h"
#include "platform/dosfile.h"
#include "platform/key_codes.h"
#include "platform/printer.h"
#include "records/record_books.h"
#include "support/editor_machine.h"
#include "support/temp_drive.h"
#include "toolkit/file_prompt.h"
#include "toolkit/mouse.h"
#include "toolkit/popup.h"

namespace {

TEST(PrinterStatusTest, EachStatusByteGivesItsCode) {
    struct Case {
        uint8_t status;
        int code;
    };
    const Case cases[] = {
        {0x90, PrinterIsReady},  {0xD0, PrinterIsReady},     // acknowledge does not matter
        {0xB0, PrinterOutOfPaper},                           // out of paper though selected
        {0x80, PrinterOffLine},  {0x00, PrinterOffLine},
        {0x10, PrinterBusy},     {0x98, PrinterIoError},     {0x99, PrinterIoError},
    };
    for (const Case& c : cases) EXPECT_EQ(PrinterStatusCode(c.status), c.code) << std::hex << int{c.status};
}

const std::string Header = "\r\n               Telmox V2.0\r\nFILE: AMP\r\n" + std::string(68, '-') + "\r\n";
const std::string Rule = std::string(70, '=') + "\r\n";
const std::string PageBreak = "\f\r\n";

std::string PartBytes(const std::string& id) {
    PartRecord r = BlankPartRecord();
    SetFieldText(r, 0, id);
    SetFieldText(r, 1, "PN-" + id);
    SetFieldText(r, 2, "1k");
    uint8_t b[PartRecordSize];
    EncodePartRecord(r, b);
    return std::string(reinterpret_cast<char*>(b), sizeof b);
}

std::string PartLines(const std::string& id) {
    return "Part ID:          " + id + "\r\nPart Number:      PN-" + id + "\r\nValue:            1k\r\n" + Rule;
}

std::string TestPointBytes(const std::string& id) {
    TestPointRecord r = BlankTestPointRecord();
    const char* texts[] = {"", "5 V", "", "2 mA", "", "sine", "", "50 Hz", "ok"};
    for (int k = 0; k < TestPointFieldCount; ++k) SetFieldText(r, k, texts[k]);
    SetFieldText(r, 0, id);
    uint8_t b[TestPointRecordSize];
    EncodeTestPointRecord(r, b);
    return std::string(reinterpret_cast<char*>(b), sizeof b);
}

std::string TestPointLines(const std::string& id) {
    return "Test Point Identification: " + id + "\r\n"
           "DC Voltage:                5 V\r\n"
           "AC Voltage:                \r\n"
           "Current:                   2 mA\r\n"
           "Resistance:                \r\n"
           "Wave Shape:                sine\r\n"
           "Peak to Peak:              \r\n"
           "Frequency:                 50 Hz\r\n"
           "NOTES:                     ok\r\n" +
           Rule;
}

class PrintReportTest : public ::testing::Test {
protected:
    TempDrive drive{"print"};

    void SetUp() override {
        ASSERT_FALSE(drive.dir.empty());
        StartEditorMachine(false, drive.Setup());
        CurrentSchematicName = "AMP";
        ShowCursor();
    }
    void TearDown() override {
        ResetPrinter();
        CurrentSchematicName.clear();
    }
    // The printer lets go of the print file, which then goes.
    void NewPrintFile() {
        SetPrinterOutput("");
        drive.Remove("LPT1.PRN");
    }
    std::string Printed() { return drive.ReadText("LPT1.PRN"); }
    static void Print(int kind) {
        EXPECT_EQ(RunFed([kind] { PrintRecords(kind); }), -1) << "the print did not end";
        EXPECT_EQ(FeedPending(), 0u) << "input left unread";
        EXPECT_EQ(PopupDepth, 0);
    }
};

// Breaks after record 6, 12, ... of a test point report, after part 15,
// 31, 47, ... of a parts report; the report always ends with a form feed.
TEST_F(PrintReportTest, ReportTextAndPageBreaks) {
    struct Case {
        int kind;
        int records;
        std::vector<int> breaksAfter;
    };
    const Case cases[] = {
        {ReportTestPoints, 0, {}},  {ReportTestPoints, 2, {}},        {ReportTestPoints, 6, {6}},
        {ReportTestPoints, 13, {6, 12}}, {ReportParts, 15, {15}},     {ReportParts, 32, {15, 31}},
    };
    for (const Case& c : cases) {
        std::string file, expected = Header;
        for (int i = 1; i <= c.records; ++i) {
            const std::string id = "X" + std::to_string(i);
            file += c.kind == ReportTestPoints ? TestPointBytes(id) : PartBytes(id);
            expected += c.kind == ReportTestPoints ? TestPointLines(id) : PartLines(id);
            for (int after : c.breaksAfter)
                if (after == i) expected += PageBreak;
        }
        expected += "\f";
        drive.WriteText(c.kind == ReportTestPoints ? "AMP.TPD" : "AMP.PRT", file);
        NewPrintFile();
        FeedKey(EnterKey);
        Print(c.kind);
        EXPECT_EQ(Printed(), expected) << "kind " << c.kind << ", " << c.records << " records";
    }
}

TEST_F(PrintReportTest, PromptComesBackWithTheAlarmUntilThePrinterIsReady) {
    drive.WriteText("AMP.PRT", PartBytes("R1"));
    SetPrinterStatusByte(PrinterOfflineStatus);
    // The prompt's work area starts at (220, 110); the text at (1, 1).
    const auto promptShown = [] { return TextShown(221, 111, "Make Sure Printer Is Ready!", 4, 14); };
    FeedCall([&] { EXPECT_TRUE(promptShown()); });
    FeedKey('x');
    FeedCall([&] {
        EXPECT_TRUE(promptShown()) << "shown again while off line";
        EXPECT_EQ(Beeps(), 1);
        SetPrinterStatusByte(PrinterReadyStatus);
    });
    FeedKey('x');
    Print(ReportParts);
    EXPECT_EQ(Printed(), Header + PartLines("R1") + "\f");
    EXPECT_EQ(Beeps(), 1);

    // Esc gives the print up, ready or not.
    NewPrintFile();
    SetPrinterStatusByte(PrinterPaperOutStatus);
    FeedKey('x');
    FeedKey(EscKey);
    Print(ReportParts);
    EXPECT_FALSE(drive.Exists("LPT1.PRN"));
}

TEST_F(PrintReportTest, EachPrintRunIsOneJobForThePrintCommand) {
    drive.WriteText("AMP.PRT", PartBytes("R1"));
    const std::string out = drive.Host("jobs.txt");
    SetPrintCommand({"sh", "-c", "cat >> \"$0\"; echo '<end>' >> \"$0\"", out});
    for (int run = 0; run < 2; ++run) {
        FeedKey(EnterKey);
        Print(ReportParts);
        PrinterEndJob();   // the next key poll would end it
        PrinterWaitJobs();
    }
    const std::string job = Header + PartLines("R1") + "\f<end>\n";
    EXPECT_EQ(drive.ReadText("jobs.txt"), job + job);
    SetPrintCommand({});
}

// A job the print command refuses is kept in the print file, and the user
// hears of it in the I/O error dialog, not only on standard error.
TEST_F(PrintReportTest, JobTheCommandRefusesIsToldAndKept) {
    drive.WriteText("AMP.PRT", PartBytes("R1"));
    SetPrintCommand({"sh", "-c", "cat > /dev/null; exit 3"});
    FeedKey(EnterKey);
    FeedCall([] {
        EXPECT_TRUE(TextShown(115, 92, "Error= Print command failed (3): job saved", 14, 4));
        EXPECT_TRUE(TextShown(115, 102, "File Involved= LPT1.PRN", 14, 4));
    });
    FeedKey(EnterKey);
    Print(ReportParts);
    EXPECT_EQ(Printed(), Header + PartLines("R1") + "\f");
    SetPrintCommand({});
}

TEST_F(PrintReportTest, NameIsAskedOnlyOnceThePrinterIsReady) {
    drive.WriteText("FILT.TPD", "");
    CurrentSchematicName.clear();
    FeedCall([] { EXPECT_EQ(PopupDepth, 1) << "the printer prompt, no name prompt yet"; });
    FeedKey(EnterKey);
    FeedCall([] { EXPECT_TRUE(TextShown(32, 32, "Enter Filename: ", 15, 1)); });
    FeedText("filt");
    FeedKey(EnterKey);
    Print(ReportTestPoints);
    EXPECT_EQ(Printed(), "\r\n               Telmox V2.0\r\nFILE: filt\r\n" + std::string(68, '-') + "\r\n\f");
}

TEST_F(PrintReportTest, FailuresPrintNothingAndShowTheError) {
    // No book: the I/O error names its full path.
    FeedKey(EnterKey);
    FeedCall([] { EXPECT_TRUE(TextShown(115, 102, "File Involved= C:\\AMP.PRT", 14, 4)); });
    FeedKey(EnterKey);
    Print(ReportParts);
    EXPECT_FALSE(drive.Exists("LPT1.PRN"));

    // A printer that cannot take the text is reported, not passed over.
    drive.WriteText("AMP.PRT", PartBytes("R1"));
    SetPrinterOutput(drive.Host("missing/LPT1.PRN"));
    FeedKey(EnterKey);
    FeedCall([] {
        EXPECT_TRUE(TextShown(115, 92, "Error= Disk write error.", 14, 4));
        EXPECT_TRUE(TextShown(115, 102, "File Involved= LPT1", 14, 4));
    });
    FeedKey(EnterKey);
    Print(ReportParts);
}

}  // namespace
