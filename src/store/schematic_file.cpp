// The schematic file commands and the File menu, over the file format of
// formats/schematic_format.h.
//
// Saving writes a temporary file beside the schematic and puts it in place
// only once every record is on disk, so neither a full disk nor a crash
// costs the user the file being replaced. Loading reads the file first and
// replaces the drawing only when the count record could be read; a file
// that ends early gives the records it holds and a read error.
#include "store/schematic_file.h"

#include <string>
#include <vector>

#include "formats/byte_source.h"
#include "formats/schematic_format.h"
#include "platform/document_status.h"
#include "platform/dosfile.h"
#include "platform/graphics.h"
#include "state/configuration.h"
#include "state/editor_state.h"
#include "store/library.h"
#include "store/overlays.h"
#include "store/recovery.h"
#include "store/pages.h"
#include "store/redraw.h"
#include "store/vector_store.h"
#include "toolkit/alarm_beep.h"
#include "toolkit/dir_list.h"
#include "toolkit/file_prompt.h"
#include "toolkit/line_input.h"
#include "toolkit/menu_loop.h"
#include "toolkit/mouse.h"
#include "toolkit/popup.h"
#include "toolkit/yes_no.h"

std::string EnteredSchematicName;
std::string CommandLineSchematic;

namespace {

constexpr PopupColours SaveTitle = {{4, 1}, {15, 0}, 5, {8, 1}};
constexpr PopupColours LoadTitle = {{2, 1}, {15, 0}, 5, {8, 1}};
constexpr PopupColours MenuColours = {{14, 0}, {6, 1}, 5, {7, 1}};

void OpenTitledPopup(const PopupColours& c, const char* title) {
    OpenPopup(30, 20, 70, 30, c);
    OutTextXY(2, 1, title);
}

bool NameCancelled(const std::string& name) { return name.empty() || name == EscapeMarker; }

// The dialog of a load cut short at the capacity.
constexpr PopupColours LoadCutColours = {{15, 1}, {1, 0}, 8, {14, 1}};
constexpr int16_t LoadCutLeft = 100, LoadCutTop = 80, LoadCutRight = 500, LoadCutBottom = 160;

void ShowLoadCut(uint16_t loaded, uint16_t count) {
    const bool wasShown = CursorShown;
    HideCursor();
    OpenPopup(LoadCutLeft, LoadCutTop, LoadCutRight, LoadCutBottom, LoadCutColours);
    OutTextXY(84, 2, "Drawing Too Large For Memory!");
    OutTextXY(15, 16, "Loaded " + std::to_string(loaded) + " of " + std::to_string(count) + " records.");
    OutTextXY(15, 26, "Saving it keeps only those " + std::to_string(loaded) + ".");
    OutTextXY(170, 50, "Press any Key!");
    WaitKey();
    ClosePopup();
    if (wasShown) ShowCursor();
}

// The File menu's items: text and row.
struct MenuItem {
    const char* text;
    int16_t y;
};
constexpr MenuItem MenuItems[] = {
    {"Save file", 2},
    {"Load file", 11},
    {"Get library", 20},
    {"Directory-schematic", 29},
    {"diRectory-library", 38},
};

// A left click chooses by pointer row; anything below the fourth item is
// the last one.
constexpr MenuRow MenuRows[] = {
    {2, 10, 'S'},
    {11, 19, 'L'},
    {20, 29, 'G'},
    {30, 39, 'D'},
};

// The prompt's offer of the last name can be answered with a click. The
// button is let go of before the command goes on, so that the main loop does
// not take the same press for the start of a figure or a pick erase.
void ReleaseAnsweringClick() { WaitButtonsUp(); }

// The name to load: the command line's, once, or the prompt's; false when
// the prompt was cancelled.
bool TakeLoadName() {
    if (PendingCommandLineLoad != 0) {
        EnteredSchematicName = CommandLineSchematic.substr(0, MaxSchematicNameLength);
        PendingCommandLineLoad = 0;
    } else {
        HideCursor();
        OpenTitledPopup(LoadTitle, "LOAD");
        AskFileName(EnteredSchematicName, FileKindSchematic);
        ClosePopup();
        ReleaseAnsweringClick();
    }
    return !NameCancelled(EnteredSchematicName);
}

// What a load that replaced the drawing says: the read error of a file that
// ended early, the beep of a count beyond the capacity, and the dialog of a
// load cut short (saving under the same name would drop the rest for good).
void ReportLoad(const SchematicRead& read, bool refused, const std::string& path) {
    if (read.status != 0) ReportIoStatus(read.status, path);
    if (read.overLimit && !refused) AlarmBeep();
    if (refused || (read.overLimit && read.status == 0)) ShowLoadCut(UsedCount, read.count);
}

// The drawing read replaces the one in the store and is shown, as loaded
// under that name.
void ShowLoadedDrawing(const SchematicRead& read, const std::string& name, const std::string& path) {
    // The overlays come off before the reset forgets they are on.
    Overlays.closeAll();
    const bool refused = !ReplaceDrawing(read.records);   // the store took no more (it beeps itself)
    DrawingLoadedOrSaved(name);
    HideCursor();
    RedrawAll();
    ShowCursor();
    ReportLoad(read, refused, path);
}

void ShowListing(const std::string& pattern) {
    HideCursor();
    DirListPath = pattern;
    ListDirectory();
    WaitKey();
    ClosePopup();
    ShowCursor();
}

void DrawMenuItems() {
    for (const MenuItem& item : MenuItems) OutTextXY(2, item.y, item.text);
}

// A key chooses before the pointer; other keys, extended ones among them,
// are read and ignored. Esc and the right button are the loop's.
MenuNext TakeMenuPass(const MenuPass& pass) {
    char choice = 0;
    if (pass.keyRead) {
        choice = static_cast<char>(UpperCaseKey(pass.key));
    } else if (PointerButtons == LeftButton) {
        // The click must not linger into the dialog it opens, where a
        // held left button would answer the first question with yes.
        choice = ChoiceAtRow(MenuRows, 'R');
        WaitButtonsUp();
    }
    switch (choice) {
    case 'S': SaveSchematic(); return MenuNext::Rearm;
    case 'L':
        LeaveMenuWindow();
        LoadSchematic();
        return MenuNext::Left;
    case 'G':
        LeaveMenuWindow();
        LoadLibrary();
        return MenuNext::Left;
    case 'D': ShowListing(SchematicDirectory + "*.SCH"); return MenuNext::Rearm;
    case 'R': ShowListing(LibraryDirectory + "*.LIB"); return MenuNext::Rearm;
    default: return MenuNext::Stay;
    }
}

}  // namespace

