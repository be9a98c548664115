// The screen frame, title bar, menu bar and the exit question.
#pragma once

#include <cstdint>

void DrawScreenFrame();
void DrawMenuBar();
void MenuBarClick();
void ConfirmExit();
