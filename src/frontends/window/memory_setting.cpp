// The free memory setting (see memory_setting.h). strtoul alone would take
// leading blanks and a sign, so " 5000" would be taken while "abc" is not.
#include "frontends/window/memory_setting.h"

bool ReadMemoryBytes(const std::string& text, uint32_t max, uint32_t& bytes) {
    if (text.empty()) return false;
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<uint64_t>(c - '0');
        if (value > max) return false;
    }
    bytes = static_cast<uint32_t>(value);
    return true;
}
