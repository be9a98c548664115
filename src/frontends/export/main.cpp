// telmox-export: pictures of schematics and record books as spreadsheets, on
// the same emulated PC as the editor, headless. A schematic is drawn by the
// editor's own repaint, so the picture is what the editor shows; the test
// point book and the parts list go to CSV and come back from it. Exit code 0
// on success, 1 when the input cannot be read or is refused or the output
// cannot be written (with a one-line reason on standard error naming the
// file), 2 for a wrong command line.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "frontends/export/book_csv.h"
#include "frontends/export/export_machine.h"
#include "frontends/export/host_output.h"
#include "frontends/export/picture_files.h"
#include "frontends/export/sheet_picture.h"
#include "frontends/host/host_files.h"
#include "platform/machine.h"
#include "store/pages.h"

#ifndef TELMOX_VERSION
#define TELMOX_VERSION "2.0"
#endif

namespace {

constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

// The page grid's size, for --view.
constexpr int PageColumns = static_cast<int>(std::size(PageXTable)) - 1;
constexpr int PageRows = static_cast<int>(std::size(PageYTable)) - 1;
constexpr int MaxScale = 16;

const char Usage[] =
    "usage: telmox-export [options] INPUT OUTPUT\n"
    "Converts Telmox files, drawing schematics with the editor's own repaint.\n"
    "\n"
    "  NAME.SCH -> OUT.png   the whole sheet, cropped to the drawing, or with\n"
    "                        --view one page as the editor shows it\n"
    "  NAME.SCH -> OUT.pdf   the same picture on one landscape page\n"
    "  NAME.TPD or NAME.PRT -> OUT.csv   the test point book or the parts list\n"
    "  IN.csv -> NAME.PRT or NAME.TPD    the reverse; the CSV is checked whole\n"
    "                        first and nothing is written when a row is wrong\n"
    "\n"
    "options:\n"
    "  --view COL,ROW    the drawing area with page COL (1..26), ROW (1..81) current\n"
    "  --scale N         PNG: N times larger (1..16, default 1)\n"
    "  --raw             PNG: the emulated pixels as they are, with their shape\n"
    "                    (2.4 times as tall as wide) in a pHYs chunk\n"
    "  --adapter NAME    vga (default), ega, ega64, mcga, cga or att400; cga, mcga\n"
    "                    and att400 give the two-colour picture\n"
    "  --paper a4|letter PDF: the page size (default a4)\n"
    "  --force           replace an existing OUTPUT\n"
    "  --help, --version\n"
    "\n"
    "exit code: 0 done; 1 the input cannot be read or is refused, or the output\n"
    "cannot be written; 2 a wrong command line.\n";

enum class FileKind { Schematic, Png, Pdf, Csv, TestPoints, Parts, Other };

struct KindName {
    const char* extension;
    FileKind kind;
};
constexpr KindName KindNames[] = {
    {".sch", FileKind::Schematic},
    {".png", FileKind::Png},
    {".pdf", FileKind::Pdf},
    {".csv", FileKind::Csv},
    {".tpd", FileKind::TestPoints},
    {".prt", FileKind::Parts},
};

FileKind KindOf(const std::string& path) {
    const size_t dot = path.rfind('.');
    const size_t slash = path.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return FileKind::Other;
    std::string ext = path.substr(dot);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const KindName& k : KindNames)
        if (ext == k.extension) return k.kind;
    return FileKind::Other;
}

std::string BaseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

struct Options {
    std::string input, output;
    bool force = false;
    bool view = false;
    int16_t col = 1, row = 1;
    PngOptions png;
    bool pngOptionGiven = false;
    Paper paper = Paper::A4;
    bool paperGiven = false;
    int adapter = AdapterVga;
};

int UsageError(const std::string& message) {
    std::fprintf(stderr, "telmox-export: %s\n", message.c_str());
    std::fputs("Try telmox-export --help.\n", stderr);
    return ExitUsage;
}

int Failed(const std::string& file, const std::string& reason) {
    std::fprintf(stderr, "telmox-export: %s: %s\n", file.c_str(), reason.c_str());
    return ExitFailed;
}

// A whole decimal number in lo..hi.
bool ParseNumber(const std::string& text, int lo, int hi, int& value) {
    if (text.empty() || text.size() > 6) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    value = std::atoi(text.c_str());
    return value >= lo && value <= hi;
}

