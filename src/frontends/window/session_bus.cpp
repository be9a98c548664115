// Starting SDL subsystems without launching a session bus (see session_bus.h).
#include "frontends/window/session_bus.h"

#include <SDL.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace {

// A bus is there when the desktop names one or the user's runtime folder
// holds the usual socket, which the D-Bus library looks for itself.
bool SessionBusKnown() {
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0') return false;
    struct stat st{};
    return stat((std::string(runtime) + "/bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

}  // namespace

bool InitSdlSubsystem(uint32_t flags) {
    const bool known = SessionBusKnown();
    // "disabled:" is an address the D-Bus library refuses at once, without
    // a connection and without launching anything.
    if (!known) setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    const bool up = SDL_InitSubSystem(flags) == 0;
    if (!known) unsetenv("DBUS_SESSION_BUS_ADDRESS");
    return up;
}
