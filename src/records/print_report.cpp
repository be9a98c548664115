// The printed reports of the two record books. A report is plain text for
// the printer: every line ends in CR LF, pages are broken by a form feed
// when the line count of the page and the next record's lines reach the
// page length, and the report ends with one form feed. The prompt "Make Sure
// Printer Is Ready!" is shown once before every print and again, with the
// alarm, after every key while the printer reports anything but ready; Esc
// there gives the print up, so a printer that stays off line cannot hold the
// program in the prompt.
#include "records/print_report.h"

#include <string>
#include <vector>

#include "platform/dosfile.h"
#include "platform/graphics.h"
#include "platform/key_codes.h"
#include "platform/printer.h"
#include "records/record_books.h"
#include "state/editor_state.h"
#include "state/mode_colour.h"
#include "toolkit/alarm_beep.h"
#include "toolkit/file_prompt.h"
#include "toolkit/line_input.h"
#include "toolkit/mouse.h"
#include "toolkit/popup.h"

namespace {

constexpr ModeColour PromptText = {4, 1};
constexpr ModeColour PromptFill = {14, 0};
constexpr const char* ReadyPrompt = "Make Sure Printer Is Ready!";
constexpr int16_t PromptLeft = 220, PromptTop = 110, PromptBottom = 120;

constexpr const char* LineEnd = "\r\n";
constexpr char FormFeed = '\f';
constexpr int PageLines = 66;
// The four header lines count as three.
constexpr int HeaderLines = 3;
constexpr int TitleIndent = 15;
constexpr const char* Title = "Telmox V2.0";
constexpr const char* FileLabel = "FILE: ";
constexpr int HeaderRuleLength = 68;
constexpr int RecordRuleLength = 70;
// The printer is named in the I/O error dialog when it cannot take the text.
constexpr const char* PrinterDevice = "LPT1";

// The status byte tests, in their order.
struct StatusTest {
    uint8_t mask, value;
    int code;
};
constexpr StatusTest StatusTests[] = {
    {0xB8, 0x90, PrinterIsReady},     // not busy, selected, paper, no error
    {0x20, 0x20, PrinterOutOfPaper},
    {0x10, 0x00, PrinterOffLine},
    {0x80, 0x00, PrinterBusy},
};

constexpr const char* TestPointLabels[TestPointFieldCount] = {
    "Test Point Identification: ", "DC Voltage:                ", "AC Voltage:                ",
    "Current:                   ", "Resistance:                ", "Wave Shape:                ",
    "Peak to Peak:              ", "Frequency:                 ", "NOTES:                     ",
};
constexpr const char* PartLabels[PartFieldCount] = {
    "Part ID:          ",
    "Part Number:      ",
    "Value:            ",
};

// The report of one kind: its book and the lines of one record.
struct ReportKind {
    const char* extension;
    uint16_t recordSize;
    const char* const* labels;
    int fieldCount;
};
constexpr ReportKind TestPointReport = {TestPointExtension, TestPointRecordSize, TestPointLabels,
                                        TestPointFieldCount};
constexpr ReportKind PartsReport = {PartsExtension, PartRecordSize, PartLabels, PartFieldCount};

// A record's lines on paper: its fields and the rule after them.
int RecordLines(const ReportKind& k) { return k.fieldCount + 1; }

void OpenReadyPrompt() {
    OpenPopup(PromptLeft, PromptTop, static_cast<int16_t>(PromptLeft + TextWidth(ReadyPrompt)), PromptBottom,
              DialogTextColour, DialogFillColour, 5, DialogTextColour);
    OutTextXY(1, 1, ReadyPrompt);
}

// Shows the prompt until the printer is ready; false when the user gave
// the print up with Esc.
bool WaitPrinterReady() {
    DialogTextColour = Pick(PromptText);
    DialogFillColour = Pick(PromptFill);
    HideCursor();
    OpenReadyPrompt();
    for (;;) {
        const uint8_t key = ReadPlainKey();
        ClosePopup();
        if (key == EscKey) return false;
        if (PrinterReady()) return true;
        OpenReadyPrompt();
        AlarmBeep();
    }
}

// Text of field k of the record just read into the buffer of the kind.
std::string FieldOfBuffer(const ReportKind& kind, int k) {
    return &kind == &TestPointReport ? FieldText(TestPointBuffer, k) : FieldText(PartBuffer, k);
}

void DecodeIntoBuffer(const ReportKind& kind, const uint8_t* bytes) {
    if (&kind == &TestPointReport) DecodeTestPointRecord(bytes, TestPointBuffer);
    else DecodePartRecord(bytes, PartBuffer);
}

// The report's text goes out line by line; the first line the printer
// cannot take ends the report with the I/O error dialog.
struct ReportOutput {
    bool failed = false;
    void Put(const std::string& text) {
        if (failed) return;
        if (PrinterWrite(text)) return;
        failed = true;
        SetIoStatus(PrinterFailureStatus());
        CheckIoStatus();
        ShowIoError(PrinterDevice);
    }
    void Line(const std::string& text) { Put(text + LineEnd); }
};

// Each job the print command did not take, in the I/O error dialog: what
// happened and the print file that holds the job now.
void ShowPrinterNotices() {
    PrinterNotice notice;
    while (PrinterTakeNotice(notice)) ShowIoErrorText(notice.error, notice.file);
}

void PrintBook(const ReportKind& kind) {
    DosFile f;
    Assign(f, RecordFilePath);
    Reset(f, kind.recordSize);
    CheckIoStatus();
    if (LastIoStatus != IoOk) {
        ShowIoError(RecordFilePath);
        return;
    }

    ReportOutput out;
    int lines = HeaderLines;
    out.Line("");
    out.Line(std::string(TitleIndent, ' ') + Title);
    out.Line(FileLabel + CurrentSchematicName);
    out.Line(std::string(HeaderRuleLength, '-'));

    // Whole records only: a torn record at the end of the file is not printed.
    const uint32_t count = FileSize(f);
    const int n = RecordLines(kind);
    std::vector<uint8_t> bytes(kind.recordSize);
    for (uint32_t i = 0; i < count && !out.failed; ++i) {
        uint16_t got = 0;
        BlockRead(f, bytes.data(), 1, &got);
        CheckIoStatus();
        if (LastIoStatus == IoOk && got != 1) SetLastIoStatus(DosReadPastEnd);
        if (LastIoStatus != IoOk) {
            ShowIoError(RecordFilePath);
            break;
        }
        DecodeIntoBuffer(kind, bytes.data());
        for (int k = 0; k < kind.fieldCount; ++k) out.Line(kind.labels[k] + FieldOfBuffer(kind, k));
        out.Line(std::string(RecordRuleLength, '='));
        lines += n;
        if (lines + n >= PageLines) {
            out.Line(std::string(1, FormFeed));
            lines = 0;
        }
    }
    out.Put(std::string(1, FormFeed));
    Close(f);
    IoResult();
}

}  // namespace

int PrinterStatusCode(uint8_t statusByte) {
    for (const StatusTest& t : StatusTests)
        if ((statusByte & t.mask) == t.value) return t.code;
    // None of the four holds only with bit 3 set.
    return PrinterIoError;
}

int PrinterStatus() { return PrinterStatusCode(PrinterStatusByte()); }

bool PrinterReady() { return PrinterStatus() == PrinterIsReady; }

void PrintRecords(int kind) {
    const ReportKind& report = kind == ReportTestPoints ? TestPointReport : PartsReport;
    // A job of an earlier print that its command refused late is told first.
    ShowPrinterNotices();
    if (WaitPrinterReady() && ResolveRecordFile(report.extension)) {
        PrintBook(report);
        PrinterEndJob();
        ShowPrinterNotices();
    }
    ShowCursor();
}