// Parses the command line; returns -1 to go on, else the exit code.
int ParseCommandLine(int argc, char** argv, Options& o) {
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("telmox-export %s\n", TELMOX_VERSION);
            return 0;
        }
        if (arg == "--force") {
            o.force = true;
        } else if (arg == "--raw") {
            o.png.raw = true;
            o.pngOptionGiven = true;
        } else if (arg == "--view") {
            int col = 0, row = 0;
            const bool given = value(v);
            const size_t comma = v.find(',');
            if (!given || comma == std::string::npos || !ParseNumber(v.substr(0, comma), 1, PageColumns, col) ||
                !ParseNumber(v.substr(comma + 1), 1, PageRows, row))
                return UsageError("--view needs COL,ROW: a page column 1..26 and a page row 1..81");
            o.view = true;
            o.col = static_cast<int16_t>(col);
            o.row = static_cast<int16_t>(row);
        } else if (arg == "--scale") {
            if (!value(v) || !ParseNumber(v, 1, MaxScale, o.png.scale))
                return UsageError("--scale needs a whole number 1..16");
            o.pngOptionGiven = true;
        } else if (arg == "--paper") {
            if (!value(v) || (v != "a4" && v != "letter")) return UsageError("--paper needs a4 or letter");
            o.paper = v == "a4" ? Paper::A4 : Paper::Letter;
            o.paperGiven = true;
        } else if (arg == "--adapter") {
            if (!value(v) || !FindAdapter(v, o.adapter) || o.adapter == AdapterNone)
                return UsageError("--adapter needs vga, ega, ega64, mcga, cga or att400");
        } else if (arg.size() > 1 && arg[0] == '-') {
            return UsageError("unknown option " + arg);
        } else {
            files.push_back(arg);
        }
    }
    if (files.size() != 2) return UsageError("needs an INPUT and an OUTPUT file");
    o.input = files[0];
    o.output = files[1];
    return -1;
}

int ExportSchematic(const Options& o, FileKind outKind) {
    if (!StartExportMachine(o.adapter)) return Failed(o.input, "the adapter cannot be started");
    std::string message;
    switch (LoadHostSchematic(o.input, message)) {
    case SchematicLoad::Refused: return Failed(o.input, message);
    case SchematicLoad::Partial: std::fprintf(stderr, "telmox-export: warning: %s: %s\n", o.input.c_str(), message.c_str()); break;
    case SchematicLoad::Whole: break;
    }
    Picture picture;
    if (o.view) RenderView(o.col, o.row, picture);
    else RenderSheet(picture);

    std::string reason;
    const bool ok = WriteThroughTemporary(
        o.output,
        [&](const std::string& temp) {
            if (outKind == FileKind::Png) return WritePicturePng(temp, picture, o.png);
            return WritePicturePdf(temp, picture, o.paper, BaseName(o.input));
        },
        reason);
    return ok ? 0 : Failed(o.output, reason);
}

BookKind BookOf(FileKind kind) { return kind == FileKind::TestPoints ? BookKind::TestPoints : BookKind::Parts; }

int ExportBook(const Options& o, FileKind inKind) {
    std::string bytes, reason;
    if (!ReadHostFile(o.input, bytes, reason)) return Failed(o.input, reason);
    const BookKind book = BookOf(inKind);
    const size_t size = BookRecordSize(book);
    // As the program reads a book: up to its last whole record.
    if (bytes.size() % size != 0)
        std::fprintf(stderr, "telmox-export: warning: %s: ends in part of a record (%zu bytes), which is left out\n",
                     o.input.c_str(), bytes.size() % size);
    const std::string csv = BookToCsv(book, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    const bool ok = WriteThroughTemporary(o.output, [&](const std::string& temp) { return WriteHostBytes(temp, csv.data(), csv.size()); }, reason);
    return ok ? 0 : Failed(o.output, reason);
}

int ImportBook(const Options& o, FileKind outKind) {
    std::string csv, reason;
    if (!ReadHostFile(o.input, csv, reason)) return Failed(o.input, reason);
    std::vector<uint8_t> records;
    CsvProblem problem;
    if (!CsvToBook(BookOf(outKind), csv, records, problem))
        return Failed(o.input, "line " + std::to_string(problem.line) + ": " + problem.message + "; nothing written");
    const std::string bytes(records.begin(), records.end());
    const bool ok = WriteThroughTemporary(o.output, [&](const std::string& temp) { return WriteHostBytes(temp, bytes.data(), bytes.size()); }, reason);
    return ok ? 0 : Failed(o.output, reason);
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    const int parsed = ParseCommandLine(argc, argv, o);
    if (parsed >= 0) return parsed;

    const FileKind inKind = KindOf(o.input), outKind = KindOf(o.output);
    const bool book = inKind == FileKind::TestPoints || inKind == FileKind::Parts;
    const bool picture = inKind == FileKind::Schematic && (outKind == FileKind::Png || outKind == FileKind::Pdf);
    const bool exportBook = book && outKind == FileKind::Csv;
    const bool importBook = inKind == FileKind::Csv && (outKind == FileKind::TestPoints || outKind == FileKind::Parts);
    if (!picture && !exportBook && !importBook)
        return UsageError("cannot convert " + BaseName(o.input) + " to " + BaseName(o.output) +
                          " (NAME.SCH to .png or .pdf, NAME.TPD or NAME.PRT to .csv, .csv to .TPD or .PRT)");
    if (o.pngOptionGiven && outKind != FileKind::Png) return UsageError("--scale and --raw are for PNG output");
    if (o.paperGiven && outKind != FileKind::Pdf) return UsageError("--paper is for PDF output");
    if (o.view && !picture) return UsageError("--view is for pictures of a schematic");

    const std::string refusal = OutputRefusal(o.output, o.force);
    if (!refusal.empty()) return Failed(o.output, refusal);
    if (exportBook) return ExportBook(o, inKind);
    if (importBook) return ImportBook(o, outKind);
    return ExportSchematic(o, outKind);
}
