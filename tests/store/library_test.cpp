// The component library: saving, loading with its refusals and the
// preview, centring, and where placed records land.
#include "store/library.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "frontends/headless/input_feed.h"
#include "platform/mouse.h"
#include "state/configuration.h"
#include "state/editor_state.h"
#include "store/pages.h"
#include "store/vector_store.h"
#include "support/editor_machine.h"
#include "support/library_sample.h"
#include "toolkit/file_prompt.h"
#include "toolkit/mouse.h"
#include "toolkit/popup.h"
#include "support/temp_drive.h"
#include "tools/capture.h"

namespace {

using Bytes = std::vector<uint8_t>;
using library_sample::SampleHeader;
using library_sample::SampleHeaderBytes;

// Encodes into a stack buffer of the exact record size and returns it as a vector. The tests use
// it both to build files and to state what a save should have written.
Bytes RecordBytes(const VectorRecord& r) {
    uint8_t out[VectorRecordSize];
    EncodeVectorRecord(r, out);
    return Bytes(out, out + VectorRecordSize);
}

// The record starts zeroed, so fields not set here, such as radius and line style, are 0 in the
// encoded bytes. It is stamped with the current page, so a test that wants another stamp sets
// PageCol and PageRow first or overwrites the stamp. Colour 4 is what the preview probes look for.
VectorRecord Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    VectorRecord r{};
    r.kind = KindLine;
    r.x1 = x1;
    r.y1 = y1;
    r.x2 = x2;
    r.y2 = y2;
    r.colour = 4;
    r.pageCol = static_cast<uint16_t>(PageCol);
    r.pageRow = static_cast<uint16_t>(PageRow);
    return r;
}

// A library file: signature, header and records, as a save writes it.
Bytes LibraryFile(const LibraryHeader& h, const std::vector<VectorRecord>& records) {
    // The signature takes 4 bytes, so a header field at offset n stands at file offset 4 + n, and
    // the tests patch files that way. The header takes 82 more, which puts the first record at
    // offset 86.
    Bytes b = {3, 'Q', 'W', 'Z'};
    uint8_t head[LibraryHeaderSize];
    EncodeLibraryHeader(h, head);
    b.insert(b.end(), head, head + LibraryHeaderSize);
    for (const VectorRecord& r : records) {
        Bytes rb = RecordBytes(r);
        b.insert(b.end(), rb.begin(), rb.end());
    }
    return b;
}

// Runs the library commands against a temporary drive with keys fed in advance. A test can call
// Start again to get a fresh machine for its next case.
class LibraryTest : public ::testing::Test {
protected:
    // Must stay declared before dir, which is a reference bound to this object's own member;
    // members are initialised in order of declaration.
    TempDrive drive{"library"};
    const std::string& dir = drive.dir;

    void SetUp() override {
        // A fatal failure here returns before the machine is started, and gtest then skips the
        // test body but still calls TearDown.
        ASSERT_FALSE(dir.empty()) << "no temporary drive C:";
        Start(false);
    }
    void TearDown() override { ReleaseLibraryMachine(); }

    void Start(bool twoColour) {
        StartLibraryMachine(twoColour, drive.Setup());
    }

    std::string Host(const std::string& name) const { return drive.Host(name); }
    Bytes ReadHost(const std::string& name) const { return drive.Read(name); }
    void WriteHost(const std::string& name, const Bytes& b) const { drive.Write(name, b); }

    // Record i runs from (10 + i, 20) to (30, 40 + i), so no two are alike. The store counts from
    // 1, which makes the record just inserted Drawing[UsedCount].
    static void Draw(int n) {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(InsertRecord());
            *Drawing[UsedCount] = Line(static_cast<int16_t>(10 + i), 20, 30, static_cast<int16_t>(40 + i));
        }
    }

    // Loads the library named, answering the preview's key; the error
    // dialog, when one opens, is noted and closed by a key too.
    static int Load(const std::string& name, std::string* errorShown = nullptr) {
        FeedText(name);
        FeedKey(13);
        // Runs at the point in the feed after the name is entered and before the closing key,
        // while a dialog is still open. LastIoError is copied just when a popup is up, so a
        // refusal that merely beeps leaves the caller's string empty.
        FeedCall([errorShown] {
            if (errorShown != nullptr && PopupDepth > 0) *errorShown = LastIoError;
        });
        FeedKey(' ');
        return RunFed(LoadLibrary);
    }
};

