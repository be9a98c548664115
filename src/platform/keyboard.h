// The keyboard: the BIOS type-ahead buffer of (character, scan code) pairs,
// 16 deep, and the Ctrl-Break flag. A key reaches the program as its character
// code, or as 0 followed by the scan code for an extended key (the second code
// is delivered by the next read). Ctrl-Break never enters the buffer: it ends
// the program with exit code 255 at its next key or mouse poll. The codes
// themselves are in platform/key_codes.h.
#pragma once

#include <cstdint>

// Polled by every loop of the program; returns at once.
bool KeyPressed();
// Waits for a key code (polling the front-end while the buffer is empty).
uint8_t ReadKey();
// The scan code that came with the last pair read. The BIOS read returns it
// beside the character, though the run-time library's key read hands out
// the character alone: it tells Ctrl-M (the M key's scan) from Enter, which
// type the same character.
uint8_t LastKeyScan();

// Host side, for the front-ends. Returns false when the buffer is full (the
// BIOS then drops the key).
bool PushKey(uint8_t ch, uint8_t scan);
// Extended key: character 0 with the scan code.
inline bool PushExtendedKey(uint8_t scan) { return PushKey(0, scan); }
void RaiseCtrlBreak();
// Number of keys waiting (front-ends use it for pacing).
int KeysWaiting();

void ResetKeyboard();
// Called from the key and mouse polls: ends the program with 255 when
// Ctrl-Break was raised, then answers the host's requests (host_requests.h).
void CheckCtrlBreak();
