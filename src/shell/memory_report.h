// The memory report (Alt-M) and Clear memory (Alt-C).
#pragma once

#include <array>
#include <string>

constexpr size_t MemoryFigureCount = 6;

// The report's six lines, label and figure: free memory at start and now,
// the store's capacity, records held, records visible, and capacity less
// records held as a 16-bit unsigned value.
std::array<std::string, MemoryFigureCount> MemoryReportLines();

// Shows the six lines in a window until a key is pressed.
void MemoryReport();

// Asks "Clear Memory? [Y/N]"; on yes the guides and the measurement window
// are switched off, the drawing area cleared, the store released, the editor
// reset and the current schematic name emptied. The configuration, the
// library file name and the store's capacity stay.
void ClearMemory();
