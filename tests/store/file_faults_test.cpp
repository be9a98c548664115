// Every command that writes a file, run once for each of its file operations
// with that operation failing: the file on disk is the old one byte for byte
// or the new one whole, a failure is shown whenever it is not the new one,
// the drawing is as it was, nothing is left beside the file, and the same
// command works right afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "frontends/headless/input_feed.h"
#include "platform/dosfile.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "records/print_report.h"
#include "records/record_books.h"
#include "formats/record_format.h"
#include "shell/config.h"
#include "state/configuration.h"
#include "state/editor_state.h"
#include "store/library.h"
#include "store/schematic_file.h"
#include "store/vector_store.h"
#include "support/editor_machine.h"
#include "support/temp_drive.h"
#include "toolkit/file_prompt.h"
#include "toolkit/popup.h"
#include "tools/capture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// One writing command: the file it writes and what that file holds before,
// how to run it (true when it reports success), and what it does to the
// file's old contents.
struct WritingCommand {
    const char* name;
    const char* file;
    Bytes old;
    std::function<void()> prepare;     // the drawing and values it writes
    std::function<bool()> run;         // under RunFed; false when it reported a failure
};

// A drawing of a few records of different kinds.
void MakeDrawing() {
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(InsertRecord());
        VectorRecord& r = *Drawing[UsedCount];
        r.kind = static_cast<uint8_t>(KindRectangle + i % 5);
        r.x1 = static_cast<int16_t>(10 * i);
        r.y1 = static_cast<int16_t>(3 * i);
        r.x2 = static_cast<int16_t>(10 * i + 30);
        r.y2 = 120;
        r.colour = static_cast<uint16_t>(1 + i % 15);
        r.radius = static_cast<uint16_t>(i);
    }
}

Bytes DrawingBytes() {
    Bytes b(static_cast<size_t>(UsedCount) * VectorRecordSize);
    for (uint16_t i = 1; i <= UsedCount; ++i) EncodeVectorRecord(*Drawing[i], b.data() + (i - 1) * VectorRecordSize);
    return b;
}

// A part as the parts list holds it: blanks behind each length-prefixed text.
Bytes PartBytes(const std::string& id) {
    PartRecord r = BlankPartRecord();
    SetFieldText(r, 0, id);
    Bytes b(PartRecordSize);
    EncodePartRecord(r, b.data());
    return b;
}

Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Bytes OldFile = {'o', 'l', 'd', ' ', 'f', 'i', 'l', 'e'};

std::vector<PartRecord> Parts(int n) {
    std::vector<PartRecord> parts(static_cast<size_t>(n), BlankPartRecord());
    for (int i = 0; i < n; ++i) SetFieldText(parts[static_cast<size_t>(i)], 0, "R" + std::to_string(i));
    return parts;
}

std::vector<TestPointRecord> Points(int n) {
    std::vector<TestPointRecord> points(static_cast<size_t>(n), BlankTestPointRecord());
    for (int i = 0; i < n; ++i) SetFieldText(points[static_cast<size_t>(i)], 0, "TP" + std::to_string(i));
    return points;
}

const WritingCommand Commands[] = {
    {"schematic save", "AMP.SCH", OldFile, MakeDrawing,
     [] {
         FeedText("AMP");
         FeedKey(13);
         FeedKey('y');   // the overwrite question, when the old file was found
         FeedKey(' ');   // the I/O error dialog, when there is one
         FeedKey(' ');
         SaveSchematic();
         return LastIoError == "none";
     }},
    {"configuration save", ConfigFileName, OldFile, [] { ScrollFactor = 4; },
     [] {
         FeedKey(' ');
         return SaveConfig();
     }},
    {"library save", "AMP.LIB", OldFile,
     [] {
         ReleaseLibrary();
         StartCapture();
         MakeDrawing();
         EndCapture();
         CaptureFramePending = false;
     },
     [] {
         FeedText("AMP");
         FeedKey(13);
         FeedKey('y');
         FeedKey(' ');
         FeedKey(' ');
         SaveLibrary();
         return LastIoError == "none";
     }},
    {"parts list", "AMP.PRT", OldFile, [] {}, [] { return WritePartsFile("AMP.PRT", Parts(300)) == 0; }},
    {"test points", "AMP.TPD", OldFile, [] {}, [] { return WriteTestPointFile("AMP.TPD", Points(200)) == 0; }},
    {"part added", "AMP.PRT", PartBytes("R1"), [] { CurrentSchematicName = "AMP"; },
     [] {
         for (const char* text : {"C7", "GRM188", "100n"}) {
             FeedText(text);
             FeedKey(13);
         }
         FeedKey('n');   // no other part
         FeedKey(' ');   // the I/O error dialog, when there is one
         AddParts();
         return LastIoError == "none";
     }},
    {"part edited", "AMP.PRT", Concat(PartBytes("R1"), PartBytes("R2")), [] { CurrentSchematicName = "AMP"; },
     [] {
         FeedText("R2");
         FeedKey(13);
         FeedKey('E');
         FeedKey(0, ScanDown);
         FeedKey(13);
         FeedText("RC");
         FeedKey(13);
         FeedKey(0, ScanEnd);
         FeedKey(' ');   // the I/O error dialog, when there is one
         SearchOnePart();
         return LastIoError == "none";
     }},
};