TEST_F(LibraryTest, SaveWritesSignatureHeaderAndRecords) {
    StartCapture();
    Draw(12);
    EndCapture();
    LibraryHeader h = SampleHeader();
    h.pinCount = 3;
    // Set after the capture has ended, so that the header fields to be saved are known in advance,
    // whatever the capture put there.
    ComponentHeader = h;
    FeedText("amp");
    FeedKey(13);
    ASSERT_EQ(RunFed(SaveLibrary), -1);
    const Bytes file = ReadHost("AMP.LIB");
    // 4 bytes of signature and 82 of header make 86; twelve records of 28 bytes add 336, which
    // gives 422.
    ASSERT_EQ(file.size(), 422u) << "86 + 12 x 28";
    Bytes want = {3, 'Q', 'W', 'Z'};
    Bytes head = SampleHeaderBytes();
    // Header offset 64 holds the pin count, and offsets 80 and 81 the record count, low byte
    // first: 12 is stored as 12, 0.
    head[64] = 3;
    head[80] = 12;
    head[81] = 0;
    want.insert(want.end(), head.begin(), head.end());
    // LibraryBuffer counts from 1 like the drawing, and its order is the order of the records in
    // the file.
    for (uint16_t k = 1; k <= 12; ++k) {
        Bytes r = RecordBytes(*LibraryBuffer[k]);
        want.insert(want.end(), r.begin(), r.end());
    }
    EXPECT_EQ(file, want);
    EXPECT_EQ(CurrentLibraryName, "") << "saving names no library";

    // An existing file is kept when the overwrite question is declined.
    ComponentHeader.pinCount = 5;
    // The component in memory now has 5 pins while the file has 3, so a save that ignored the
    // answer would show. After 'y' the two files differ in one byte, at 4 + 64.
    FeedText("amp");
    FeedKey(13);
    FeedKey('n');
    ASSERT_EQ(RunFed(SaveLibrary), -1);
    EXPECT_EQ(ReadHost("AMP.LIB"), want);
    FeedText("amp");
    FeedKey(13);
    FeedKey('y');
    ASSERT_EQ(RunFed(SaveLibrary), -1);
    want[4 + 64] = 5;
    EXPECT_EQ(ReadHost("AMP.LIB"), want);
}

