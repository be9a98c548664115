// The configuration file and the Options menu. The values live in
// state/configuration.h; here they are read from TELMOX20.CFG at start-up,
// shown and changed in the Options menu and written back by "Save
// configuration.". The record read from the file is kept, so that a save
// writes the bytes after each text's length back as they were.
#include "shell/config.h"

#include <string>

#include "platform/dosfile.h"
#include "platform/graphics.h"
#include "state/editor_state.h"
#include "store/pages.h"
#include "toolkit/file_prompt.h"
#include "toolkit/line_input.h"
#include "toolkit/menu_loop.h"
#include "toolkit/mouse.h"
#include "toolkit/popup.h"

ConfigRecord Config;

namespace {

// The values as the program holds them, and back.
ConfigValues CurrentValues() { return {ExtendedPins, SchematicDirectory, LibraryDirectory, ScrollFactor}; }

void TakeValues(const ConfigRecord& r) {
    const ConfigValues v = DecodeConfigValues(r);
    ExtendedPins = v.extendedPins;
    SchematicDirectory = v.schematicDirectory;
    LibraryDirectory = v.libraryDirectory;
    ScrollFactor = v.scrollFactor;
}

// The defaults: every byte blank, pins extended, both directories the
// current one, scroll factor 1.
void DefaultRecord(ConfigRecord& r) {
    std::string dir = CurrentDirectory();
    if (dir.empty() || dir.back() != '\\') dir += '\\';
    ExtendedPins = true;
    SchematicDirectory = dir;
    LibraryDirectory = dir;
    ScrollFactor = MinScrollFactor;
    r = BlankConfigRecord(CurrentValues());
}

// --- The Options menu -------------------------------------------------------

constexpr PopupColours MenuColours = {{14, 0}, {6, 1}, 5, {7, 1}};
constexpr PopupColours InputColours = {{3, 1}, {8, 0}, 1, {3, 1}};

// The menu window in character widths across, screen rows down; the pointer
// is held inside it.
constexpr int16_t MenuLeftChars = 2, MenuRightChars = 75;
constexpr int16_t MenuTop = 29, MenuBottom = 89;
constexpr int16_t LineX = 4;
constexpr int16_t InputLeft = 5, InputTop = 30, InputRight = 630, InputBottom = 40;
constexpr int DirectoryInputLength = 35;

// The five lines: y in the window, and the key that chooses each.
struct OptionLine {
    int16_t y;
    char key;
};
constexpr OptionLine OptionLines[] = {{2, 'D'}, {11, 'L'}, {20, 'F'}, {29, 'E'}, {38, 'S'}};

// A left click chooses by PointerY; any row outside these saves.
constexpr MenuRow ClickRows[] = {{2, 10, 'D'}, {11, 19, 'L'}, {20, 29, 'F'}, {30, 39, 'E'}};
constexpr char SaveKey = 'S';

std::string LineText(char key) {
    switch (key) {
    case 'D': return "schematic Directory......... " + SchematicDirectory;
    case 'L': return "Library directory........... " + LibraryDirectory;
    case 'F': return "scroll Factor............... " + std::to_string(ScrollFactor);
    case 'E': return std::string("Extended pins for library... ") + (ExtendedPins ? "Yes" : "No");
    default: return "Save configuration.";
    }
}

void DrawOptionLines() {
    for (const OptionLine& l : OptionLines) OutTextXY(LineX, l.y, LineText(l.key));
}

// The window cleared and filled again, with the values as they are now.
void RefillMenu() {
    ClearViewPort();
    SetFillStyle(SolidFill, Pick(MenuColours.fill));
    FloodFill(1, 1, Pick(MenuColours.frame));
    SetColor(Pick(MenuColours.text));
    DrawOptionLines();
    ShowCursor();
}


// The input popup: the prompt, then the line editor beside it. Returns the
// reply, or EscapeMarker.
std::string AskSetting(const char* prompt, int kind, int maximum) {
    OpenPopup(InputLeft, InputTop, InputRight, InputBottom, InputColours);
    OutTextXY(2, 2, prompt);
    const std::string reply = InputLine(static_cast<int16_t>(TextWidth(prompt) + 2), 2, Pick(InputColours.text),
                                        Pick(InputColours.fill), kind, maximum, 1);
    ClosePopup();
    return reply;
}

void AskDirectory(const char* prompt, std::string& directory) {
    std::string reply = AskSetting(prompt, InputFileName, DirectoryInputLength);
    if (reply == EscapeMarker) return;
    UpperCaseText(reply);
    if (reply.empty() || reply.back() != '\\') reply += '\\';
    directory = reply;
}

void AskScrollFactor() {
    const std::string reply = AskSetting("Scroll Factor [1..5]: ", InputDigits, 1);
    if (reply == EscapeMarker) return;
    const int value = reply.empty() ? 0 : reply[0] - '0';
    ScrollFactor = value >= MinScrollFactor && value <= MaxScrollFactor ? static_cast<int16_t>(value)
                                                                         : MinScrollFactor;
}

// A key chooses before the pointer (the key is kept in KeyChar, an extended
// key's scan code in KeyScan); a left click chooses by row and is let go of
// before the command runs: a held button would choose again on the next
// pass. Esc and the right button are the loop's.
MenuNext TakeOptionPass(const MenuPass& pass) {
    char choice = 0;
    if (pass.keyRead) {
        KeyChar = pass.key;
        if (pass.key == 0) KeyScan = pass.scan;
        choice = static_cast<char>(UpperCaseKey(pass.key));
    } else if (PointerButtons == LeftButton) {
        choice = ChoiceAtRow(ClickRows, SaveKey);
        WaitButtonsUp();
    }
    switch (choice) {
    case 'D': AskDirectory("Schematic Directory: ", SchematicDirectory); break;
    case 'L': AskDirectory("Library Directory: ", LibraryDirectory); break;
    case 'F': AskScrollFactor(); break;
    case 'E':
        HideCursor();
        ExtendedPins = !ExtendedPins;
        break;
    case 'S': SaveConfig(); return MenuNext::Close;
    default: return MenuNext::Stay;
    }
    HideCursor();
    RefillMenu();
    return MenuNext::Rearm;
}

}  // namespace

void ReadConfig() {
    DefaultRecord(Config);

    DosFile f;
    Assign(f, ConfigFileName);
    // Read byte by byte so that a file shorter than the record still gives
    // the fields it holds.
    Reset(f, 1);
    if (IoResult() != 0) return;
    uint8_t read[ConfigRecordSize];
    uint16_t got = 0;
    BlockRead(f, read, ConfigRecordSize, &got);
    IoResult();
    Close(f);
    IoResult();
    MergeConfigBytes(Config, read, got);
    TakeValues(Config);
}

bool SaveConfig() {
    ConfigRecord r = Config;
    EncodeConfigValues(CurrentValues(), r);
    // Written beside the old file and put in its place only when whole.
    if (!SaveWholeFile(ConfigFileName, reinterpret_cast<const uint8_t*>(&r), sizeof r, ConfigRecordSize))
        return false;
    Config = r;
    return true;
}

void OptionsMenu() {
    const int16_t left = static_cast<int16_t>(MenuLeftChars * CharWidth);
    const int16_t right = static_cast<int16_t>(MenuRightChars * CharWidth);
    const MenuWindow window = {left, MenuTop, right, MenuBottom, MenuColours, left, MenuTop, right, MenuBottom};
    RunMenu(window, DrawOptionLines, TakeOptionPass);
    KeyChar = 0;
}
