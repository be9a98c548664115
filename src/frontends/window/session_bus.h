// SDL asks for the D-Bus session bus whenever one of its subsystems starts.
// Where the desktop gives no bus, the D-Bus library would try to launch one
// by running dbus-launch from every folder of the PATH, which costs the first
// frame tens of milliseconds and leaves a bus daemon behind where it works.
#pragma once

#include <cstdint>

// SDL_InitSubSystem(flags) with the launch of a session bus ruled out for
// the call where there is no bus to find; the environment is as before
// afterwards, so the print command sees the user's own. True when the
// subsystem came up.
bool InitSdlSubsystem(uint32_t flags);
