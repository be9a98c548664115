// The capture of a component: the refusals of F6 and F7, what F7 takes into
// the library buffer, and the capture frame.
#include "tools/capture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "state/editor_state.h"
#include "store/library.h"
#include "store/vector_store.h"
#include "support/editor_machine.h"
#include "support/library_sample.h"
#include "support/temp_drive.h"
#include "toolkit/mouse.h"

namespace {

using Bytes = std::vector<uint8_t>;
using library_sample::SampleHeader;

// Encoding both records first lets the comparison below cover the encoded fields at once, and a
// mismatch shows up as differing bytes.
Bytes RecordBytes(const VectorRecord& r) {
    uint8_t out[VectorRecordSize];
    EncodeVectorRecord(r, out);
    return Bytes(out, out + VectorRecordSize);
}

// TearDown runs before the members are destroyed, so the machine is released while its temporary
// drive still exists. Start can be called again inside a test to begin from a new machine on the
// same drive.
class CaptureTest : public ::testing::Test {
protected:
    TempDrive drive{"capture"};

    void SetUp() override {
        ASSERT_FALSE(drive.dir.empty()) << "no temporary drive C:";
        Start(false);
    }
    void TearDown() override { ReleaseLibraryMachine(); }

    void Start(bool twoColour) { StartLibraryMachine(twoColour, drive.Setup()); }

    // n line records, each of its own x1.
    static void Draw(int n) {
        // x1 restarts at 10 on each call: after Draw(2) and Draw(500), record 3 has x1 10 and
        // record 502 has 10 + 499 = 509. A failed ASSERT leaves this function but not the calling
        // test.
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(InsertRecord());
            VectorRecord& r = *Drawing[UsedCount];
            r.kind = KindLine;
            r.x1 = static_cast<int16_t>(10 + i);
            r.y1 = 20;
            r.x2 = 30;
            r.y2 = static_cast<int16_t>(40 + i);
            r.colour = 4;
        }
    }
};

TEST_F(CaptureTest, CaptureRefusalsBeepAndChangeNothing) {
    struct Case {
        const char* what;
        std::function<void()> before;
        void (*command)();
        bool startedAfter, pendingAfter;
    };
    // The lambdas capture nothing, which works because Draw is static. In the erasing case
    // CaptureStart is 2 and UsedCount becomes 1, so the difference is -1 and must not pass as a
    // record count. 501 is the first count refused; the next test captures exactly 500.
    const Case cases[] = {
        {"F6 during a capture", [] { StartCapture(); }, StartCapture, true, false},
        {"F6 while the frame is awaited", [] { CaptureFramePending = true; }, StartCapture, false, true},
        {"F7 without F6", [] { Draw(2); }, EndCapture, false, false},
        {"F7 with nothing drawn since F6", [] { Draw(2); StartCapture(); }, EndCapture, true, false},
        {"F7 after erasing below the start", [] { Draw(2); StartCapture(); UsedCount = 1; }, EndCapture, true, false},
        {"F7 twice", [] { StartCapture(); Draw(1); EndCapture(); }, EndCapture, false, true},
        {"F7 over 500 records", [] { StartCapture(); Draw(501); }, EndCapture, true, false},
    };
    for (const Case& c : cases) {
        // The first case ends with CaptureStarted true while the second expects false, so the
        // cases depend on this restart.
        Start(false);
        c.before();
        // Both baselines are read after the preparation, because "F7 twice" has already put one
        // record into the library by then.
        const uint16_t count = LibraryCount;
        const int beeps = Beeps();
        c.command();
        EXPECT_EQ(Beeps(), beeps + 1) << c.what;
        EXPECT_EQ(LibraryCount, count) << c.what;
        EXPECT_EQ(CaptureStarted, c.startedAfter) << c.what;
        EXPECT_EQ(CaptureFramePending, c.pendingAfter) << c.what;
    }
}

TEST_F(CaptureTest, EndCaptureCopiesTheNewRecordsWithPageStampsZero) {
    PageCol = 3;
    PageRow = 2;
    Draw(2);
    StartCapture();
    // CaptureStart holds the number of records present at F6. Records count from 1, so the capture
    // begins at Drawing[3].
    EXPECT_EQ(CaptureStart, 2);
    Draw(500);
    ToolMode = ToolLine;
    const int beeps = Beeps();
    EndCapture();
    EXPECT_EQ(Beeps(), beeps);
    ASSERT_EQ(LibraryCount, 500);
    // The unary plus passes a temporary copy, so the macro binds no reference to the header field
    // itself.
    EXPECT_EQ(+ComponentHeader.recordCount, 500);
    VectorRecord want = *Drawing[3];
    want.pageCol = 0;
    want.pageRow = 0;
    EXPECT_EQ(RecordBytes(*LibraryBuffer[1]), RecordBytes(want));
    EXPECT_EQ(+LibraryBuffer[500]->x1, +Drawing[502]->x1);
    EXPECT_EQ(UsedCount, 502) << "the records stay in the drawing";
    // The start has moved up to UsedCount, past the records just taken.
    EXPECT_EQ(CaptureStart, 502);
    EXPECT_FALSE(CaptureStarted);
    EXPECT_TRUE(CaptureFramePending);
    EXPECT_EQ(ToolMode, ToolRectangle) << "the frame is dragged with the rectangle tool";
}

TEST_F(CaptureTest, CaptureFrameIsOrderedInWorldCoordinatesAndClearsThePins) {
    ComponentHeader = SampleHeader();
    PageCol = 3;   // x offset 320
    PageRow = 2;   // y offset 50
    // The anchor is the lower right corner here, so the corners must be sorted: x gives 100 + 320
    // = 420 and 300 + 320 = 620, y gives 70 + 50 = 120 and 120 + 50 = 170.
    AnchorX = 300;
    AnchorY = 120;
    PointerX = 100;
    PointerY = 70;
    SetCaptureFrame();
    EXPECT_EQ(+ComponentHeader.captureMinX, 420);
    EXPECT_EQ(+ComponentHeader.captureMaxX, 620);
    EXPECT_EQ(+ComponentHeader.captureMinY, 120);
    EXPECT_EQ(+ComponentHeader.captureMaxY, 170);
    for (int i = 0; i < MaxPins; ++i) {
        EXPECT_EQ(+ComponentHeader.pinX[i], 0);
        EXPECT_EQ(+ComponentHeader.pinY[i], 0);
    }
    EXPECT_EQ(+ComponentHeader.pinDirection[13], 'y') << "directions keep what they held";
}

}  // namespace
