// The test point book and the parts list: creating a book, adding records
// through a form, finding one by its ID and correcting its fields. Both books
// run the same steps over their own layout (BookLayout), record buffer and
// file; the differences are all in the two layout tables.
//
// Files are opened only for the single read or write a step needs. Every
// write is checked: a record is written whole or the file is cut back to its
// previous length, and a failure shows the I/O error dialog. A file whose
// size is not a multiple of its record size counts up to its last whole
// record, and a new record goes right after that one.
#include "records/record_books.h"

#include <cstring>
#include <vector>

#include "platform/dosfile.h"
#include "platform/graphics.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "state/configuration.h"
#include "state/editor_state.h"
#include "state/mode_colour.h"
#include "toolkit/alarm_beep.h"
#include "toolkit/bitmap_font.h"
#include "toolkit/file_prompt.h"
#include "toolkit/line_input.h"
#include "toolkit/mouse.h"
#include "toolkit/popup.h"
#include "toolkit/yes_no.h"

TestPointRecord TestPointBuffer{};
PartRecord PartBuffer{};
RecordDialogState RecordDialog;
std::string RecordFilePath;
int16_t DialogTextColour = 0;
int16_t DialogFillColour = 0;

namespace {

// The one-line prompts of both books ("File EXISTS!", "Enter ID: ") lie in
// the same strip, with their text in the program's own font at (31, 31).
constexpr int16_t PromptLeft = 30, PromptTop = 30, PromptRight = 420, PromptBottom = 40;
constexpr int16_t PromptTextX = 31, PromptTextY = 31;
constexpr PopupColours ExistsPrompt = {{14, 1}, {4, 0}, 1, {15, 1}};
constexpr PopupColours IdPrompt = {{15, 1}, {1, 0}, 1, {3, 1}};
constexpr const char* ExistsQuestion = "File EXISTS! Continue [Y/N]?";
constexpr const char* IdQuestion = "Enter ID: ";
constexpr int16_t IdInputX = 138, IdInputY = 1;
constexpr int IdLength = 20;

// The forms: the window's columns in character widths, its frame and colours.
constexpr int16_t FormLeftChars = 28, FormRightChars = 78;
constexpr PopupColours FormColours = {{3, 0}, {1, 1}, 5, {7, 1}};
constexpr ModeColour LabelColour = {3, 0};
constexpr ModeColour ValueColour = {15, 0};
constexpr int16_t FormBack = 1;      // the form's fill, in both display classes
constexpr int16_t TitleX = 112, TitleY = 2, LabelX = 5;
constexpr int16_t FieldRightX = 382; // right end of a field's cleared strip
constexpr int16_t FirstRow = 15, RowStep = 9;

// The edit marker column against the form's left edge, and its tick.
constexpr ModeColour MarkerColour = {15, 1};
constexpr ModeColour MarkerFill = {4, 0};

// The closing questions: a one-line window at this row from the given x.
constexpr ModeColour QuestionText = {14, 1};
constexpr ModeColour QuestionFill = {1, 0};
constexpr int16_t QuestionTop = 110, QuestionBottom = 120;


// Where a field of a form stands: its label, its row and where its value
// starts. Its capacity is the record's.
struct FormField {
    const char* label;
    int16_t row;
    int16_t valueX;
};

struct BookLayout {
    const char* extension;
    uint16_t recordSize;
    const RecordField* fields;        // the record's text fields, in form order
    const FormField* form;
    int fieldCount;
    int16_t formTop, formBottom;
    const char* title;
    ModeColour titleColour;
    const char* addQuestion;
    int16_t addQuestionX;
    const char* findQuestion;
    int16_t findQuestionX;
    // The test point book names a file it cannot open for an add by its
    // name alone; everything else names the full path.
    bool addOpenNamesBareFile;
};

constexpr FormField TestPointForm[TestPointFieldCount] = {
    {"Test Point ID    :", 15, 152}, {"DC voltage       :", 24, 152}, {"AC voltage       :", 33, 152},
    {"Current          :", 42, 152}, {"Resistance       :", 51, 152}, {"Wave Shape       :", 60, 152},
    {"Peak-Peak Voltage:", 69, 152}, {"Frequency        :", 78, 152}, {"NOTE:", 87, 53},
};
constexpr FormField PartForm[PartFieldCount] = {
    {"Part ID:", 15, 152},
    {"Part Number:", 24, 152},
    {"Value:", 33, 152},
};

constexpr BookLayout TestPointBook = {
    TestPointExtension, TestPointRecordSize, TestPointFields.data(), TestPointForm, TestPointFieldCount,
    69, 169, "New Test Point Data", {15, 0},
    "Add another Test Point? [Y/N]", 170, "View another Test Point? [Y/N]", 170, true,
};
constexpr BookLayout PartsBook = {
    PartsExtension, PartRecordSize, PartFields.data(), PartForm, PartFieldCount,
    79, 119, "Parts List", {14, 0},
    "Add another part? [Y/N]", 218, "Search for another part? [Y/N]", 170, false,
};

// Each form row is one step below the last, which the edit marker relies on.
constexpr bool RowsEvenlySpaced(const FormField* form, int count) {
    for (int k = 0; k < count; ++k)
        if (form[k].row != FirstRow + RowStep * k) return false;
    return true;
}
static_assert(RowsEvenlySpaced(TestPointForm, TestPointFieldCount));
static_assert(RowsEvenlySpaced(PartForm, PartFieldCount));

int16_t LastRow(const BookLayout& b) { return static_cast<int16_t>(FirstRow + RowStep * (b.fieldCount - 1)); }

// The record buffers in their file form, whichever book.
void Encode(const TestPointRecord& r, uint8_t* out) { EncodeTestPointRecord(r, out); }
void Encode(const PartRecord& r, uint8_t* out) { EncodePartRecord(r, out); }
void Decode(const uint8_t* in, TestPointRecord& r) { DecodeTestPointRecord(in, r); }
void Decode(const uint8_t* in, PartRecord& r) { DecodePartRecord(in, r); }
void Blank(TestPointRecord& r) { r = BlankTestPointRecord(); }
void Blank(PartRecord& r) { r = BlankPartRecord(); }

bool Failed() { return LastIoStatus != IoOk; }

// Why the book "Create" just tried to make was not made (a read-only
// folder); the first add reports that rather than the missing file. 0 when
// it was made or no create came before.
int CreateFailure = 0;

// Opens the book for a write; a read-only book is refused here as access
// denied, before anything is typed for it, rather than failing at the write.
// True when that refusal was made.
bool OpenForWriting(DosFile& f, const BookLayout& b) {
    Assign(f, RecordFilePath);
    Reset(f, b.recordSize);
    const int code = IoResult();
    const bool readOnly = code == 0 && !f.writable;
    if (readOnly) {
        Close(f);
        IoResult();
        SetIoStatus(DosAccessDenied);
    } else {
        SetIoStatus(code);
    }
    CheckIoStatus();
    return readOnly;
}

// Writes one record at position index of the open file f, which held
// count whole records. A write that fails is taken back: the file is cut to
// its earlier length so that no torn record remains. The status is left in
// LastIoStatus.
void WriteRecordAt(DosFile& f, const BookLayout& b, uint32_t index, uint32_t count, const uint8_t* bytes) {
    Seek(f, index);
    CheckIoStatus();
    if (Failed()) return;
    uint16_t put = 0;
    BlockWrite(f, bytes, 1, &put);
    CheckIoStatus();
    if (!Failed() && put != 1) SetLastIoStatus(DosWriteFailed);
    if (!Failed()) return;
    const uint32_t kept = index < count ? count : index;
    Seek(f, kept);
    if (FileSize(f) > kept || index >= count) Truncate(f);
    IoResult();
}

// Writes the record buffer at index (the end of the file when append):
// opened, positioned, written and closed, every step checked, a failure
// shown with the full path.
template <typename Record>
void StoreRecord(const BookLayout& b, const Record& r, bool append, uint32_t index) {
    DosFile f;
    OpenForWriting(f, b);
    if (Failed()) {
        ShowIoError(RecordFilePath);
        return;
    }
    std::vector<uint8_t> bytes(b.recordSize);
    Encode(r, bytes.data());
    // Another editor adding to the same book waits until this record is
    // in, so the end read here is still the end when the record is written.
    LockFile(f);
    CheckIoStatus();
    if (Failed()) {
        Close(f);
        IoResult();
        ShowIoError(RecordFilePath);
        return;
    }
    const uint32_t count = FileSize(f);
    WriteRecordAt(f, b, append ? count : index, count, bytes.data());
    const int error = LastIoStatus;
    Close(f);
    CheckIoStatus();
    if (error != IoOk) SetLastIoStatus(error);
    if (Failed()) ShowIoError(RecordFilePath);
}

void ShowForm(const BookLayout& b) {
    OpenPopup(static_cast<int16_t>(FormLeftChars * CharWidth), b.formTop,
                      static_cast<int16_t>(FormRightChars * CharWidth), b.formBottom, FormColours);
    SetColor(Pick(b.titleColour));
    OutTextXY(TitleX, TitleY, b.title);
    SetColor(Pick(LabelColour));
    for (int k = 0; k < b.fieldCount; ++k) OutTextXY(LabelX, b.form[k].row, b.form[k].label);
}

void SetEntryColours() {
    RecordDialog.textColour = Pick(ValueColour);
    RecordDialog.backColour = FormBack;
}

std::string InputField(const BookLayout& b, int k) {
    RecordDialog.input = InputLine(b.form[k].valueX, b.form[k].row, RecordDialog.textColour,
                                   RecordDialog.backColour, InputText, b.fields[k].capacity, 1);
    return RecordDialog.input;
}

template <typename Record>
void WriteFieldValue(const BookLayout& b, const Record& r, int k) {
    OutTextXY(b.form[k].valueX, b.form[k].row, FieldText(r, k));
}

// The one-line window of the two prompts, its text in the program's font.
void OpenPromptStrip(const PopupColours& c, const char* text, int16_t textColour) {
    OpenPopup(PromptLeft, PromptTop, PromptRight, PromptBottom, c);
    BitmapText(text, PromptTextX, PromptTextY, textColour, FontMode);
}

// "Add another ...?" and the like after every attempt; true for yes.
bool AskAnother(const char* question, int16_t left) {
    HideCursor();
    DialogTextColour = Pick(QuestionText);
    DialogFillColour = Pick(QuestionFill);
    OpenPopup(left, QuestionTop, static_cast<int16_t>(left + 1 + TextWidth(question)), QuestionBottom,
              DialogTextColour, DialogFillColour, 5, DialogTextColour);
    OutTextXY(1, 1, question);
    const bool yes = AskYesNo();
    ClosePopup();
    // An answering click is let go of first: a held left button would
    // answer the next question at once.
    WaitButtonsUp();
    ShowCursor();
    return yes;
}

// A step, then its closing question, again while the answer is yes. The
// question follows every attempt, also one ended by Esc or an I/O error.
void RepeatWhileYes(void (*step)(), const char* question, int16_t left) {
    do step();
    while (AskAnother(question, left));
}

void NewBook(const BookLayout& b, void (*addRecords)()) {
    if (!ResolveRecordFile(b.extension)) return;
    DosFile f;
    Assign(f, RecordFilePath);
    Reset(f, b.recordSize);
    // Whatever stops the open, the file counts as absent and is made anew; a
    // file that cannot be made shows at the first add.
    CreateFailure = 0;
    if (IoResult() != 0) {
        RecordDialog.proceed = true;
        Rewrite(f, b.recordSize);
        CreateFailure = IoResult();
        Close(f);
        IoResult();
    } else {
        HideCursor();
        OpenPromptStrip(ExistsPrompt, ExistsQuestion, Pick(ExistsPrompt.text));
        RecordDialog.proceed = AskYesNo();
        ClosePopup();
        WaitButtonsUp();
        if (RecordDialog.proceed) Rewrite(f, b.recordSize);
        Close(f);
        IoResult();
        ShowCursor();
    }
    if (RecordDialog.proceed) addRecords();
}

template <typename Record>
void AddOne(const BookLayout& b, Record& buffer) {
    if (!ResolveRecordFile(b.extension)) return;
    DosFile f;
    const bool readOnly = OpenForWriting(f, b);
    if (Failed() && LastIoStatus == 2 && CreateFailure != 0) SetLastIoStatus(CreateFailure);
    CreateFailure = 0;
    if (Failed()) {
        const bool bare = b.addOpenNamesBareFile && !readOnly;
        ShowIoError(bare ? CurrentSchematicName + b.extension : RecordFilePath);
        return;
    }
    Close(f);
    IoResult();

    HideCursor();
    ShowForm(b);
    SetEntryColours();
    Blank(buffer);
    // Esc in any field drops the whole record.
    bool complete = true;
    for (int k = 0; k < b.fieldCount && complete; ++k) {
        const std::string text = InputField(b, k);
        if (text == EscapeMarker) complete = false;
        else SetFieldText(buffer, k, text);
    }
    if (complete) StoreRecord(b, buffer, true, 0);
    ClosePopup();
    ShowCursor();
}

void DrawTick(int16_t y, int16_t colour) {
    SetColor(colour);
    Line(1, y + 4, 4, y + 7);
    Line(4, y + 7, 8, y);
}

void OpenMarkerColumn(const BookLayout& b) {
    const int16_t x = static_cast<int16_t>(FormLeftChars * CharWidth);
    OpenPopup(static_cast<int16_t>(x - 8), b.formTop, static_cast<int16_t>(x + 2), b.formBottom, DialogTextColour,
              DialogFillColour, 1, DialogTextColour);
}

template <typename Record>
void EditField(const BookLayout& b, Record& buffer, int16_t row) {
    ClosePopup();   // the marker column
    SetEntryColours();
    const int k = (row - FirstRow) / RowStep;
    const FormField& field = b.form[k];
    const auto clearField = [&] {
        SetColor(FormBack);
        for (int16_t j = 0; j <= 8; ++j) Line(field.valueX, row + j, FieldRightX, row + j);
    };
    clearField();
    const std::string text = InputField(b, k);
    if (text != EscapeMarker) {
        SetFieldText(buffer, k, text);
        StoreRecord(b, buffer, false, static_cast<uint32_t>(RecordDialog.recordIndex));
    } else {
        // What was typed before the Esc goes, and the stored value comes back.
        clearField();
        SetColor(RecordDialog.textColour);
        WriteFieldValue(b, buffer, k);
    }
    OpenMarkerColumn(b);
}

template <typename Record>
void EditMode(const BookLayout& b, Record& buffer) {
    DialogTextColour = Pick(MarkerColour);
    DialogFillColour = Pick(MarkerFill);
    OpenMarkerColumn(b);
    SetLineStyle(SolidLn, 0, NormWidth);
    int16_t y = FirstRow;
    DrawTick(y, DialogTextColour);
    bool finish = false;
    while (!finish) {
        // The mouse is not read here: the keys alone move the marker.
        while (!KeyPressed()) {
        }
        DrawTick(y, DialogFillColour);
        // An extended key's scan code is taken as the key itself, so the
        // letters "P", "H" and "O" also move the marker and finish.
        KeyChar = ReadKey();
        if (KeyChar == 0) KeyChar = ReadKey();
        switch (KeyChar) {
        case ScanDown: y = static_cast<int16_t>(y + RowStep); break;
        case ScanUp: y = static_cast<int16_t>(y - RowStep); break;
        case EnterKey: EditField(b, buffer, y); break;
        case ScanEnd: finish = true; break;
        default: break;
        }
        if (y < FirstRow) y = LastRow(b);
        if (y > LastRow(b)) y = FirstRow;
        DrawTick(y, DialogTextColour);
    }
    ClosePopup();
}

// Reads the records in file order until one's ID, upper-cased, equals id
// (already upper case); the whole texts are compared, spaces included.
// Without a match the last record stays in the buffer. The index of the
// record in the buffer, or -1 when the book is empty; -2 when a read failed,
// which the dialog has reported.
template <typename Record>
int32_t FindRecord(const BookLayout& b, DosFile& f, const std::string& id, Record& buffer) {
    const uint32_t count = FileSize(f);
    std::vector<uint8_t> bytes(b.recordSize);
    int32_t index = -1;
    for (uint32_t i = 0; i < count; ++i) {
        uint16_t got = 0;
        BlockRead(f, bytes.data(), 1, &got);
        CheckIoStatus();
        if (!Failed() && got != 1) SetLastIoStatus(DosReadPastEnd);
        if (Failed()) {
            ShowIoError(RecordFilePath);
            return -2;
        }
        Decode(bytes.data(), buffer);
        index = static_cast<int32_t>(i);
        std::string stored = FieldText(buffer, 0);
        UpperCaseText(stored);
        if (stored == id) break;
    }
    return index;
}

template <typename Record>
void FindOne(const BookLayout& b, Record& buffer) {
    if (!ResolveRecordFile(b.extension)) return;
    DosFile f;
    Assign(f, RecordFilePath);
    Reset(f, b.recordSize);
    CheckIoStatus();
    if (Failed()) {
        ShowIoError(RecordFilePath);
        return;
    }

    HideCursor();
    OpenPopup(PromptLeft, PromptTop, PromptRight, PromptBottom, IdPrompt);
    RecordDialog.textColour = Pick(IdPrompt.text);
    RecordDialog.backColour = Pick(IdPrompt.fill);
    BitmapText(IdQuestion, PromptTextX, PromptTextY, RecordDialog.textColour, FontMode);
    std::string id = InputLine(IdInputX, IdInputY, RecordDialog.textColour, RecordDialog.backColour, InputText,
                               IdLength, 1);
    RecordDialog.input = id;
    ClosePopup();
    if (id == EscapeMarker) {
        Close(f);
        IoResult();
        ShowCursor();
        return;
    }

    UpperCaseText(id);
    RecordDialog.recordIndex = FindRecord(b, f, id, buffer);
    Close(f);
    IoResult();
    if (RecordDialog.recordIndex == -2) {
        RecordDialog.recordIndex = -1;
        ShowCursor();
        return;
    }

    ShowForm(b);
    SetColor(Pick(ValueColour));
    if (RecordDialog.recordIndex < 0) {
        // An empty book: nothing to show, and nothing may be written before
        // its first record.
        OutTextXY(b.form[0].valueX, b.form[0].row, EmptyBookText);
    } else {
        for (int k = 0; k < b.fieldCount; ++k) WriteFieldValue(b, buffer, k);
    }
    FlushKeys();
    KeyChar = ReadPlainKey();
    if (KeyChar == 'E' || KeyChar == 'e') {
        if (RecordDialog.recordIndex >= 0) EditMode(b, buffer);
        else AlarmBeep();
    }
    ClosePopup();
    ShowCursor();
}

}  // namespace

