// The PC speaker on the host's audio device: a square wave at the tone's
// frequency, silence where there is no device.
#pragma once

#include <cstdint>

// Brings up SDL's audio subsystem; the device itself opens at the first tone.
void OpenAudio();
// Closes the device if it is open.
void CloseAudio();

// The speaker hook: frequency in Hz, 0 for silence.
void WindowTone(uint32_t hz);
// Closes the device after a while of silence; called from the polls.
void CloseIdleAudio();
