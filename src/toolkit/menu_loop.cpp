// The pull-down menus' shared loop: open, poll, close (see menu_loop.h).
#include "toolkit/menu_loop.h"

#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "state/drawing_area.h"
#include "state/editor_state.h"
#include "toolkit/mouse.h"

namespace {

constexpr int MenuCursorShape = 4;

// The limits go first: SetPointerLimits resets the driver, which restores its default image, so a
// shape set earlier would be lost.
void NarrowPointer(const MenuWindow& w) {
    SetPointerLimits(w.pointerLeft, w.pointerTop, w.pointerRight, w.pointerBottom);
    SetCursorShape(MenuCursorShape);
}

// Does not wait: an idle pass comes back all zeros, so keyRead is what tells it from an extended
// key, whose key is also 0.
MenuPass ReadMenuKey() {
    MenuPass pass{false, 0, 0};
    if (!KeyPressed()) return pass;
    pass.keyRead = true;
    pass.key = ReadKey();
    if (pass.key == 0) pass.scan = ReadKey();
    return pass;
}

}  // namespace

void RunMenu(const MenuWindow& window, MenuDrawing draw, MenuPassFunction takePass) {
    HideCursor();
    OpenPopup(window.left, window.top, window.right, window.bottom, window.colours);
    NarrowPointer(window);
    draw();
    ShowCursor();

    for (;;) {
        const MenuPass pass = ReadMenuKey();
        ReadPointer();
        const MenuNext next = takePass(pass);
        if (next == MenuNext::Left) return;
        if (next == MenuNext::Close) break;
        if (next == MenuNext::Rearm) {
            HideCursor();
            NarrowPointer(window);
            ShowCursor();
            // Skips the tests below, so an Esc that the command has already used does not close
            // the menu.
            continue;
        }
        if (PointerButtons == RightButton) {
            WaitButtonsUp();
            break;
        }
        if (pass.key == EscKey) break;
    }

    HideCursor();
    ClosePopup();
    ApplyDrawingAttributes();
    SelectDrawingArea();
    // Must precede ShowCursor: it resets the driver, which hides the cursor while CursorShown
    // stays as it was.
    ResetPointerArea();
    ShowCursor();
}

void LeaveMenuWindow() {
    HideCursor();
    ClosePopup();
    ApplyDrawingAttributes();
    ResetPointerArea();
}

// The first matching row wins. With rows 2..10 and 11..19, PointerY 11 gives the second choice and
// 20 gives otherwise.
char ChoiceAtRow(std::span<const MenuRow> rows, char otherwise) {
    for (const MenuRow& r : rows)
        if (PointerY >= r.yMin && PointerY <= r.yMax) return r.choice;
    return otherwise;
}
