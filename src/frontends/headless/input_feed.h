// The headless machine: the PC with no window, its input fed from a queue and
// its clock virtual. The replay and the export tool run on it, and so do the
// tests, benchmarks and fuzz targets. Input steps wait in a queue and are
// applied only when the program is waiting for input: the previous step must
// have been seen (its key read, or its mouse change read by a mouse poll) and
// the program must then have made three input polls that found no key
// waiting. A step the program never takes counts as seen after some thousands
// of polls. Every poll and clock read advances the virtual clock by
// PollCostMs (1 ms); a delay advances it by its length and takes no real time.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/machine.h"

struct FeedStep {
    enum Kind { Key, Move, Down, Up, Idle, Call } kind;
    uint8_t ch = 0, scan = 0;      // Key
    int x = 0, y = 0;              // Move
    uint16_t buttons = 0;          // Down / Up (bits)
    uint32_t ms = 0;               // Idle
    std::function<void()> call{};  // Call: runs when the step is applied (screenshots, printer status)
};

// Installs the headless front-end and switches the machine on.
void StartHeadlessMachine(const MachineSetup& setup);

void FeedKey(uint8_t ch, uint8_t scan = 0);
void FeedText(const std::string& text);            // one key per character
void FeedLine(const std::string& text);            // the same, then Enter
void FeedMove(int x, int y);                       // screen position
void FeedDown(uint16_t buttons);
void FeedUp(uint16_t buttons);
void FeedClick(uint16_t buttons);                  // down then up
void FeedClickAt(uint16_t buttons, int x, int y);  // move, down, up
void FeedIdle(uint32_t ms);
void FeedCall(std::function<void()> call);
void FeedStepRaw(const FeedStep& step);

// What the headless machine answers when the host's close finds unsaved
// changes (Frontend::askToClose): the function gets the drawing's name;
// without one the answer is to go on editing.
void SetCloseAnswerer(std::function<CloseAnswer(const std::string& drawing)> answer);

// Steps not yet applied.
size_t FeedPending();
// When the queue is empty and the program has polled this many more times,
// the run ends with AbortMachine(3) (default 20000). 0 turns it off.
void SetFeedExhaustLimit(uint32_t polls);
// True when the last run ended because the feed ran out.
bool FeedExhausted();

// The virtual clock, ms since the machine was switched on.
uint64_t VirtualNowMs();
// The tone history: every change of the speaker, in order, with its time.
struct ToneChange { uint64_t atMs; uint32_t hz; };
const std::vector<ToneChange>& ToneHistory();

// Runs fn the way RunProgram runs the program, for tests of blocking code:
// returns -1 when fn returned, else the code it stopped with (Halt, or 3 when
// the feed ran out). Exit handlers are not run.
int RunFed(const std::function<void()>& fn);
