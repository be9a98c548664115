// The window's picture: the SDL window, the scaling of the 640x200 screen
// into the 4:3 letterbox, and the presents. The pointer's way
// between window points and screen pixels goes through the same letterbox.
#pragma once

#include <SDL.h>

// Creates the window (about 1280x960, smaller on a smaller desktop). False
// when it cannot be made.
bool OpenVideo();
// Destroys the window.
void CloseVideo();
// The window, for the pointer's focus; null before OpenVideo.
SDL_Window* VideoWindow();

// Presents when the screen or the cursor changed and a display refresh has
// passed since the last present. True when it presented.
bool PresentIfDue();
// True once the window has shown the program's screen.
bool PictureShown();
// The next PresentIfDue presents whatever it finds (the window was exposed,
// resized or switched to full screen).
void InvalidateWindow();
// Alt-Enter: full screen on the desktop's mode, or back to the window.
void ToggleFullscreen();

// Window point -> screen pixel (held inside the screen), and a screen pixel
// -> the window point at its centre.
void WindowToScreen(int wx, int wy, int& x, int& y);
void ScreenToWindow(int x, int y, int& wx, int& wy);