TEST_F(LibraryTest, LoadShowsTheComponentAloneAndStartsPlacementCentred) {
    LibraryHeader h{};
    h.captureMinX = 1000;
    h.captureMinY = 400;
    h.captureMaxX = 1200;
    h.captureMaxY = 450;
    h.pinCount = 0;
    h.recordCount = 2;
    // The file is stored as Amp.lib and asked for as amp, so the lookup has to ignore case; the
    // library's name is then kept as typed.
    WriteHost("Amp.lib", LibraryFile(h, {Line(1000, 400, 1200, 450), Line(1000, 450, 1200, 400)}));
    Draw(1);   // a record of the drawing, not shown in the preview
    CaptureStarted = true;
    CaptureFramePending = true;
    bool previewAlone = false;
    bool totalShown = false;
    FeedText("amp");
    FeedKey(13);
    FeedCall([&] {
        // The drawing's own line starts at (10, 20), so 0 there shows it is hidden. The frame is
        // 200 by 50 and centres at (217, 60), which puts the component's far corner at (417, 110).
        previewAlone = AreaPixel(10, 20) == 0 && AreaPixel(217, 60) == 4 && AreaPixel(417, 110) == 4;
        totalShown = TextShown(4, 30, "Total Vectors = 2", CurrentColour, 0);
    });
    FeedKey(' ');
    ASSERT_EQ(RunFed(LoadLibrary), -1);
    EXPECT_TRUE(previewAlone) << "the component drawn at (217, 60) on a cleared area";
    EXPECT_TRUE(totalShown);
    EXPECT_EQ(CurrentLibraryName, "amp");
    EXPECT_EQ(LibraryCount, 2);
    EXPECT_EQ(GhostX1, 217);
    EXPECT_EQ(GhostY1, 60);
    EXPECT_EQ(GhostX2, 417);
    EXPECT_EQ(GhostY2, 110);
    EXPECT_EQ(ToolMode, ToolPlacement);
    EXPECT_TRUE(RubberBandActive);
    EXPECT_FALSE(CaptureStarted) << "a capture under way is abandoned";
    EXPECT_FALSE(CaptureFramePending);
    EXPECT_EQ(AreaPixel(10, 20), 4) << "the drawing is back";
    // The pointer is read afresh before each check. The drawing area starts at screen (2, 28), so
    // screen position (217, 60) reads as 217 - 2 = 215 and 60 - 28 = 32.
    ReadPointer();
    EXPECT_EQ(PointerX, 215) << "the corner taken as a screen position";
    EXPECT_EQ(PointerY, 32);
    // Moving the mouse to the screen's corner tests the limits: the smallest screen x is 12, which
    // reads as 12 - 2 = 10 in the area.
    MouseHostMove(0, 0);
    ReadPointer();
    EXPECT_EQ(PointerX, 10) << "held inside screen x 12..627";
    EXPECT_EQ(PointerY, 10);
}

TEST_F(LibraryTest, RefusedFilesLeaveTheComponentInMemory) {
    const std::vector<VectorRecord> two = {Line(0, 0, 5, 5), Line(5, 5, 9, 9)};
    LibraryHeader h{};
    h.captureMaxX = 9;
    h.captureMaxY = 9;
    h.recordCount = 2;
    const Bytes good = LibraryFile(h, two);
    Bytes badSignature = good;
    badSignature[3] = 'X';
    Bytes tooMany = good;
    // 0x01F5 is 501, one above the limit. The file still holds two records, so a beep with no read
    // error means the count is refused before the records are read.
    tooMany[4 + 80] = 0xF5;   // 501
    tooMany[4 + 81] = 0x01;
    struct Case {
        const char* what;
        Bytes file;
        int beeps;
        const char* error;   // the dialog's error, "" for none
    };
    const Case cases[] = {
        {"wrong signature", badSignature, 1, ""},
        {"over 500 records", tooMany, 1, ""},
        {"a record missing", Bytes(good.begin(), good.end() - 28), 0, "Disk read error."},
        {"a byte missing", Bytes(good.begin(), good.end() - 1), 0, "Disk read error."},
        {"shorter than its header", Bytes(good.begin(), good.begin() + 60), 0, "Disk read error."},
        {"shorter than the signature", Bytes(good.begin(), good.begin() + 2), 0, "Disk read error."},
    };
    for (const Case& c : cases) {
        Start(false);
        // Puts a component in memory that differs from the file in both respects checked below:
        // three records against two, and a captureMaxX of 77 against 9. A load that overwrote
        // either before refusing would be caught.
        StartCapture();
        Draw(3);
        EndCapture();
        CaptureFramePending = false;
        ComponentHeader.captureMaxX = 77;
        WriteHost("BAD.LIB", c.file);
        // The beep counter is compared as a difference, so beeps made before the load do not
        // count.
        const int beeps = Beeps();
        std::string error;
        ToolMode = ToolLine;
        Load("bad", &error);
        EXPECT_EQ(Beeps() - beeps, c.beeps) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
        EXPECT_EQ(LibraryCount, 3) << c.what;
        // The unary plus yields a plain value, so EXPECT_EQ does not bind a reference to the
        // record's field.
        EXPECT_EQ(+ComponentHeader.captureMaxX, 77) << c.what;
        EXPECT_EQ(ToolMode, ToolLine) << c.what << ": no placement";
        EXPECT_EQ(PopupDepth, 0) << c.what;
    }
    std::string error;
    Load("none", &error);
    EXPECT_EQ(error, "File not found.");
}

