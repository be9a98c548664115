// The main screen: the double outer frame, the title bar with the program's
// title and credit line, the menu bar with its seven menus and four scroll
// arrows, and the exit question shared by the Exit menu and Alt-X.
#include "shell/menu_bar.h"

#include <array>
#include <string>
#include <string_view>

#include "platform/graphics.h"
#include "shell/config.h"
#include "state/editor_state.h"
#include "state/mode_colour.h"
#include "shell/help.h"
#include "records/special_menu.h"
#include "store/pages.h"
#include "store/schematic_file.h"
#include "toolkit/bitmap_font.h"
#include "toolkit/mouse.h"
#include "toolkit/popup.h"
#include "toolkit/yes_no.h"
#include "tools/color_menu.h"
#include "tools/draw_menu.h"

namespace {

// One colour per display mode for each part of the frame.
constexpr ModeColour OuterFrameColour = {14, 1};
constexpr ModeColour InnerFrameColour = {7, 1};   // also the two separators
constexpr ModeColour TitleBandColour = {8, 1};
constexpr ModeColour TitleTextColour = {3, 0};
constexpr ModeColour MenuNormalColour = {7, 1};
constexpr ModeColour MenuHighlightColour = {15, 1};

constexpr const char* VersionText = "2.0";
constexpr const char* TwoColourTitle = "Telmox  Version: ";
constexpr const char* ColourTitle = "T e l m o x   V e r s i o n :  ";

// The credit lines are kept in the program image with every character code
// raised by 2, so they do not show up as plain text in the file, and are
// lowered again one character at a time as they are drawn.
template <size_t N>
constexpr std::array<char, N - 1> RaiseCodes(const char (&text)[N]) {
    std::array<char, N - 1> raised{};
    for (size_t i = 0; i + 1 < N; ++i) raised[i] = static_cast<char>(text[i] + 2);
    return raised;
}
constexpr auto TwoColourCredit = RaiseCodes("Schematic editor for the IBM PC and DOS");
constexpr auto ColourCredit = RaiseCodes("Electronic schematic editor for the IBM PC by the Telmox team");
static_assert(TwoColourCredit.size() == 39, "the two-colour credit line fills 39 cells");
static_assert(ColourCredit.size() == 61, "the colour credit line fills 61 cells");

template <size_t N>
void DrawCredit(const std::array<char, N>& stored, int16_t firstX) {
    for (size_t i = 1; i <= N; ++i) {
        const char plain = static_cast<char>(stored[i - 1] - 2);
        BitmapText(std::string(1, plain), static_cast<int16_t>(firstX + 6 * static_cast<int16_t>(i)), 10,
                   Pick(TitleTextColour), FontMode);
    }
}

using Command = void (*)();

// The menu bar's items, in character widths: where each is drawn and the
// range of PointerX that selects it, both ends included. Menus carry their
// number for SelectedMenu; the arrows carry 0 and scroll at once.
struct MenuItem {
    int16_t menu;
    int16_t drawnAt;
    const char* selectedText;
    const char* normalText;
    int16_t clickFrom, clickTo;
    Command action;
};
constexpr char LeftArrowText[] = {27, 0};
constexpr char RightArrowText[] = {26, 0};
constexpr char UpArrowText[] = {24, 0};
constexpr char DownArrowText[] = {25, 0};

constexpr MenuItem MenuItems[] = {
    {1, 2, "HELP", "Help", 2, 6, ShowHelp},
    {2, 8, "FILE", "File", 7, 14, FileMenu},
    {3, 16, "DRAW", "Draw", 15, 21, DrawMenu},
    {4, 24, "COLOR", "Color", 22, 29, ColorMenu},
    {5, 32, "SPECIAL", "Special", 31, 41, SpecialMenu},
    {6, 43, "OPTIONS", "Options", 42, 50, OptionsMenu},
    {0, 53, LeftArrowText, LeftArrowText, 52, 54, ScrollLeft},
    {0, 56, RightArrowText, RightArrowText, 55, 57, ScrollRight},
    {0, 59, UpArrowText, UpArrowText, 58, 60, ScrollUp},
    {0, 62, DownArrowText, DownArrowText, 61, 63, ScrollDown},
    {7, 66, "EXIT", "Exit", 65, 70, ConfirmExit},
};

constexpr int16_t MenuTextY = 19;
constexpr const char* ExitQuestion = "Do you want to exit?";
constexpr PopupColours ExitColours = {{14, 1}, {4, 0}, 6, {15, 1}};

void WholeScreen() { SetViewPort(0, 0, 639, 199, true); }

}  // namespace

