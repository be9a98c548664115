// The PC speaker on the host's audio device: a square wave at the tone's
// frequency, silence where there is no device. Nothing of it is set up
// before the program first sounds the speaker.
#pragma once

#include <cstdint>

// Closes the device if it is open.
void CloseAudio();

// The speaker hook: frequency in Hz, 0 for silence.
void WindowTone(uint32_t hz);
// Closes the device after a while of silence; called from the polls.
void CloseIdleAudio();
