// The window front-end: an SDL2 window showing the emulated PC's screen, the
// host keyboard and mouse feeding its keyboard buffer and mouse driver, the
// host audio device as its speaker. Only the files of this directory include
// SDL; the program sees the machine's devices only.
#pragma once

#include <string>

// Brings up SDL video (and audio where there is a device) and opens the
// window. False when there is no display: the program then runs without a
// window and finds no graphics adapter.
bool OpenWindowFrontend();

// Installs the machine hooks (window or, without a display, the terminal).
void InstallWindowFrontend();

// Closes the audio device and shuts SDL down; on X11 the window and SDL are
// left to the end of the process (see sdl_frontend.cpp).
void CloseWindowFrontend();

// A reason the program cannot start (one line, without the "telmox: " that
// standard error gets) in a message box as well, for a user who started it
// from the desktop and sees no standard error: shown only when standard
// error is not a terminal and a display answers; returns once it is closed.
void ShowStartFailure(const std::string& reason);

// A start that goes on in another way than asked (the desktop's drawings
// folder cannot be used): the notice in a message box, whatever standard
// error is; returns once it is closed.
void ShowStartNotice(const std::string& notice);

// Asks in a message box whether to go on ("Open anyway", the answer true)
// or not ("Cancel", also Return and Escape, the answer false). When no box
// can be shown the answer is true: the program then finds no display either.
bool AskOpenAnyway(const std::string& question);
