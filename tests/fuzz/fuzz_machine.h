// The headless machine as the fuzz targets use it: one drive C: of the
// process's own, a fresh editor for each input, spare keys for every dialog
// an input may open, and a clean-up that leaves no memory behind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// Starts the editor on a fresh machine (two-colour or 16-colour mode) whose
// drive C: is the fuzzing directory, emptied first.
void StartFuzzMachine(bool twoColour);
// Puts the input bytes into a file of drive C:.
void PutFuzzFile(const std::string& name, const uint8_t* data, size_t size);
// Runs fn with keys fed for the dialogs it may open; a run that waits for
// more ends when the feed runs out, so no input can hang it.
void RunFuzzed(const std::function<void()>& fn);
// Closes what an input left open and releases the store.
void FinishFuzzRun();
// The fuzzing directory (drive C:).
const std::string& FuzzDrive();