TEST_F(LibraryTest, CentringKeepsTheFrameOnTheArea) {
    struct Case { int w, h, x1, y1; };
    // The expected corner is half of what the frame leaves of 635 by 170, rounded down and held at
    // 0. For 200 by 50 that is 435 / 2 = 217 and 120 / 2 = 60; for a width of 639 the remainder is
    // negative and gives 0.
    const Case cases[] = {
        {200, 50, 217, 60},
        {0, 0, 317, 85},
        {10, 170, 312, 0},
        {10, 175, 312, 0},     // taller than the placement range
        {639, 10, 0, 80},      // wider than the area
    };
    for (const Case& c : cases) {
        // The capture corner is far from the origin and partly negative, so a result that depended
        // on the capture's position instead of its size would fail.
        ComponentHeader.captureMinX = 500;
        ComponentHeader.captureMinY = -40;
        ComponentHeader.captureMaxX = static_cast<int16_t>(500 + c.w);
        ComponentHeader.captureMaxY = static_cast<int16_t>(-40 + c.h);
        CentreGhost();
        EXPECT_EQ(GhostX1, c.x1) << c.w << "x" << c.h;
        EXPECT_EQ(GhostY1, c.y1) << c.w << "x" << c.h;
        // The far corner keeps the full size even where it passes the area's edge: a width of 639
        // placed at 0 ends at 639.
        EXPECT_EQ(GhostX2, c.x1 + c.w) << c.w << "x" << c.h;
        EXPECT_EQ(GhostY2, c.y1 + c.h) << c.w << "x" << c.h;
    }
}

TEST_F(LibraryTest, PlacedRecordsMoveByFrameCornerPositionAndPage) {
    // Captured on page (3, 2): world offsets (320, 50).
    ComponentHeader.captureMinX = 420;
    ComponentHeader.captureMinY = 80;
    VectorRecord r = Line(430, 90, 500, 120);
    // Clears the stamp that Line gave the record, so that the page checked at the end can come
    // from the placement alone.
    r.pageCol = 0;
    r.pageRow = 0;
    r.radius = 7;
    struct Case { int16_t col, row, ghostX, ghostY, x1, y1, x2, y2; };
    // A coordinate becomes itself less the capture corner, plus the ghost corner, plus the page
    // offset. In the last case x1 is 430 - 420 + 0 + 160 = 170 and y1 is 90 - 80 + 0 + 200 = 210.
    const Case cases[] = {
        {1, 1, 100, 30, 110, 40, 180, 70},   // the same screen position on page (1, 1)
        {3, 2, 100, 30, 430, 90, 500, 120},  // where it was captured
        {2, 5, 0, 0, 170, 210, 240, 240},
    };
    for (const Case& c : cases) {
        PageCol = c.col;
        PageRow = c.row;
        GhostX1 = c.ghostX;
        GhostY1 = c.ghostY;
        // PlaceLibraryRecord changes the record it is given, so each case works on a new copy of
        // the captured one. The radius is a length and has to come through unmoved.
        VectorRecord w = r;
        PlaceLibraryRecord(w);
        EXPECT_EQ(+w.x1, c.x1);
        EXPECT_EQ(+w.y1, c.y1);
        EXPECT_EQ(+w.x2, c.x2);
        EXPECT_EQ(+w.y2, c.y2);
        EXPECT_EQ(+w.pageCol, c.col);
        EXPECT_EQ(+w.pageRow, c.row);
        EXPECT_EQ(+w.radius, 7);
    }
}

}  // namespace