class FileFaultTest : public ::testing::Test {
protected:
    TempDrive drive{"faults"};

    // A run whose failure opened a dialog the fed keys did not answer ends
    // when the feed runs out, with the dialog still open: it is closed so
    // that its saved background is given back.
    static void CloseDialogs() {
        while (PopupDepth > 0) ClosePopup();
    }

    void Start() {
        CloseDialogs();
        StartEditorMachine(false, drive.Setup());
        EnteredSchematicName.clear();
    }
    void TearDown() override {
        CloseDialogs();
        FailFileOperation(0, 0);
        FailPrinterOperation(0);
        ReleaseAll();
        ReleaseLibrary();
        LibraryCount = 0;
    }

    // Keys fed for questions and dialogs a run did not come to are read and
    // dropped, so the next run starts with none.
    static void DropUnusedKeys() {
        RunFed([] {
            while (FeedPending() > 0 || KeyPressed())
                if (KeyPressed()) ReadKey();
        });
    }

    // Runs the command on a fresh machine; true when it reported success.
    bool Run(const WritingCommand& c) {
        Start();
        c.prepare();
        bool ok = false;
        RunFed([&] { ok = c.run(); });
        return ok;
    }
};

TEST_F(FileFaultTest, EveryFailingOperationKeepsTheOldFileOrWritesTheNewOneWhole) {
    const int statuses[] = {101, 5, 100};
    for (const WritingCommand& c : Commands) {
        const Bytes& old = c.old;
        // The clean run: what the new file is and how many operations it takes.
        drive.Write(c.file, old);
        FailFileOperation(0, 0);
        ASSERT_TRUE(Run(c)) << c.name;
        const uint32_t operations = FileOperationCount();
        DropUnusedKeys();
        const Bytes written = drive.Read(c.file);
        ASSERT_NE(written, old) << c.name;
        ASSERT_GT(operations, 2u) << c.name;

        for (uint32_t n = 1; n <= operations; ++n) {
            const int status = statuses[n % 3];
            drive.Write(c.file, old);
            Start();
            c.prepare();
            const Bytes drawing = DrawingBytes();
            FailFileOperation(n, status);
            bool ok = false;
            RunFed([&] { ok = c.run(); });
            FailFileOperation(0, 0);
            DropUnusedKeys();
            const Bytes now = drive.Read(c.file);
            const std::string what = std::string(c.name) + ", operation " + std::to_string(n) + " failing with " +
                                     std::to_string(status);
            EXPECT_TRUE(now == old || now == written) << what << ": a torn file";
            if (now != written) {
                EXPECT_FALSE(ok) << what << ": success reported without the new file";
            }
            EXPECT_EQ(DrawingBytes(), drawing) << what << ": the drawing changed";
            std::string entries;
            for (const auto& e : std::filesystem::directory_iterator(drive.dir))
                entries += "[" + e.path().filename().string() + "]";
            EXPECT_EQ(entries, "[" + std::string(c.file) + "]") << what << ": files left";

            // The same command works once the disk does.
            drive.Write(c.file, old);
            bool again = false;
            RunFed([&] { again = c.run(); });
            EXPECT_TRUE(again) << what << ": the next run";
            EXPECT_EQ(drive.Read(c.file), written) << what << ": the next run";
        }
        drive.Remove(c.file);
    }
}

