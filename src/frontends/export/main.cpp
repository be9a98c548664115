// telmox-export: pictures of schematics and record books as spreadsheets, on
// the same emulated PC as the editor, headless. A schematic is drawn by the
// editor's own repaint, so the picture is what the editor shows; the test
// point book and the parts list go to CSV and come back from it. Exit code 0
// on success, 1 when the input cannot be read or is refused or the output
// cannot be written (with a one-line reason on standard error naming the
// file), 2 for a wrong command line.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "frontends/export/book_csv.h"
#include "frontends/export/export_machine.h"
#include "frontends/export/host_output.h"
#include "frontends/export/picture_files.h"
#include "frontends/export/vector_export.h"
#include "platform/checked_file.h"
#include "frontends/host/command_line.h"
#include "frontends/host/host_files.h"
#include "platform/host_text.h"
#include "pictures/sheet_picture.h"
#include "formats/schematic_format.h"
#include "formats/vector_record.h"
#include "platform/machine.h"
#include "store/pages.h"

namespace {

constexpr int ExitFailed = 1;

// The page grid's size, for --view.
constexpr int PageColumns = static_cast<int>(std::size(PageXTable)) - 1;
constexpr int PageRows = static_cast<int>(std::size(PageYTable)) - 1;
constexpr int MaxScale = 16;

const char Usage[] =
    "usage: telmox-export [options] INPUT OUTPUT\n"
    "       telmox-export [options] INPUT... FOLDER/\n"
    "Converts Telmox files, drawing schematics with the editor's own repaint.\n"
    "\n"
    "  NAME.SCH -> OUT.png   the whole sheet, cropped to the drawing, or with\n"
    "                        --view one page as the editor shows it\n"
    "  NAME.SCH -> OUT.svg   the same picture as vectors\n"
    "  NAME.SCH -> OUT.pdf   the same vectors on a landscape page\n"
    "  NAME.TPD or NAME.PRT -> OUT.csv   the test point book or the parts list\n"
    "  IN.csv -> NAME.PRT or NAME.TPD    the reverse; the CSV is checked whole\n"
    "                        first and nothing is written when a row is wrong\n"
    "\n"
    "  FOLDER/               one output for each INPUT, named after it, in the\n"
    "                        format --format gives; - writes one to standard output\n"
    "\n"
    "options:\n"
    "  --format F        png (default), svg, pdf or csv: for FOLDER/ and -\n"
    "  --view COL,ROW    the drawing area with page COL (1..26), ROW (1..81) current\n"
    "  --pages           PDF: one page for each page of the sheet holding records\n"
    "  --colours C       screen (black ground) or paper (white ground, colours\n"
    "                    that read on it); PDF defaults to paper, others to screen\n"
    "  --size N          PNG: fitted into N x N pixels, for thumbnails (1..4096)\n"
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
    "cannot be written; 2 a wrong command line. With several inputs, the worst.\n";

enum class FileKind { Schematic, Png, Svg, Pdf, Csv, TestPoints, Parts, Other };

struct KindName {
    const char* extension;
    FileKind kind;
};
constexpr KindName KindNames[] = {
    {".sch", FileKind::Schematic},
    {".png", FileKind::Png},
    {".svg", FileKind::Svg},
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

// A file manager asks for a preview of whatever its MIME database calls our
// schematic, and that type is told by its content as well as its name: so a
// thumbnail is made of a file without the .SCH ending whose first records are
// a schematic's. Only a regular file is looked into (a FIFO would block).
bool StartsAsSchematic(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    uint8_t head[2 * VectorRecordSize];
    ssize_t n = -1;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) n = read(fd, head, sizeof head);
    close(fd);
    return n > 0 && IsTelmoxSchematic(head, static_cast<size_t>(n));
}

std::string BaseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

constexpr int MaxFit = 4096;

// The formats --format names, as the extensions of their files.
constexpr const char* Formats[] = {".png", ".svg", ".pdf", ".csv"};

struct Options {
    std::vector<std::string> inputs;
    std::string output;
    bool folder = false;           // output is a folder: one file for each input
    std::string format;            // the extension --format gave, or ""
    bool force = false;
    bool pages = false;
    bool coloursGiven = false;
    ColourScheme scheme = ColourScheme::Screen;
    bool view = false;
    int16_t col = 1, row = 1;
    PngOptions png;
    bool pngOptionGiven = false;
    Paper paper = Paper::A4;
    bool paperGiven = false;
    int adapter = AdapterVga;
};

extern const CommandLineSpec CommandLine;

int UsageError(const std::string& message) { return CommandLineUsageError(CommandLine, message); }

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

const CommandLineSpec CommandLine{
    "telmox-export",
    Usage,
    {{"format", true}, {"colours", true}, {"colors", true}, {"pages"}, {"size", true}, {"raw"}, {"view", true},
     {"scale", true}, {"paper", true}, {"adapter", true}, {"force"}},
};

// One option of the command line: "" when taken, else why not.
std::string ReadOption(Options& o, const std::string& arg, const std::string& v) {
    if (arg == "force") {
        o.force = true;
    } else if (arg == "format") {
        o.format.clear();
        for (const char* f : Formats)
            if (v == f + 1) o.format = f;
        if (o.format.empty()) return "--format needs png, svg, pdf or csv";
    } else if (arg == "colours" || arg == "colors") {
        if (v != "screen" && v != "paper") return "--colours needs screen or paper";
        o.scheme = v == "screen" ? ColourScheme::Screen : ColourScheme::Paper;
        o.coloursGiven = true;
    } else if (arg == "pages") {
        o.pages = true;
    } else if (arg == "size") {
        if (!ParseNumber(v, 1, MaxFit, o.png.fit)) return "--size needs a whole number 1..4096";
        o.pngOptionGiven = true;
    } else if (arg == "raw") {
        o.png.raw = true;
        o.pngOptionGiven = true;
    } else if (arg == "view") {
        int col = 0, row = 0;
        const size_t comma = v.find(',');
        if (comma == std::string::npos || !ParseNumber(v.substr(0, comma), 1, PageColumns, col) ||
            !ParseNumber(v.substr(comma + 1), 1, PageRows, row))
            return "--view needs COL,ROW: a page column 1..26 and a page row 1..81";
        o.view = true;
        o.col = static_cast<int16_t>(col);
        o.row = static_cast<int16_t>(row);
    } else if (arg == "scale") {
        if (!ParseNumber(v, 1, MaxScale, o.png.scale)) return "--scale needs a whole number 1..16";
        o.pngOptionGiven = true;
    } else if (arg == "paper") {
        if (v != "a4" && v != "letter") return "--paper needs a4 or letter";
        o.paper = v == "a4" ? Paper::A4 : Paper::Letter;
        o.paperGiven = true;
    } else if (arg == "adapter") {
        if (!FindAdapter(v, o.adapter) || o.adapter == AdapterNone)
            return "--adapter needs vga, ega, ega64, mcga, cga or att400";
    }
    return "";
}

// Parses the command line; returns -1 to go on, else the exit code.
int ParseCommandLine(int argc, char** argv, Options& o) {
    CommandLineResult read = ReadCommandLine(CommandLine, argc, argv, [&](const std::string& name, const std::string& value) {
        return ReadOption(o, name, value);
    });
    if (read.exitCode >= 0) return read.exitCode;
    std::vector<std::string>& files = read.operands;
    if (files.size() < 2) return UsageError("needs an INPUT and an OUTPUT file");
    o.output = files.back();
    files.pop_back();
    o.inputs = files;
    struct stat st{};
    o.folder = o.output != "-" && (o.output.back() == '/' || (stat(o.output.c_str(), &st) == 0 && S_ISDIR(st.st_mode)));
    if (!o.folder && o.inputs.size() > 1) return UsageError("several inputs need a FOLDER/ to write into");
    if (o.folder && o.inputs.size() == 1 && o.inputs[0] == "-") return UsageError("- is an OUTPUT, not an INPUT");
    return -1;
}

// Copies a finished output to standard output, every write checked.
bool CopyToStandardOutput(const std::string& path, std::string& reason) {
    std::string bytes;
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        reason = "read error";
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            reason = std::string("cannot be written: ") + std::strerror(n < 0 ? errno : ENOSPC);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Writes an output through write(tempPath), into place or, for "-", to
// standard output by way of a temporary file of its own.
bool WriteOutput(const std::string& output, const std::function<bool(const std::string&)>& write, std::string& reason) {
    if (output != "-") return WriteThroughTemporary(output, write, reason);
    const char* dir = std::getenv("TMPDIR");
    std::string pattern = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/telmox-export-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0) {
        reason = std::string("no temporary file: ") + std::strerror(errno);
        return false;
    }
    close(fd);
    const std::string temp(name.data());
    const bool ok = WriteThroughTemporary(temp, write, reason) && CopyToStandardOutput(temp, reason);
    std::remove(temp.c_str());
    return ok;
}

int ExportSchematic(const Options& o, const std::string& input, const std::string& output, FileKind outKind) {
    if (!StartExportMachine(o.adapter)) return Failed(input, "the adapter cannot be started");
    std::string message;
    switch (LoadHostSchematic(input, message)) {
    case SchematicLoad::Refused: return Failed(input, message);
    case SchematicLoad::Partial: std::fprintf(stderr, "telmox-export: warning: %s: %s\n", input.c_str(), message.c_str()); break;
    case SchematicLoad::Whole: break;
    }
    VectorExport vector;
    vector.view = o.view;
    vector.col = o.col;
    vector.row = o.row;
    vector.pages = o.pages;
    vector.paper = o.paper;
    vector.scheme = o.coloursGiven ? o.scheme : outKind == FileKind::Pdf ? ColourScheme::Paper : ColourScheme::Screen;
    vector.name = NameAsUtf8(BaseName(input));
    vector.creator = std::string("telmox-export ") + TelmoxVersion();

    std::string reason, detail;
    const bool ok = WriteOutput(
        output,
        [&](const std::string& temp) {
            if (outKind == FileKind::Svg) return WriteSchematicSvg(temp, vector, detail);
            if (outKind == FileKind::Pdf) return WriteSchematicPdf(temp, vector, detail);
            Picture picture;
            if (o.view) RenderView(o.col, o.row, picture);
            else RenderSheet(picture);
            PngOptions png = o.png;
            png.scheme = vector.scheme;
            return WritePicturePng(temp, picture, png);
        },
        reason);
    if (!ok && !detail.empty()) reason += ": " + detail;
    return ok ? 0 : Failed(output, reason);
}

BookKind BookOf(FileKind kind) { return kind == FileKind::TestPoints ? BookKind::TestPoints : BookKind::Parts; }

// A CSV is checked whole before anything is written, so it is read whole,
// up to this size (some 40000 rows, far beyond a book the program keeps);
// a book goes to CSV a part at a time, in bounded memory whatever its size.
constexpr size_t MaxCsvBytes = 2u << 20;
constexpr size_t BookRecordsAtOnce = 4096;

int ExportBook(const std::string& input, const std::string& output, FileKind inKind) {
    std::FILE* in = std::fopen(input.c_str(), "rb");
    if (in == nullptr) return Failed(input, std::strerror(errno));
    struct stat st{};
    if (fstat(fileno(in), &st) != 0 || !S_ISREG(st.st_mode)) {
        std::fclose(in);
        return Failed(input, S_ISDIR(st.st_mode) ? "is a folder" : "is not a regular file");
    }
    const BookKind book = BookOf(inKind);
    const size_t size = BookRecordSize(book);
    // As the program reads a book: up to its last whole record.
    if (st.st_size % static_cast<off_t>(size) != 0)
        std::fprintf(stderr, "telmox-export: warning: %s: ends in part of a record (%zu bytes), which is left out\n",
                     input.c_str(), static_cast<size_t>(st.st_size % static_cast<off_t>(size)));
    std::string reason, readError;
    const bool ok = WriteOutput(
        output,
        [&](const std::string& temp) {
            std::FILE* out = std::fopen(temp.c_str(), "wb");
            if (out == nullptr) return false;
            const std::string header = BookCsvHeader(book);
            bool put = std::fwrite(header.data(), 1, header.size(), out) == header.size();
            std::vector<uint8_t> chunk(size * BookRecordsAtOnce);
            while (put) {
                const size_t got = std::fread(chunk.data(), 1, chunk.size(), in);
                if (std::ferror(in)) {
                    readError = std::string("read error: ") + std::strerror(errno);
                    put = false;
                    break;
                }
                if (got == 0) break;
                const std::string rows = BookCsvRows(book, chunk.data(), got - got % size);
                put = std::fwrite(rows.data(), 1, rows.size(), out) == rows.size();
                if (got < chunk.size()) break;
            }
            return std::fclose(out) == 0 && put;
        },
        reason);
    std::fclose(in);
    if (!readError.empty()) return Failed(input, readError);
    return ok ? 0 : Failed(output, reason);
}

int ImportBook(const std::string& input, const std::string& output, FileKind outKind) {
    std::string csv, reason;
    if (!ReadHostFile(input, csv, reason, MaxCsvBytes)) return Failed(input, reason);
    std::vector<uint8_t> records;
    CsvProblem problem;
    if (!CsvToBook(BookOf(outKind), csv, records, problem))
        return Failed(input, "line " + std::to_string(problem.line) + ": " + problem.message + "; nothing written");
    const std::string bytes(records.begin(), records.end());
    const bool ok = WriteOutput(output, [&](const std::string& temp) { return WriteHostBytes(temp, bytes.data(), bytes.size()); }, reason);
    return ok ? 0 : Failed(output, reason);
}

// What INPUT becomes: the conversion, checked against the options.
struct Conversion {
    FileKind in, out;
    bool picture, exportBook, importBook;
};

// Checks one conversion; returns -1 to go on, else the exit code.
int CheckConversion(const Options& o, const std::string& input, const std::string& output, Conversion& c) {
    c.in = KindOf(input);
    c.out = o.folder || output == "-" ? KindOf(o.format.empty() ? ".png" : o.format) : KindOf(output);
    // A thumbnailer names its output as it likes: with --size it is a PNG.
    if (o.png.fit > 0 && c.out == FileKind::Other) c.out = FileKind::Png;
    if (o.png.fit > 0 && c.in == FileKind::Other && StartsAsSchematic(input)) c.in = FileKind::Schematic;
    const bool book = c.in == FileKind::TestPoints || c.in == FileKind::Parts;
    c.picture = c.in == FileKind::Schematic && (c.out == FileKind::Png || c.out == FileKind::Svg || c.out == FileKind::Pdf);
    c.exportBook = book && c.out == FileKind::Csv;
    c.importBook = c.in == FileKind::Csv && (c.out == FileKind::TestPoints || c.out == FileKind::Parts);
    if (!c.picture && !c.exportBook && !c.importBook)
        return UsageError("cannot convert " + BaseName(input) + " to " + (o.folder || output == "-" ? o.format.empty() ? std::string("png") : o.format.substr(1) : BaseName(output)) +
                          " (NAME.SCH to .png, .svg or .pdf, NAME.TPD or NAME.PRT to .csv, .csv to .TPD or .PRT)");
    if (o.pngOptionGiven && c.out != FileKind::Png) return UsageError("--scale, --raw and --size are for PNG output");
    if (o.png.fit > 0 && (o.png.raw || o.png.scale != 1)) return UsageError("--size goes with neither --scale nor --raw");
    if (o.paperGiven && c.out != FileKind::Pdf) return UsageError("--paper is for PDF output");
    if (o.pages && c.out != FileKind::Pdf) return UsageError("--pages is for PDF output");
    if (o.pages && o.view) return UsageError("--pages and --view exclude each other");
    if (o.coloursGiven && !c.picture) return UsageError("--colours is for pictures of a schematic");
    if (o.view && !c.picture) return UsageError("--view is for pictures of a schematic");
    return -1;
}

// One input to one output; the exit code.
int Convert(const Options& o, const std::string& input, const std::string& output, const Conversion& c) {
    if (output != "-") {
        // A thumbnailer may make the empty file it names before it asks for the picture.
        struct stat st{};
        const bool placeholder = o.png.fit > 0 && stat(output.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0;
        const std::string refusal = OutputRefusal(output, o.force || placeholder);
        if (!refusal.empty()) return Failed(output, refusal);
    }
    if (c.exportBook) return ExportBook(input, output, c.in);
    if (c.importBook) return ImportBook(input, output, c.out);
    return ExportSchematic(o, input, output, c.out);
}

// The output of an input in a folder: the input's name with the format's extension.
std::string OutputInFolder(const std::string& folder, const std::string& input, const std::string& format) {
    std::string name = BaseName(input);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return folder + (folder.back() == '/' ? "" : "/") + name + format;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    const int parsed = ParseCommandLine(argc, argv, o);
    if (parsed >= 0) return parsed;

    if (!o.folder && !o.format.empty() && o.output != "-" && KindOf(o.output) != KindOf(o.format) && o.png.fit == 0)
        return UsageError("--format " + o.format.substr(1) + " does not match " + BaseName(o.output));
    if (!o.folder) {
        Conversion c{};
        const int checked = CheckConversion(o, o.inputs[0], o.output, c);
        if (checked >= 0) return checked;
        return Convert(o, o.inputs[0], o.output, c);
    }
    // Every input is checked before any is converted; each failure is named
    // and the others go on.
    std::vector<Conversion> conversions(o.inputs.size());
    for (size_t i = 0; i < o.inputs.size(); ++i) {
        const int checked = CheckConversion(o, o.inputs[i], o.output, conversions[i]);
        if (checked >= 0) return checked;
    }
    struct stat st{};
    if (stat(o.output.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return Failed(o.output, "the folder does not exist");
    // Two inputs of one name (AMP.TPD and AMP.PRT to CSV, or AMP.SCH from two
    // folders) would write one output: the first keeps it, even with --force,
    // and the later is named as failed rather than replace it.
    std::map<std::string, std::string> writer;
    int worst = 0;
    for (size_t i = 0; i < o.inputs.size(); ++i) {
        const std::string out = OutputInFolder(o.output, o.inputs[i], o.format.empty() ? ".png" : o.format);
        const auto [first, fresh] = writer.emplace(out, o.inputs[i]);
        if (!fresh) {
            worst = std::max(worst, Failed(o.inputs[i], "would write " + out + " as " + first->second + " does"));
            continue;
        }
        worst = std::max(worst, Convert(o, o.inputs[i], out, conversions[i]));
    }
    return worst;
}
