// The one loop of every pull-down menu (Draw, Color, File, and the menus that
// follow them). A menu describes its window and hands over two functions of
// its own: one that draws the contents into the open popup, and one that takes
// one pass of the loop. RunMenu opens the window, polls the keyboard and the
// pointer, and closes the window again; the menu only says what a key or a
// click means to it.
//
// How a menu uses it:
//
//     constexpr MenuRow Rows[] = {{2, 10, 'A'}, {11, 19, 'B'}};
//
//     void DrawItems() { OutTextXY(2, 2, "Alpha"); OutTextXY(2, 11, "Beta"); }
//
//     MenuNext TakePass(const MenuPass& pass) {
//         char choice = static_cast<char>(UpperCaseKey(pass.key));
//         if (PointerButtons == LeftButton) choice = ChoiceAtRow(Rows, 'B');
//         if (choice != 'A') return MenuNext::Stay;
//         RunAlpha();                 // opens dialogs of its own over the menu
//         return MenuNext::Rearm;     // narrow the pointer to the menu again
//     }
//
//     void AlphaMenu() {
//         const MenuWindow window = {200, 29, 416, 119, {{14, 0}, {6, 1}, 5, {7, 1}},
//                                    200, 29, 416, 119};
//         RunMenu(window, DrawItems, TakePass);
//     }
//
// Opening: HideCursor, OpenPopup, the pointer narrowed to the window's pointer
// rectangle with cursor shape 4, the menu's drawing, ShowCursor.
//
// One pass: a waiting key is read whole (its character, or 0 and the scan code
// of an extended key), then ReadPointer, then the menu's pass function. After
// a pass that ran nothing (MenuNext::Stay) the loop closes the window when the
// right button alone is down, once it has been let go (a held right button
// reaching the main loop would start a pick erase), or when the key read was
// Esc. After a command (MenuNext::Rearm) the next pass reads afresh, so a
// right button still held when a command returns closes the menu then.
//
// Closing: HideCursor, ClosePopup, ApplyDrawingAttributes, SelectDrawingArea,
// ResetPointerArea, ShowCursor. A command that takes the screen over (a load)
// calls LeaveMenuWindow itself and returns MenuNext::Left.
#pragma once

#include <cstdint>
#include <span>

#include "toolkit/popup.h"

struct MenuWindow {
    int16_t left, top, right, bottom;   // the popup's work area, screen
    PopupColours colours;
    // The pointer's travel while the menu is open, screen coordinates.
    int16_t pointerLeft, pointerTop, pointerRight, pointerBottom;
};

// What one pass read from the keyboard. The pointer is in PointerX, PointerY
// and PointerButtons (toolkit/mouse.h), read in the same pass.
struct MenuPass {
    bool keyRead;   // a key was waiting and has been read
    uint8_t key;    // its character, 0 for an extended key (and 0 when none was read)
    uint8_t scan;   // the scan code of an extended key, else 0
};

enum class MenuNext : uint8_t {
    Stay,    // nothing ran: the right button and Esc close the menu
    Rearm,   // a command ran over the window: narrow the pointer to it again
    Close,   // close the window now
    Left,    // the pass closed the window itself (LeaveMenuWindow): return at once
};

using MenuDrawing = void (*)();
using MenuPassFunction = MenuNext (*)(const MenuPass& pass);

// Runs the menu until it closes.
void RunMenu(const MenuWindow& window, MenuDrawing draw, MenuPassFunction takePass);

// For a command that replaces what is on the screen: HideCursor, ClosePopup,
// ApplyDrawingAttributes, ResetPointerArea; the cursor stays hidden for the
// command, which shows it again when it has drawn.
void LeaveMenuWindow();

// A click's choice by PointerY: the row whose range (both ends included)
// holds it, otherwise the given choice.
struct MenuRow {
    int16_t yMin, yMax;
    char choice;
};
char ChoiceAtRow(std::span<const MenuRow> rows, char otherwise);
