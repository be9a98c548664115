// The Special menu: ten lines in a popup under the menu bar, each entry's
// capital letter its key (in either case). A left click picks the entry by
// the pointer's row; every row not given to another entry belongs to
// "prInt parts list". There is no highlight and no cursor movement. The
// menu runs on the shared menu loop and stays open across its commands.
#include "records/special_menu.h"

#include "platform/graphics.h"
#include "platform/key_codes.h"
#include "records/print_report.h"
#include "records/record_books.h"
#include "state/editor_state.h"
#include "toolkit/line_input.h"
#include "toolkit/menu_loop.h"
#include "toolkit/mouse.h"

namespace {

constexpr PopupColours MenuColours = {{14, 0}, {6, 1}, 5, {7, 1}};
constexpr int16_t LeftChars = 25, RightChars = 52;
constexpr int16_t MenuTop = 29, MenuBottom = 119;
constexpr int16_t TextX = 5;

void PrintTestPoints() { PrintRecords(ReportTestPoints); }
void PrintPartsList() { PrintRecords(ReportParts); }

// An entry: its row in the window, its text, its key, the pointer rows
// (PointerY) that pick it and its command. The last entry takes every
// row that no other one has.
struct MenuEntry {
    int16_t y;
    const char* text;
    uint8_t key;
    int16_t rowFrom, rowTo;
    void (*command)();
};
constexpr MenuEntry Entries[] = {
    {2, "Create testpoint data", 'C', 2, 10, NewTestPointFile},
    {11, "Add testpoint data", 'A', 11, 19, AddTestPoints},
    {20, "View testpoint data", 'V', 20, 29, ViewTestPoints},
    {31, "cReate parts list", 'R', 31, 39, NewPartsFile},
    {40, "aDd to parts list", 'D', 40, 48, AddParts},
    {49, "Search for part", 'S', 49, 57, SearchParts},
    {67, "Print testpoint data", 'P', 67, 75, PrintTestPoints},
    {76, "prInt parts list", 'I', 0, -1, PrintPartsList},
};
constexpr uint8_t CatchAllKey = 'I';
constexpr const char* Separator = "-----------------------";
constexpr int16_t SeparatorRows[] = {26, 58};

void DrawEntries() {
    for (const MenuEntry& e : Entries) OutTextXY(TextX, e.y, e.text);
    for (int16_t y : SeparatorRows) OutTextXY(TextX, y, Separator);
}

const MenuEntry* EntryOfKey(uint8_t key) {
    for (const MenuEntry& e : Entries)
        if (e.key == key) return &e;
    return nullptr;
}

MenuNext TakeMenuPass(const MenuPass& pass) {
    KeyChar = pass.key;
    if (pass.keyRead && pass.key == 0) KeyScan = pass.scan;
    // A click picks its entry once: the button is let go of before the
    // command runs, so that it neither starts the entry again nor answers
    // the command's first question.
    if (PointerButtons == LeftButton) {
        KeyChar = SpecialMenuRowKey(PointerY);
        WaitButtonsUp();
    }
    const MenuEntry* entry = EntryOfKey(UpperCaseKey(KeyChar));
    if (entry == nullptr) return MenuNext::Stay;
    KeyScan = 0;
    entry->command();
    // A question answered by a click may leave its button down.
    WaitButtonsUp();
    // The commands leave in KeyChar what they read last, which is never Esc;
    // the menu would close on it.
    return KeyChar == EscKey ? MenuNext::Close : MenuNext::Rearm;
}

}  // namespace

uint8_t SpecialMenuRowKey(int16_t pointerY) {
    for (const MenuEntry& e : Entries)
        if (pointerY >= e.rowFrom && pointerY <= e.rowTo) return e.key;
    return CatchAllKey;
}

void SpecialMenu() {
    const int16_t left = static_cast<int16_t>(LeftChars * CharWidth);
    const int16_t right = static_cast<int16_t>(RightChars * CharWidth);
    const MenuWindow window = {left, MenuTop, right, MenuBottom, MenuColours, left, MenuTop, right, MenuBottom};
    RunMenu(window, DrawEntries, TakeMenuPass);
    KeyChar = 0;
}
