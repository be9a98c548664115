// telmox-helpmake: turns the help text (data/help.txt) into the help file
// TELMOX20.HLP at build time. The help window shows 19 lines of 75
// characters, so a text that would not fit is refused, and the build with
// it: a line that long would be cut off and a 20th line never seen.
//
//   telmox-helpmake TEXT HLP
//
// The text is plain ASCII, one help line a line (a carriage return before
// the line end is dropped). Exit code 0 when HLP was written, 1 otherwise,
// with the reason on standard error.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "formats/help_format.h"
#include "frontends/host/host_files.h"

namespace {

// The first fault of the text, or an empty string.
std::string CheckText(const std::vector<std::string>& lines) {
    if (lines.size() > HelpLinesShown)
        return std::to_string(lines.size()) + " lines; the help window shows " + std::to_string(HelpLinesShown);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string where = "line " + std::to_string(i + 1);
        if (lines[i].size() > HelpLineLength)
            return where + " has " + std::to_string(lines[i].size()) + " characters; at most " +
                   std::to_string(HelpLineLength) + " fit the help window";
        for (unsigned char ch : lines[i])
            if (ch < 32 || ch > 126) return where + " holds a character that is not printable ASCII";
    }
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: telmox-helpmake TEXT HLP\n";
        return 1;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 1;
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    const std::string fault = CheckText(lines);
    if (!fault.empty()) {
        std::cerr << argv[1] << ": " << fault << "\n";
        return 1;
    }

    HelpText record;
    EncodeHelpText(lines, record);
    std::string reason;
    if (!WriteThroughTemporary(
            argv[2], [&record](const std::string& temp) { return WriteHostBytes(temp, &record, sizeof record); },
            reason)) {
        std::cerr << argv[2] << ": " << reason << "\n";
        return 1;
    }
    return 0;
}
