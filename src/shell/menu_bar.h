// The screen frame, title bar, menu bar and the exit question.
#pragma once

#include <cstdint>

// The frame, the title bar and then the menu bar, which opens the menu of
// SelectedMenu.
void DrawScreenFrame();
// The frame and the title bar alone, over a cleared screen.
void DrawFrameAndTitle();
void DrawMenuBar();
void MenuBarClick();
void ConfirmExit();