void DrawFrameAndTitle() {
    ShowCursor();
    HideCursor();
    WholeScreen();
    ClearDevice();

    SetLineStyle(SolidLn, 0, NormWidth);
    SetColor(Pick(OuterFrameColour));
    Rectangle(0, 0, 639, 199);
    SetColor(Pick(InnerFrameColour));
    Rectangle(1, 1, 638, 198);
    Line(2, 17, 637, 17);
    Line(2, 27, 637, 27);

    SetFillStyle(SolidFill, Pick(TitleBandColour));
    FloodFill(3, 3, Pick(InnerFrameColour));

    const std::string title = std::string(TwoColourMode ? TwoColourTitle : ColourTitle) + VersionText;
    if (TwoColourMode) {
        BitmapText(title, 60, 2, Pick(TitleTextColour), FontMode);
        DrawCredit(TwoColourCredit, 27);
    } else {
        BitmapText(title, 157, 2, Pick(TitleTextColour), FontMode);
        DrawCredit(ColourCredit, 125);
    }

    SelectDrawingArea();
    ShowCursor();
}

void DrawScreenFrame() {
    DrawFrameAndTitle();
    DrawMenuBar();
}

void DrawMenuBar() {
    WholeScreen();
    HideCursor();
    const int cw = CharWidth;
    SetViewPort(2 * cw, MenuTextY, 70 * cw, 18 + TextHeight("M"), true);
    ClearViewPort();
    WholeScreen();

    SetTextStyle(DefaultFont, HorizDir, 1);
    for (const MenuItem& item : MenuItems) {
        const bool selected = item.menu != 0 && item.menu == SelectedMenu;
        SetColor(selected ? Pick(MenuHighlightColour) : Pick(MenuNormalColour));
        OutTextXY(item.drawnAt * cw, MenuTextY, selected ? item.selectedText : item.normalText);
    }
    ShowCursor();

    if (PendingCommandLineLoad == 0) {
        for (const MenuItem& item : MenuItems) {
            if (item.menu != 0 && item.menu == SelectedMenu) {
                item.action();
                break;
            }
        }
    }
    KeyChar = 0;
    SetColor(CurrentColour);
    SelectDrawingArea();
}

void MenuBarClick() {
    if (RubberBandActive) return;
    WaitButtonsUp();
    for (const MenuItem& item : MenuItems) {
        if (PointerX < item.clickFrom * CharWidth || PointerX > item.clickTo * CharWidth) continue;
        if (item.menu == 0) {
            item.action();
            return;
        }
        SelectedMenu = item.menu;
        break;
    }
    DrawMenuBar();
}

void ConfirmExit() {
    WaitButtonsUp();
    HideCursor();
    const int16_t right = static_cast<int16_t>(204 + TextWidth(ExitQuestion));
    OpenPopup(200, 88, right, 98, ExitColours);
    OutTextXY(3, 1, ExitQuestion);
    if (AskYesNo()) QuitRequested = true;
    // A click answers the question, and a "no" by the right button must not
    // reach the main loop still held, where it would erase under the pointer.
    WaitButtonsUp();
    ClosePopup();
    ApplyDrawingAttributes();
    ShowCursor();
}
