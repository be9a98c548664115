// The dialogs and status routines shared by every file command: the file
// name prompt, which first offers the name used last, the overwrite
// question, the translation of a DOS file status into a message and the I/O
// error dialog. File operations never raise errors; each leaves a status that
// the command takes with CheckIoStatus and compares with "none".
#include "toolkit/file_prompt.h"

#include <array>

#include "platform/dosfile.h"
#include "platform/graphics.h"
#include "state/editor_state.h"
#include "toolkit/alarm_beep.h"
#include "toolkit/line_input.h"
#include "toolkit/mouse.h"
#include "toolkit/popup.h"
#include "toolkit/yes_no.h"

int LastIoStatus = IoOk;
std::string LastIoError = "none";
std::string CurrentSchematicName;
std::string CurrentLibraryName;

namespace {

constexpr PopupColours FileNameColours = {{15, 1}, {1, 0}, 1, {3, 1}};
constexpr PopupColours OverwriteColours = {{14, 1}, {4, 0}, 6, {15, 1}};
constexpr PopupColours IoErrorColours = {{14, 1}, {4, 0}, 8, {15, 1}};

// Text and background of the file name entry line.
constexpr ModeColour EntryText = {15, 1};
constexpr ModeColour EntryBack = {1, 0};

struct StatusText {
    int code;
    const char* text;
};
constexpr std::array<StatusText, 12> StatusTexts{{
    {2, "File not found."},
    {3, "Path not found."},
    {4, "Too many open files."},
    {5, "File access denied."},
    {6, "Invalid file handle."},
    {100, "Disk read error."},
    {101, "Disk write error."},
    {102, "File not assigned."},
    {103, "File not open."},
    {104, "File not open for input."},
    {105, "File not open for output."},
    {0, "none"},
}};

constexpr const char* EntryPrompt = "Enter Filename: ";
constexpr int FileNameLength = 8;

}  // namespace

void AskFileName(std::string& name, FileKind kind) {
    std::string& remembered = kind == FileKindLibrary ? CurrentLibraryName : CurrentSchematicName;
    const char* extension = kind == FileKindLibrary ? ".LIB" : ".SCH";

    HideCursor();
    const int w = TextWidth("Enter Filename: XXXXXXXXX");
    OpenPopup(30, 30, static_cast<int16_t>(w + 32), 40, FileNameColours);

    if (!remembered.empty()) {
        OutTextXY(2, 2, "Use \"" + remembered + extension + "\" ? ");
        if (!AskYesNo()) remembered.clear();
        // Take the offer off the line again.
        if (TwoColourMode) {
            ClearViewPort();
        } else {
            SetColor(1);
            SetLineStyle(SolidLn, 0, NormWidth);
            for (int y = 1; y <= 9; ++y) Line(1, y, w, y);
            SetColor(15);
        }
    }

    if (remembered.empty()) {
        OutTextXY(2, 2, EntryPrompt);
        name = InputLine(static_cast<int16_t>(TextWidth(EntryPrompt)), 1, Pick(EntryText), Pick(EntryBack),
                         InputFileName, FileNameLength, 1);
    } else {
        name = remembered;
    }

    ClosePopup();
    ApplyDrawingAttributes();
    ShowCursor();
}

bool ConfirmOverwrite() {
    AlarmBeep();
    const bool wasShown = CursorShown;
    HideCursor();
    const char* question = "File EXISTS, copy over it?";
    OpenPopup(195, 88, static_cast<int16_t>(TextWidth(question) + 199), 98, OverwriteColours);
    OutTextXY(3, 1, question);
    const bool yes = AskYesNoKeys();
    ClosePopup();
    if (wasShown) ShowCursor();
    return yes;
}

std::string IoStatusText(int code) {
    for (const StatusText& s : StatusTexts)
        if (s.code == code) return s.text;
    return "I/O Error " + std::to_string(code);
}

void CheckIoStatus() { SetLastIoStatus(IoResult()); }

void SetLastIoStatus(int code) {
    LastIoStatus = code;
    LastIoError = IoStatusText(code);
}

namespace {

// The I/O error dialog's work area and the left margin of its lines.
constexpr int16_t IoErrorLeft = 100, IoErrorTop = 80, IoErrorRight = 500, IoErrorBottom = 160;
constexpr int16_t IoErrorMargin = 15;
constexpr const char* CutMark = "...";

// text, or as much of its end as fits in width pixels behind "...": a path
// too long for the dialog keeps the part that names the file.
std::string FitEnd(const std::string& text, int width) {
    if (TextWidth(text) <= width) return text;
    std::string tail = text;
    while (!tail.empty() && TextWidth(CutMark + tail) > width) tail.erase(0, 1);
    return CutMark + tail;
}

}  // namespace

void ShowIoError(const std::string& path) { ShowIoErrorText(LastIoError, path); }

void ShowIoErrorText(const std::string& error, const std::string& path) {
    const bool wasShown = CursorShown;
    HideCursor();
    OpenPopup(IoErrorLeft, IoErrorTop, IoErrorRight, IoErrorBottom, IoErrorColours);
    OutTextXY(100, 2, "I/O Error Caused By Disk Access!");
    OutTextXY(IoErrorMargin, 12, "Error= " + error);
    const std::string label = "File Involved= ";
    const int room = IoErrorRight - IoErrorLeft - IoErrorMargin - TextWidth(label);
    OutTextXY(IoErrorMargin, 22, label + FitEnd(path, room));
    OutTextXY(170, 50, "Press any Key!");
    WaitKey();
    ClosePopup();
    if (wasShown) ShowCursor();
}

void ReportIoStatus(int code, const std::string& path) {
    SetIoStatus(code);
    CheckIoStatus();
    ShowIoError(path);
}

bool OpenToRead(DosFile& f, const std::string& path, uint16_t recordSize) {
    Assign(f, path);
    Reset(f, recordSize);
    CheckIoStatus();
    if (LastIoStatus == IoOk) return true;
    ShowIoError(path);
    return false;
}

bool MayReplaceFile(const std::string& path, uint16_t recordSize) {
    DosFile f;
    Assign(f, path);
    Reset(f, recordSize);
    if (IoResult() != 0) return true;
    const bool onDrive = !f.fromDataFolder;
    Close(f);
    IoResult();
    return !onDrive || ConfirmOverwrite();
}

bool SaveWholeFile(const std::string& path, const uint8_t* bytes, size_t size, uint16_t recordSize) {
    DosFile t;
    Assign(t, path);
    RewriteTemporary(t, recordSize);
    CheckIoStatus();
    if (LastIoStatus != IoOk) {
        ShowIoError(path);
        return false;
    }
    const auto records = static_cast<uint16_t>(size / recordSize);
    uint16_t written = 0;
    BlockWrite(t, bytes, records, &written);
    int status = IoResult();
    if (status == 0 && written != records) status = DosWriteFailed;
    if (status == 0) {
        CommitFile(t);
        status = IoResult();
    } else {
        Close(t);   // the unfinished file goes
        IoResult();
    }
    if (status != 0) ReportIoStatus(status, path);
    return status == 0;
}
