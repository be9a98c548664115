// The ends of the process from outside the window (see host_end.h).
#include "frontends/window/host_end.h"

#include <SDL.h>
#include <dlfcn.h>

#include <csignal>
#include <cstring>

#include "platform/host_requests.h"
#include "store/recovery.h"

namespace {

void OnEndSignal(int signal) { HostEndsProgram(signal); }

// Xlib's handler types, declared here so the window needs no X headers: SDL
// opens libX11 itself, and only when the display is X11.
using XIOHandler = int (*)(void* display);
using SetXIOHandler = XIOHandler (*)(XIOHandler);
XIOHandler xlibHandler = nullptr;

// Called by Xlib on the program's thread, inside the poll that found the
// connection gone, where the program's state is whole; Xlib's own handler
// then ends the process.
int OnDisplayLost(void* display) {
    KeepRecoveryNow();
    return xlibHandler != nullptr ? xlibHandler(display) : 0;
}

void CatchDisplayLoss() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "x11") != 0) return;
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (xlib == nullptr) return;
    const auto set = reinterpret_cast<SetXIOHandler>(dlsym(xlib, "XSetIOErrorHandler"));
    if (set != nullptr) xlibHandler = set(OnDisplayLost);
}

}  // namespace

void CatchHostEnds() {
    std::signal(SIGTERM, OnEndSignal);
    std::signal(SIGHUP, OnEndSignal);
    CatchDisplayLoss();
}

void EndByHostSignal() {
    const int signal = HostEndSignal();
    if (signal == 0) return;
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}