// The writes of a report in a print file: each is a line, or the lone form
// feed that ends the report.
size_t WholeWrites(const std::string& text) {
    size_t n = 0;
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++n;
    return n + (!text.empty() && text.back() == '\f' ? 1 : 0);
}

// Both printed reports, with each print file operation failing in turn: the
// failure is shown naming LPT1, the drawing and the books are as they were,
// the print file keeps its earlier jobs and holds the lines written before
// the failure whole, and the next print adds the whole report.
TEST_F(FileFaultTest, EveryFailingPrintFileOperationKeepsEarlierJobsAndWholeLines) {
    const std::string earlier = "earlier job\r\n\f";
    struct Report {
        const char* name;
        int kind;
    };
    const Report reports[] = {{"test point report", ReportTestPoints}, {"parts report", ReportParts}};
    for (const Report& r : reports) {
        // Eight test points break the page once.
        Start();
        ASSERT_EQ(WriteTestPointFile("AMP.TPD", Points(8)), 0);
        ASSERT_EQ(WritePartsFile("AMP.PRT", Parts(3)), 0);
        const Bytes points = drive.Read("AMP.TPD"), parts = drive.Read("AMP.PRT");
        const auto print = [&](bool failing) {
            CurrentSchematicName = "AMP";
            FeedKey(EnterKey);  // the readiness prompt
            if (failing) {
                FeedCall([] {
                    EXPECT_TRUE(TextShown(115, 92, "Error= Disk write error.", 14, 4));
                    EXPECT_TRUE(TextShown(115, 102, "File Involved= LPT1", 14, 4));
                });
                FeedKey(' ');  // the I/O error dialog
            }
            LastIoError = "none";
            RunFed([&] { PrintRecords(r.kind); });
            EXPECT_EQ(FeedPending(), 0u) << r.name << ": input left unread";
        };

        // The clean run: the report and how many operations it takes.
        Start();
        drive.WriteText("LPT1.PRN", earlier);
        print(false);
        ASSERT_EQ(LastIoError, "none") << r.name;
        const uint32_t operations = PrinterOperationCount();
        const std::string printed = drive.ReadText("LPT1.PRN");
        ASSERT_EQ(printed.substr(0, earlier.size()), earlier) << r.name;
        const std::string job = printed.substr(earlier.size());
        ASSERT_GT(operations, 10u) << r.name;

        for (uint32_t n = 1; n <= operations; ++n) {
            const std::string what = std::string(r.name) + ", print file operation " + std::to_string(n) + " failing";
            Start();
            MakeDrawing();
            const Bytes drawing = DrawingBytes();
            drive.WriteText("LPT1.PRN", earlier);
            FailPrinterOperation(n);
            print(true);
            FailPrinterOperation(0);
            EXPECT_EQ(LastIoError, "Disk write error.") << what;
            EXPECT_EQ(PopupDepth, 0) << what;
            EXPECT_EQ(DrawingBytes(), drawing) << what << ": the drawing changed";
            EXPECT_EQ(drive.Read("AMP.TPD"), points) << what << ": the test points changed";
            EXPECT_EQ(drive.Read("AMP.PRT"), parts) << what << ": the parts list changed";

            // Opening is the first operation, each write one more.
            const std::string now = drive.ReadText("LPT1.PRN");
            ASSERT_EQ(now.substr(0, earlier.size()), earlier) << what << ": the earlier job was harmed";
            const std::string taken = now.substr(earlier.size());
            EXPECT_LT(taken.size(), job.size()) << what;
            EXPECT_EQ(taken, job.substr(0, taken.size())) << what << ": not the report's start";
            EXPECT_EQ(WholeWrites(taken), n < 2 ? 0 : n - 2) << what << ": a torn or missing line";

            print(false);
            EXPECT_EQ(LastIoError, "none") << what << ": the next print";
            EXPECT_EQ(drive.ReadText("LPT1.PRN"), now + job) << what << ": the next print";
        }
        drive.Remove("LPT1.PRN");
    }
}

}  // namespace