bool ResolveRecordFile(const char* extension) {
    RecordDialog.enteredName.clear();
    RecordDialog.input.clear();
    if (CurrentSchematicName.empty()) AskFileName(RecordDialog.enteredName, FileKindSchematic);
    if (RecordDialog.enteredName == EscapeMarker) return false;
    if (!RecordDialog.enteredName.empty()) CurrentSchematicName = RecordDialog.enteredName;
    // An empty entry ends the command as Esc does, as at every file prompt.
    if (CurrentSchematicName.empty()) return false;
    RecordFilePath = SchematicDirectory + CurrentSchematicName + extension;
    return true;
}

void ShowTestPointForm() { ShowForm(TestPointBook); }
void ShowPartForm() { ShowForm(PartsBook); }

void AddOneTestPoint() { AddOne(TestPointBook, TestPointBuffer); }
void ViewOneTestPoint() { FindOne(TestPointBook, TestPointBuffer); }
void AddOnePart() { AddOne(PartsBook, PartBuffer); }
void SearchOnePart() { FindOne(PartsBook, PartBuffer); }

void AddTestPoints() { RepeatWhileYes(AddOneTestPoint, TestPointBook.addQuestion, TestPointBook.addQuestionX); }
void ViewTestPoints() { RepeatWhileYes(ViewOneTestPoint, TestPointBook.findQuestion, TestPointBook.findQuestionX); }
void AddParts() { RepeatWhileYes(AddOnePart, PartsBook.addQuestion, PartsBook.addQuestionX); }
void SearchParts() { RepeatWhileYes(SearchOnePart, PartsBook.findQuestion, PartsBook.findQuestionX); }

void NewTestPointFile() { NewBook(TestPointBook, AddTestPoints); }
void NewPartsFile() { NewBook(PartsBook, AddParts); }

void ResetTestPointBuffer() { std::memset(&TestPointBuffer, 0, sizeof TestPointBuffer); }
