// Runs of characters typed together (see character_runs.h).
#include "formats/character_runs.h"

namespace {

// Gathers character records into runs in one pass, asking ContinuesRun whether each record extends
// the run before it, and searches text by trying the needle at each position with both sides put
// through FoldCase.
char FoldCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

bool ContinuesRun(const VectorRecord& a, const VectorRecord& b) {
    return a.kind == KindCharacter && b.kind == KindCharacter && +b.y1 == +a.y1 &&
           b.x1 == a.x1 + CharacterCellWidth && +b.pageCol == +a.pageCol && +b.pageRow == +a.pageRow;
}

std::vector<CharacterRun> CharacterRuns(std::span<const VectorRecord* const> records) {
    std::vector<CharacterRun> runs;
    for (uint32_t i = 0; i < records.size(); ++i) {
        const VectorRecord& r = *records[i];
        if (r.kind != KindCharacter) continue;
        // A run in the list means i is at least 1, so records[i - 1] exists; the index test makes
        // it that run's own last character.
        if (!runs.empty() && runs.back().last + 1 == i && ContinuesRun(*records[i - 1], r)) {
            runs.back().last = i;
            runs.back().text += static_cast<char>(r.character);
            continue;
        }
        runs.push_back(CharacterRun{i, i, std::string(1, static_cast<char>(r.character))});
    }
    return runs;
}

bool ContainsIgnoringCase(const std::string& text, const std::string& needle) {
    if (needle.size() > text.size()) return false;
    // An empty needle matches at 0, even in an empty text.
    for (size_t at = 0; at + needle.size() <= text.size(); ++at) {
        size_t k = 0;
        while (k < needle.size() && FoldCase(text[at + k]) == FoldCase(needle[k])) ++k;
        if (k == needle.size()) return true;
    }
    return false;
}
