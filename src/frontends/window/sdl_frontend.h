// The window front-end: an SDL2 window showing the emulated PC's screen, the
// host keyboard and mouse feeding its keyboard buffer and mouse driver, the
// host audio device as its speaker. Only the files of this directory include
// SDL; the program sees the machine's devices only.
#pragma once

// Brings up SDL video (and audio where there is a device) and opens the
// window. False when there is no display: the program then runs without a
// window and finds no graphics adapter.
bool OpenWindowFrontend();

// Installs the machine hooks (window or, without a display, the terminal).
void InstallWindowFrontend();

// Closes the window and the audio device and shuts SDL down.
void CloseWindowFrontend();
