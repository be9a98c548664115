// The window surface's memory made ready before its first picture. A new
// surface is memory the X server shares with the program (about 5 MB at
// 1280x960), and the kernel hands out each of its pages at the first touch:
// touched by the first present, that cost more than the scaling itself and
// came between the window's map and its first picture. Helper threads touch
// the pages while the program starts up and draws its first screen, and the
// first present waits for them.
#pragma once

#include <SDL.h>

// Starts the helpers on the pages of s (a surface just taken from the
// window); returns at once. They read and write back each page's first
// byte, so the surface's pixels are unchanged. Where no thread can be
// started the pages are left to the first present, as without this.
void StartSurfaceTouch(SDL_Surface* s);

// Waits until the helpers are done; nothing when none run. Called before
// anything that draws into the window's surface or may replace or free it.
void FinishSurfaceTouch();
