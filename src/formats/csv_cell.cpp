// A value as a CSV cell (csv_cell.h).
#include "formats/csv_cell.h"

#include <cstring>

namespace {

// Marks values that start like a formula, takes the mark off again and quotes cells; marking and
// unmarking share one test that looks past leading apostrophes.
constexpr const char* FormulaStarts = "=+-@\t\r";
constexpr char FormulaMark = '\'';

// marks is the fewest leading apostrophes wanted: with 0, '=1 gains a second one; with 1, it loses
// its only one and =1 stays.
bool LooksLikeFormula(const std::string& v, size_t marks) {
    const size_t first = v.find_first_not_of(FormulaMark);
    return first != std::string::npos && first >= marks && std::strchr(FormulaStarts, v[first]) != nullptr;
}

bool NeedsQuotes(const std::string& v) {
    if (v.empty()) return false;
    if (v.front() == ' ' || v.back() == ' ') return true;
    return v.find_first_of(",\"\r\n") != std::string::npos;
}

}  // namespace

std::string CsvNeutralised(const std::string& v) { return LooksLikeFormula(v, 0) ? FormulaMark + v : v; }

std::string CsvUnmarked(const std::string& v) { return LooksLikeFormula(v, 1) ? v.substr(1) : v; }

void AppendCsvCell(std::string& out, const std::string& v) {
    if (!NeedsQuotes(v)) {
        out += v;
        return;
    }
    out += '"';
    for (char c : v) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}
