// The window front-end: the machine hooks and the start and end of SDL. Each
// job has a file of its own: the picture and its presents (window_video),
// the host's input events (window_input), the speaker (window_audio), the
// PC's clock held to the host's (clock_pacing), and the terminal in place of
// the window when there is no display (terminal_fallback).
//
// The program busy-polls as it did on DOS; every poll and clock read comes
// through WindowPoll, which takes the host's events into the keyboard buffer
// and the mouse driver and presents the screen when it changed (at most once
// per display refresh). A run of empty polls makes the poll wait a few
// milliseconds for the next host event, so an idle program leaves the CPU
// idle while its loops still see ordinary empty polls.
#include "frontends/window/sdl_frontend.h"

#include <SDL.h>

#include <iterator>
#include <unistd.h>

#include <cstring>

#include "frontends/window/clock_pacing.h"
#include "frontends/window/session_bus.h"
#include "frontends/window/terminal_fallback.h"
#include "frontends/window/window_audio.h"
#include "frontends/window/window_input.h"
#include "frontends/shared/window_title.h"
#include "frontends/window/window_video.h"
#include "platform/machine.h"

namespace {

void WindowPoll(PollKind kind) {
    if (!ChargePoll(kind, WaitForHostEvents)) return;
    // The first picture goes out before the host's first events are taken:
    // a new window's map, focus and pointer entry cost SDL a dozen round
    // trips to the X server, and whatever they bring is shown a frame later,
    // as if it had come just after the picture.
    if (!PictureShown()) PresentIfDue();
    const PollNews news = TakeHostEvents(kind);
    if (news == PollNews::Held) return;
    if (PresentIfDue() || news == PollNews::Some) NoteHostNews();
    CloseIdleAudio();
}

// A delay is the program pacing itself: the polls after it start a new run
// of empty polls, so a loop that blinks with a delay polls at the cost its
// blink was calibrated with.
void WindowDelay(uint32_t ms) {
    if (ClockPaced()) PresentIfDue();
    ChargeDelay(ms, WaitForHostEvents);
    NoteHostNews();
}

void WindowWarp(int x, int y) {
    // Only a pointer that is over the window is moved; the host pointer of
    // another application is not ours to take.
    if (SDL_GetMouseFocus() != VideoWindow()) return;
    int wx = 0, wy = 0;
    ScreenToWindow(x, y, wx, wy);
    SDL_WarpMouseInWindow(VideoWindow(), wx, wy);
}

void WindowModeChanged(bool) { InvalidateWindow(); }

// The close question, in the window: Return saves, Escape goes on editing.
CloseAnswer AskToClose(const std::string& drawing) {
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, CloseSave, "Save"},
        {0, CloseDiscard, "Discard"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, CloseGoOn, "Go on editing"},
    };
    const std::string text =
        drawing.empty() ? std::string("The drawing has no name and changes that are not saved. Save it (you "
                                      "will be asked for a name) before closing?")
                        : drawing + " has changes that are not saved. Save them before closing?";
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_WARNING, VideoWindow(), ProgramTitle, text.c_str(),
                                 static_cast<int>(std::size(buttons)), buttons, nullptr};
    int answer = CloseGoOn;
    if (SDL_ShowMessageBox(&box, &answer) < 0) return CloseGoOn;
    // The box took the host's attention: the next polls take events at once.
    NoteHostNews();
    InvalidateWindow();
    return static_cast<CloseAnswer>(answer);
}

// SDL falls back to its offscreen (or dummy) video driver when no X11 or
// Wayland display answers: the window would exist for nobody to see, and the
// program would wait forever on a screen no one can answer. Without a display
// the PC has no adapter. Asked for by name in SDL_VIDEODRIVER, such a driver
// is taken as the user's choice.
bool RealDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return false;
    if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return true;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked != nullptr && SDL_strcasestr(asked, driver) != nullptr;
}

}  // namespace

bool OpenWindowFrontend() {
    StartClock();
    if (!InitSdlSubsystem(SDL_INIT_VIDEO)) return false;
    if (!RealDisplay() || !OpenVideo()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_StartTextInput();
    return true;
}

void InstallWindowFrontend() {
    Frontend fe{};
    fe.nowMs = ClockNowMs;
    fe.tone = WindowTone;
    if (VideoWindow() != nullptr) {
        fe.poll = WindowPoll;
        fe.delay = WindowDelay;
        fe.warpPointer = WindowWarp;
        fe.modeChanged = WindowModeChanged;
        fe.askToClose = AskToClose;
    } else {
        fe.poll = TerminalPoll;
        fe.delay = TerminalDelay;
    }
    SetFrontend(fe);
}

// On X11, SDL ends its wait for events with a message to the window that it
// sends over a second connection to the server. The server may take that
// message only after the window is gone, when the host is busy: Xlib then
// reports a BadWindow as SDL closes that connection, and its default handler
// ends the process with exit code 1 in place of the program's own. So on X11
// the window and the connections are left to the end of the process, where
// the server frees them without a word; elsewhere (a console's KMS driver
// restores the text console in SDL_Quit, for one) SDL shuts down in order.
void CloseWindowFrontend() {
    CloseAudio();
    if (VideoWindow() != nullptr && std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) return;
    CloseVideo();
    SDL_Quit();
}

bool AskOpenAnyway(const std::string& question) {
    enum { Cancel, Open };
    // Return and Escape both cancel: a key pressed in passing opens nothing.
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, Cancel, "Cancel"},
        {0, Open, "Open anyway"},
    };
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_WARNING, nullptr, ProgramTitle, question.c_str(),
                                 static_cast<int>(std::size(buttons)), buttons, nullptr};
    int answer = Cancel;
    if (SDL_ShowMessageBox(&box, &answer) < 0) return true;
    return answer == Open;
}

void ShowStartNotice(const std::string& notice) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, ProgramTitle, notice.c_str(), nullptr);
}

void ShowStartFailure(const std::string& reason) {
    if (isatty(STDERR_FILENO) != 0) return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, ProgramTitle, reason.c_str(), nullptr);
}
