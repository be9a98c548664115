// The PC speaker: a tone at a frequency until switched off. Used by AlarmBeep.
#pragma once

#include <cstdint>

void Sound(uint32_t hz);
void NoSound();
// The tone sounding now, 0 for silence (for front-ends and tests).
uint32_t SpeakerTone();
