// DOS directory search (find first / find next) over a wildcard pattern on
// drive C:. Only ordinary and read-only files are returned (no directories,
// no hidden files), their names upper-cased in 8.3 form and in name order;
// host names without an 8.3 form, and case twins, under their aliases.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr uint8_t FaReadOnly = 0x01;
constexpr uint8_t FaArchive = 0x20;

struct SearchRec {
    std::string name;                 // "NAME.EXT", at most 12 characters
    uint32_t size = 0;
    uint8_t attr = 0;
    std::vector<std::string> found;   // the search's results, in order
    std::vector<uint32_t> sizes;
    std::vector<uint8_t> attrs;
    size_t next = 0;
};

// DosError after these: 0 an entry was found, 18 no more files, 3 path not found.
void FindFirst(const std::string& pattern, uint8_t attr, SearchRec& s);
void FindNext(SearchRec& s);
int DosError();
