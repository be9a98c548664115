// Runs of characters: the text of a drawing as the user typed it. The text
// tool stores an entry as one character record per character, each one cell
// right of the one before, on one row, in the order typed; a run is a
// longest sequence of such records, one after another in the store. Find
// reads the drawing's text through it, and so does everything else that
// reads labels out of a drawing.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formats/vector_record.h"

struct CharacterRun {
    uint32_t first, last;   // indices into the records given, both included
    std::string text;       // the characters as stored (code page 437)
};

// Whether b continues the run that a ends: a character record one cell to
// the right of a on a's row, made on the same page.
bool ContinuesRun(const VectorRecord& a, const VectorRecord& b);

// Every run of records[0..n-1], in the records' order. Erased or cleared
// records are the caller's to leave out.
std::vector<CharacterRun> CharacterRuns(std::span<const VectorRecord* const> records);

// Whether text holds needle, letters matched without regard to case (the
// program's own upper-casing, so code page 437's accented letters match
// only themselves). An empty needle is in every text.
bool ContainsIgnoringCase(const std::string& text, const std::string& needle);
