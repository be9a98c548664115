// Stands in for the PC speaker: one square-wave tone until switched off. The
// front-end makes the sound (or, in the replay, records it).
#include "platform/speaker.h"

#include "platform/machine.h"

namespace {
uint32_t tone = 0;

void SetTone(uint32_t hz) {
    if (hz == tone) return;
    tone = hz;
    const Frontend& fe = CurrentFrontend();
    if (fe.tone != nullptr) fe.tone(hz);
}
}  // namespace

void Sound(uint32_t hz) { SetTone(hz); }
void NoSound() { SetTone(0); }
uint32_t SpeakerTone() { return tone; }
