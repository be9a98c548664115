// The Color menu: the 16 colours as two rows of swatches and the 12 fill
// patterns as two rows of boxes, beside a sample of the current colour and
// of the current fill. A left click chooses CurrentColour or FillPattern; the
// right button or Esc closes the window. The interior starts at screen
// (100, 29): pointer x is interior x + 98 and pointer y is interior y + 1.
#include "tools/color_menu.h"

#include "platform/graphics.h"
#include "state/editor_state.h"
#include "toolkit/bitmap_font.h"
#include "toolkit/menu_loop.h"
#include "toolkit/mouse.h"

namespace {

constexpr MenuWindow Window = {100, 29, 300, 100, {{3, 1}, {0, 0}, 5, {14, 1}}, 101, 30, 299, 99};
constexpr int16_t Outline = 1;   // outlines, pattern boxes and every fill's border
constexpr int16_t PatternCount = 12;

// A box drawn in the outline colour and flood-filled from a seed inside it.
void FilledBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t seedX, int16_t seedY, int16_t pattern,
               int16_t colour) {
    SetColor(Outline);
    Rectangle(x1, y1, x2, y2);
    SetFillStyle(pattern, colour);
    FloodFill(seedX, seedY, Outline);
}

void DrawColourSample() { FilledBox(5, 13, 13, 21, 6, 14, SolidFill, CurrentColour); }
void DrawFillSample() { FilledBox(5, 40, 17, 50, 6, 41, FillPattern, CurrentColour); }

// Clears a screen rectangle through a viewport of its own, then puts the
// popup's viewport back.
void ClearScreenBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    ViewPortType vp;
    GetViewSettings(vp);
    SetViewPort(x1, y1, x2, y2, true);
    ClearViewPort();
    SetViewPort(vp.x1, vp.y1, vp.x2, vp.y2, vp.clip);
}

void ClearColourSample() { ClearScreenBox(105, 42, 113, 50); }
void ClearFillSample() { ClearScreenBox(105, 69, 117, 79); }

void DrawContents() {
    BitmapText("Color", 51, 31, Outline, FontMode);
    BitmapText("Fill ", 51, 57, Outline, FontMode);

    // Colours the adapter cannot show are hatched.
    const int maxColour = GetMaxColor();
    for (int16_t i = 0; i < 8; ++i) {
        const int16_t x = static_cast<int16_t>(75 + 14 * i);
        for (int16_t row = 0; row < 2; ++row) {
            const int16_t colour = static_cast<int16_t>(i + 8 * row);
            const int16_t y = static_cast<int16_t>(2 + 13 * row);
            if (colour > maxColour) {
                FilledBox(x, y, static_cast<int16_t>(x + 8), static_cast<int16_t>(y + 8), static_cast<int16_t>(x + 1),
                          static_cast<int16_t>(y + 1), HatchFill, Outline);
            } else {
                FilledBox(x, y, static_cast<int16_t>(x + 8), static_cast<int16_t>(y + 8), static_cast<int16_t>(x + 1),
                          static_cast<int16_t>(y + 1), SolidFill, colour);
            }
        }
    }
    for (int16_t j = 0; j < 6; ++j) {
        const int16_t x = static_cast<int16_t>(75 + 18 * j);
        FilledBox(x, 26, static_cast<int16_t>(x + 12), 36, static_cast<int16_t>(x + 1), 27, j, Outline);
        FilledBox(x, 40, static_cast<int16_t>(x + 12), 50, static_cast<int16_t>(x + 1), 45,
                  static_cast<int16_t>(j + 6), Outline);
    }
    DrawColourSample();
    DrawFillSample();
}

void TakeColour(int16_t index) {
    HideCursor();
    // A sample filled with colour 1 is all border to the flood fill, so it
    // has to be cleared before it can take another colour.
    if (CurrentColour == 1) ClearColourSample();
    CurrentColour = index;
    DrawColourSample();
    ClearFillSample();
    DrawFillSample();
    ShowCursor();
}

void TakePattern(int16_t index) {
    HideCursor();
    ClearFillSample();
    FillPattern = index;
    DrawFillSample();
    ShowCursor();
}

}  // namespace

int16_t ColorMenuIndex(int16_t mouseX, int16_t mouseY) {
    // The divisor grows with the distance from the first column, which
    // stands in for the swatches' gaps; it is off by one column here and
    // there, and the rows below clamp or shift what it gives.
    const int a = mouseY < 24 ? 13 : 17;
    const int t = mouseX - 173;
    const int divisor = a + t / 52;
    int index = divisor > 0 ? t / divisor : 0;
    if (index < 0) index = 0;
    if (mouseY >= 27 && mouseY <= 35 && index > 5) index = 5;
    else if (mouseY >= 41 && mouseY <= 49 && index > 5) index = 11;
    else if (mouseY >= 16 && mouseY <= 23) index += 8;
    else if (mouseY >= 41 && mouseY <= 49) index += 6;
    return static_cast<int16_t>(index);
}

namespace {

// A left click takes a colour or a pattern; the loop closes the menu on the
// right button or Esc.
MenuNext TakePass(const MenuPass&) {
    const int16_t mouseY = PointerY;
    const int16_t index = ColorMenuIndex(PointerX, mouseY);
    // The index stands in for the pointer's x for the rest of the pass,
    // and the main loop sees it once the menu has closed.
    PointerX = index;
    if (PointerButtons == LeftButton) {
        if (mouseY < 24 && index <= GetMaxColor()) TakeColour(index);
        else if (mouseY > 26 && mouseY < 50 && index < PatternCount) TakePattern(index);
    }
    return MenuNext::Stay;
}

}  // namespace

void ColorMenu() {
    SetLineStyle(SolidLn, 0, NormWidth);
    RunMenu(Window, DrawContents, TakePass);
}