std::string SchematicPath(const std::string& name) { return SchematicDirectory + name + ".SCH"; }

void SaveSchematic() {
    HideCursor();
    OpenTitledPopup(SaveTitle, "SAVE");
    AskFileName(EnteredSchematicName, FileKindSchematic);
    ClosePopup();
    ReleaseAnsweringClick();
    if (NameCancelled(EnteredSchematicName)) return;

    if (!MayReplaceFile(SchematicPath(EnteredSchematicName), VectorRecordSize)) return;
    SaveSchematicAs(EnteredSchematicName);
}

bool SaveSchematicAs(const std::string& name) {
    const std::string path = SchematicPath(name);
    const std::vector<uint8_t> bytes = EncodeSchematic(Drawing + 1, UsedCount, static_cast<uint16_t>(PageRow));
    if (!SaveWholeFile(path, bytes.data(), bytes.size(), VectorRecordSize)) return false;
    DrawingLoadedOrSaved(name);
    RecoveryDrawingSaved();
    return true;
}

namespace {

std::string RequestedLoad;

// Loads the schematic EnteredSchematicName names.
void LoadEnteredSchematic() {
    CurrentSchematicName = EnteredSchematicName;
    const std::string path = SchematicPath(EnteredSchematicName);
    DosFile f;
    if (!OpenToRead(f, path, VectorRecordSize)) return;
    ByteSource source = DosFileSource(f);
    const SchematicRead read = ReadSchematic(source, DrawingCapacity());
    Close(f);
    IoResult();
    // Not even a count record: the drawing in memory stays as it was.
    if (read.refused) {
        ReportIoStatus(read.status, path);
        return;
    }

    ShowLoadedDrawing(read, EnteredSchematicName, path);
}

}  // namespace

void LoadSchematic() {
    if (TakeLoadName()) LoadEnteredSchematic();
}

void RequestLoad(const std::string& name) { RequestedLoad = name.substr(0, MaxSchematicNameLength); }

bool LoadRequested() { return !RequestedLoad.empty(); }

void LoadRequestedSchematic() {
    if (RequestedLoad.empty()) return;
    std::string file;
    for (char c : RequestedLoad) file += DosUpper(c);
    file += ".SCH";
    EnteredSchematicName = RequestedLoad;
    RequestedLoad.clear();
    if (Document.changed && !AskCentredQuestion("The drawing has changes that are not saved. Load " + file + "?")) return;
    LoadEnteredSchematic();
}

void LoadRecoveredDrawing(const std::string& name, const std::vector<uint8_t>& bytes, const std::string& hostPath) {
    ByteSource source = MemorySource(bytes.data(), bytes.size());
    const SchematicRead read = ReadSchematic(source, DrawingCapacity());
    if (read.refused) {
        ReportIoStatus(read.status, hostPath);
        return;
    }
    CurrentSchematicName = name;
    ShowLoadedDrawing(read, name, hostPath);
    // Not saved: the changed mark stays until it is.
    MarkDrawingChanged();
}

void FileMenu() {
    WaitButtonsUp();
    const int16_t left = static_cast<int16_t>(4 * CharWidth);
    const MenuWindow window = {left, 29, static_cast<int16_t>(28 * CharWidth), 109, MenuColours,
                               left, 29, static_cast<int16_t>(18 * CharWidth), 109};
    RunMenu(window, DrawMenuItems, TakeMenuPass);
}
