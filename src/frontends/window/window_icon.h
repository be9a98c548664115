// The window's icon (_NET_WM_ICON on X11): the application icon the build
// drew, read from the hicolor theme beside the executable (build tree) or
// under the installed DATADIR.
#pragma once

struct SDL_Window;

// Sets the icon when its picture is found and reads; a window without one
// keeps the desktop's default, so nothing is reported.
void SetWindowIconFromTheme(SDL_Window* window);
