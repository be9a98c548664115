// The configuration values: the four settings that survive between runs in
// TELMOX20.CFG (shell/config.h reads and writes the file). They sit here,
// below the toolkit, because the file commands, the scroll steps and the
// placement outline of every floor read them.
#pragma once

#include <cstdint>
#include <string>

// Prefixes of every file name: directory + name + extension. The start-up
// sets both to the current directory ("C:\"); a value the program stores
// itself always ends in "\". At most 79 characters.
extern std::string SchematicDirectory;
extern std::string LibraryDirectory;
// Pages moved by one scroll step, 1..5 (1).
extern int16_t ScrollFactor;
// The placement outline's pin marks run out to the drawing area's edge (on).
extern bool ExtendedPins;

constexpr int16_t MinScrollFactor = 1;
constexpr int16_t MaxScrollFactor = 5;
constexpr size_t MaxDirectoryLength = 79;
