// The free memory setting (TELMOX_MEMORY) read from its text.
#pragma once

#include <cstdint>
#include <string>

// True with bytes for a text of decimal digits only (no sign, blank or
// other character) whose value is at most max.
bool ReadMemoryBytes(const std::string& text, uint32_t max, uint32_t& bytes);
