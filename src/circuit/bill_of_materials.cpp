// The bill of materials (circuit_files.h): the components grouped by value
// and library, in the order of their first references, through the CSV
// cell writer the record books use.
#include "circuit/circuit_files.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "formats/csv_cell.h"
#include "formats/host_text.h"

namespace {

// R2 before R10: letters as text, the number after them as a number.
bool ReferenceBefore(const std::string& a, const std::string& b) {
    // Letters run up to the first digit, and whatever follows the digits is ignored: "U12A" gives
    // "U" and 12, while a reference with no digit keeps its whole text and gets 0.
    auto split = [](const std::string& r, std::string& letters, long& number) {
        size_t i = 0;
        while (i < r.size() && !std::isdigit(static_cast<unsigned char>(r[i]))) ++i;
        letters = r.substr(0, i);
        number = 0;
        // Stopping after nine digits keeps the number at 999999999 or less, which fits even a
        // 32-bit long.
        for (size_t k = i; k < r.size() && k < i + 9 && std::isdigit(static_cast<unsigned char>(r[k])); ++k)
            number = number * 10 + (r[k] - '0');
    };
    std::string la, lb;
    long na = 0, nb = 0;
    split(a, la, na);
    split(b, lb, nb);
    if (la != lb) return la < lb;
    if (na != nb) return na < nb;
    // References such as R1 and R01 tie on both parts, so the full text decides and only identical
    // strings compare equal.
    return a < b;
}

}  // namespace

std::string BillOfMaterials(const Circuit& c) {
    struct Group {
        std::string value, library, partNumber;
        std::vector<std::string> references;
    };
    std::map<std::pair<std::string, std::string>, Group> groups;
    for (const Part& p : c.parts) {
        if (p.kind->role != PartRole::Component) continue;
        Group& g = groups[{p.value, p.library}];
        g.value = p.value;
        g.library = p.library;
        // The first part number that isn't empty, in circuit order, stands for the group; a
        // different one on a later part is not shown.
        if (g.partNumber.empty()) g.partNumber = p.partNumber;
        g.references.push_back(p.reference);
    }
    std::vector<Group> rows;
    for (auto& [key, g] : groups) {
        // This sort has to come before the one over rows, which takes references[0] as the group's
        // lowest. That element exists because a group is only created together with its first
        // reference.
        std::sort(g.references.begin(), g.references.end(), ReferenceBefore);
        rows.push_back(g);
    }
    std::sort(rows.begin(), rows.end(), [](const Group& a, const Group& b) { return ReferenceBefore(a.references[0], b.references[0]); });
    std::string out;
    const char* header[] = {"References", "Quantity", "Value", "Library", "Part Number"};
    for (size_t k = 0; k < std::size(header); ++k) {
        if (k > 0) out += ',';
        AppendCsvCell(out, header[k]);
    }
    out += CsvLineEnd;
    for (const Group& g : rows) {
        std::string refs;
        for (const std::string& r : g.references) refs += (refs.empty() ? "" : ", ") + r;
        // The quantity counts repeated references too, as duplicates are not merged.
        const std::string cells[] = {refs, std::to_string(g.references.size()), g.value, g.library, g.partNumber};
        for (size_t k = 0; k < std::size(cells); ++k) {
            if (k > 0) out += ',';
            AppendCsvCell(out, CsvNeutralised(Cp437ToUtf8(cells[k])));
        }
        out += CsvLineEnd;
    }
    return out;
}
