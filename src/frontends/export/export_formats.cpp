// The export tool's tables of formats, options and inputs (see
// export_formats.h), with the readers and writers of their rows.
#include "frontends/export/export_formats.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "circuit/circuit_files.h"
#include "frontends/export/circuit_export.h"
#include "frontends/export/export_machine.h"
#include "frontends/host/command_line.h"
#include "frontends/host/host_files.h"
#include "formats/host_text.h"
#include "pictures/checked_file.h"
#include "pictures/sheet_picture.h"
#include "store/pages.h"

namespace {

// The page grid's size, for --view.
constexpr int PageColumns = static_cast<int>(std::size(PageXTable)) - 1;
// The tables hold one entry more than there are pages. The texts of --view spell the ranges out as
// 1..26 and 1..81, so they have to be edited by hand if a table changes length.
constexpr int PageRows = static_cast<int>(std::size(PageYTable)) - 1;
// This limit and the next are also written as plain numbers in their options' help and error
// texts, which must be kept in step.
constexpr int MaxScale = 16;
constexpr int MaxFit = 4096;
// A thumbnail is asked for every schematic a file manager shows, so its
// work is bounded whatever the file holds: the pixels its fills and filled
// shapes may cover between them, some 2500 pages' views (half a second of
// the costliest fills); what lies beyond is drawn plainly, and said.
constexpr long ThumbnailBudget = 1L << 28;

// A CSV is checked whole before anything is written, so it is read whole,
// up to this size (some 40000 rows, far beyond a book the program keeps);
// a book goes to CSV a part at a time, in bounded memory whatever its size.
constexpr size_t MaxCsvBytes = 2u << 20;
// The read buffer is this many records long, so a full buffer always ends on a record's edge when
// its first byte starts a record.
constexpr size_t BookRecordsAtOnce = 4096;

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A whole decimal number in lo..hi.
bool ParseNumber(const std::string& text, int lo, int hi, int& value) {
    // Six digits at most keeps atoi within int: 999999 is the largest number it can be given.
    // Leading zeros count towards the six, and a sign is refused by the digit test.
    if (text.empty() || text.size() > 6) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    // value is written before the range is tested, so a false return can leave an out-of-range
    // number in it; the caller has to report the error and not go on with the setting.
    value = std::atoi(text.c_str());
    return value >= lo && value <= hi;
}

// "a, b or c".
std::string JoinedWithOr(const std::vector<std::string>& words) {
    // One word comes back alone and no words give an empty text. Three give "a, b or c", the last
    // separator being the only " or ".
    std::string all;
    for (size_t i = 0; i < words.size(); ++i) {
        if (i > 0) all += i + 1 == words.size() ? " or " : ", ";
        all += words[i];
    }
    return all;
}

// Any source but SourceTestPoints comes out as the parts list, so ask this only about a book.
BookKind BookOf(ExportSource source) { return source == SourceTestPoints ? BookKind::TestPoints : BookKind::Parts; }

// The given bit decides, not the scheme's value, because a scheme left at its initial value looks
// the same as one the user chose. Without --colours a PDF is drawn for paper and a PNG for the
// screen, as their rows say.
ColourScheme SchemeOf(const ExportJob& job) {
    return job.settings.given & OptionColours ? job.settings.scheme : job.format.colours;
}

// --- The inputs' readers ---------------------------------------------------

int ReadSchematicInput(ExportJob& job) {
    // The input readers return -1 to carry on and an exit code to stop. The machine is started
    // before the load, since the schematic goes into that machine's store.
    if (!StartExportMachine(job.settings.adapter)) return ExportFailed(job.input, "the adapter cannot be started");
    std::string message;
    // A refused schematic ends the job. A partial one only warns, and the part that was loaded is
    // still converted.
    switch (LoadHostSchematic(job.input, message)) {
    case SchematicLoad::Refused: return ExportFailed(job.input, message);
    case SchematicLoad::Partial: std::fprintf(stderr, "telmox-export: warning: %s: %s\n", job.input.c_str(), message.c_str()); break;
    case SchematicLoad::Whole: break;
    }
    const ExportSettings& o = job.settings;
    // These copies serve the SVG and PDF writers, and the circuit writer takes the name from here
    // too. WritePng reads job.settings directly, so a new picture option may have to be handled in
    // both places.
    job.vector.view = o.view;
    job.vector.col = o.col;
    job.vector.row = o.row;
    job.vector.pages = o.pages;
    job.vector.tiles = o.tiles;
    job.vector.scale = o.png.scale;
    job.vector.landscape = o.landscape;
    job.vector.paper = o.paper;
    job.vector.scheme = SchemeOf(job);
    // The name is what follows the last slash, so "plans/amp.sch" becomes "amp.sch"; an input
    // without a slash is used whole.
    const size_t slash = job.input.rfind('/');
    job.vector.name = NameAsUtf8(slash == std::string::npos ? job.input : job.input.substr(slash + 1));
    job.vector.creator = std::string("telmox-export ") + TelmoxVersion();
    return -1;
}

// This only opens the book and leaves the stream in job.book; WriteBookCsv does the reading.
// Standard input returns early because its length is not known ahead, so a torn last record there
// is dropped without the warning.
int OpenBookInput(ExportJob& job) {
    if (job.input == "-") {
        job.book = stdin;
        return -1;
    }
    std::string reason;
    std::FILE* in = OpenHostInput(job.input, reason);
    if (in == nullptr) return ExportFailed(job.input, reason);
    struct stat st{};
    // The result needs no check: st starts as zeros, so if fstat fails the size reads as 0 and the
    // only effect is that no warning is given.
    fstat(fileno(in), &st);
    const size_t size = BookRecordSize(BookOf(job.source));
    // As the program reads a book: up to its last whole record.
    if (st.st_size % static_cast<off_t>(size) != 0)
        std::fprintf(stderr, "telmox-export: warning: %s: ends in part of a record (%zu bytes), which is left out\n",
                     job.input.c_str(), static_cast<size_t>(st.st_size % static_cast<off_t>(size)));
    job.book = in;
    return -1;
}

// The whole text goes into job.csv before the output is touched. Both branches hold to
// MaxCsvBytes, but for standard input the excess is reported through the more flag and turned into
// a failure here.
int ReadCsvInput(ExportJob& job) {
    std::string reason;
    if (job.input != "-")
        return ReadHostFile(job.input, job.csv, reason, MaxCsvBytes) ? -1 : ExportFailed(job.input, reason);
    bool more = false;
    if (!ReadStandardInput(job.csv, MaxCsvBytes, more, reason)) return ExportFailed(job.input, reason);
    if (more) return ExportFailed(job.input, "holds more than the " + std::to_string(MaxCsvBytes) + " bytes this conversion reads");
    return -1;
}

// --- The formats' writers --------------------------------------------------

bool WritePng(ExportJob& job, const std::string& path) {
    Picture picture;
    // Only a picture asked for with --size gets the work limit; a full-size sheet is drawn with no
    // budget, however long its fills take. --view goes through RenderView and is given no budget
    // either.
    if (job.settings.view) RenderView(job.settings.col, job.settings.row, picture);
    else RenderSheet(picture, nullptr, job.settings.png.fit > 0 ? ThumbnailBudget : NoBudget);
    if (picture.plainRecords > 0)
        std::fprintf(stderr, "telmox-export: warning: %s: %d fills and filled shapes drawn plainly (outlines only) to keep the thumbnail quick\n",
                     job.input.c_str(), picture.plainRecords);
    // A copy is changed, not job.settings, so the scheme worked out for this format does not
    // overwrite what the user set.
    PngOptions png = job.settings.png;
    png.scheme = SchemeOf(job);
    if (WritePicturePng(path, picture, png)) return true;
    // With errno at 0 the text would be the system's word for success, which is no reason for a
    // failure, so job.reason is then left as it was.
    if (errno != 0) job.reason = std::strerror(errno);
    return false;
}

bool WriteSvg(ExportJob& job, const std::string& path) { return WriteSchematicSvg(path, job.vector, job.reason); }
bool WritePdf(ExportJob& job, const std::string& path) { return WriteSchematicPdf(path, job.vector, job.reason); }

// A book to CSV, read a part at a time.
bool WriteBookCsv(ExportJob& job, const std::string& path) {
    // Failures are kept apart for the caller: trouble reading the book goes to job.inputProblem,
    // trouble with the output to job.reason.
    const BookKind book = BookOf(job.source);
    const size_t size = BookRecordSize(book);
    CheckedFile out;
    if (!out.Open(path)) {
        job.reason = out.Reason();
        return false;
    }
    const std::string header = BookCsvHeader(book);
    bool put = out.Write(header.data(), header.size());
    std::vector<uint8_t> chunk(size * BookRecordsAtOnce);
    // What is left of a record split between two reads of a pipe.
    size_t held = 0;
    // Each pass reads in behind the held bytes, writes the rows of the whole records and moves the
    // rest to the front. The rest is shorter than one record, so there is always room for the next
    // read.
    while (put) {
        const size_t got = std::fread(chunk.data() + held, 1, chunk.size() - held, job.book);
        // The stream's error is tested before the new bytes are counted, so data cut short by a
        // read error is not written as if the book had ended there.
        if (std::ferror(job.book)) {
            job.inputProblem = std::string("read error: ") + std::strerror(errno);
            put = false;
            break;
        }
        held += got;
        // With records of 100 bytes and 250 bytes held, whole is 200: two rows are written and 50
        // bytes wait for the next read.
        const size_t whole = held - held % size;
        const std::string rows = BookCsvRows(book, chunk.data(), whole);
        put = out.Write(rows.data(), rows.size());
        // When no record is whole yet, source and destination are the same place, which memmove
        // allows and memcpy does not.
        std::memmove(chunk.data(), chunk.data() + whole, held - whole);
        held -= whole;
        // What is still held at the end of the input is part of a record, and it is left out.
        if (got == 0 || std::feof(job.book)) break;
    }
    // Close stands first so that it runs after a failed write or read too; with the operands
    // exchanged, && would skip it. A failure in Close also makes the whole conversion fail.
    put = out.Close() && put;
    // When the input was at fault, inputProblem already holds the cause, and the output's reason
    // would only mislead.
    if (!put && job.inputProblem.empty()) job.reason = out.Reason();
    return put;
}

// A CSV to a book, checked whole first.
template <ExportSource Book>
bool WriteBook(ExportJob& job, const std::string& path) {
    // For both books job.source is SourceCsv, so the template argument says which one to make. It
    // also gives each row of the format table a plain function to point to.
    std::vector<uint8_t> records;
    CsvProblem problem;
    if (!CsvToBook(BookOf(Book), job.csv, records, problem)) {
        // The return comes before the output is opened, which is what makes "nothing written"
        // true: an existing file is left as it is.
        job.inputProblem = "line " + std::to_string(problem.line) + ": " + problem.message + "; nothing written";
        return false;
    }
    if (WriteHostBytes(path, records.data(), records.size())) return true;
    job.reason = std::strerror(errno);
    return false;
}

// Option bits shared by several rows. A row's bits decide which formats FormatNames lists for an
// option, and through it the "for ..." lines of the help.
constexpr uint32_t PictureOptions = OptionView | OptionColours | OptionAdapter;
constexpr uint32_t CircuitOptions = OptionLibrary;

// The order of the rows is the order in the help, in error texts and in the page script. Endings
// must be lower case, since they are compared with a lowered one. WriteCircuitFile finds its
// writer by the row's name, so a circuit row's name has to be one CircuitFileNamed knows. The help
// of a PageFile row starts with a title and a colon, which PageFormatsScript cuts out.
constexpr ExportFormat Formats[] = {
    {"png", ".png", SourceSchematic, ColourScheme::Screen, PictureOptions | OptionSize | OptionScale | OptionRaw,
     "the whole sheet, cropped to the drawing, or with\n--view one page as the editor shows it", "image/png", PagePicture,
     WritePng},
    {"svg", ".svg", SourceSchematic, ColourScheme::Screen, PictureOptions, "the same picture as vectors",
     "image/svg+xml", PagePicture, WriteSvg},
    {"pdf", ".pdf", SourceSchematic, ColourScheme::Paper, PictureOptions | OptionPages | OptionPaper | OptionTiles | OptionScale | OptionLandscape,
     "the same vectors on a landscape page, or with\n--tiles on pages of paper to print", "application/pdf", PagePicture, WritePdf},
    {"csv", ".csv", SourceTestPoints | SourceParts, ColourScheme::Screen, 0, "the test point book or the parts list",
     "text/csv", PageNone, WriteBookCsv},
    {"tpd", ".tpd", SourceCsv, ColourScheme::Screen, 0,
     "the test point book from its CSV, checked whole\nfirst: nothing is written when a row is wrong",
     "application/octet-stream", PageNone, WriteBook<SourceTestPoints>},
    {"prt", ".prt", SourceCsv, ColourScheme::Screen, 0, "the parts list from its CSV, checked the same way",
     "application/octet-stream", PageNone, WriteBook<SourceParts>},
    {"net", ".net", SourceSchematic, ColourScheme::Screen, CircuitOptions,
     "KiCad netlist: the drawing read as a circuit\n(parts, values, nets) for the board editor", "text/plain", PageFile,
     WriteCircuitFile},
    {"cir", ".cir", SourceSchematic, ColourScheme::Screen, CircuitOptions | OptionSpiceAnalysis,
     "SPICE deck: the same circuit for ngspice -b", "text/plain", PageFile, WriteCircuitFile},
    {"bom", ".bom.csv", SourceSchematic, ColourScheme::Screen, CircuitOptions,
     "Bill of materials: its parts as CSV", "text/csv", PageFile, WriteCircuitFile},
    {"erc", ".erc", SourceSchematic, ColourScheme::Screen, CircuitOptions,
     "Electrical check: a line a finding (exit code 3\nwhen it finds anything)", "text/plain", PageFile,
     WriteCircuitFile},
};

// An option's reader returns an empty text when it took the value, else the message to show. This
// one is a named function because both spellings of the option use it.
std::string ReadColours(ExportSettings& s, const std::string& v) {
    if (v != "screen" && v != "paper") return "--colours needs screen or paper";
    s.scheme = v == "screen" ? ColourScheme::Screen : ColourScheme::Paper;
    return "";
}

// A row without a value name is a plain switch, bit 0 marks an option not tied to particular
// formats, and a row without help works but is not listed. The readers capture nothing.
constexpr ExportOption Options[] = {
    {"format", "F", 0,
     [](ExportSettings& s, const std::string& v) -> std::string {
         s.format = FormatNamed(v);
         return s.format != nullptr ? "" : "--format needs " + FormatNames();
     },
     "a format's name above, for FOLDER/ and - (default png)"},
    {"view", "COL,ROW", OptionView,
     [](ExportSettings& s, const std::string& v) -> std::string {
         // Both numbers are parsed into locals and stored only when both are good. "3,12" gives
         // column 3 and row 12; "3,12,1" fails, because the second part is then "12,1" and a comma
         // is no digit.
         int col = 0, row = 0;
         const size_t comma = v.find(',');
         if (comma == std::string::npos || !ParseNumber(v.substr(0, comma), 1, PageColumns, col) ||
             !ParseNumber(v.substr(comma + 1), 1, PageRows, row))
             return "--view needs COL,ROW: a page column 1..26 and a page row 1..81";
         s.view = true;
         s.col = static_cast<int16_t>(col);
         s.row = static_cast<int16_t>(row);
         return "";
     },
     "the drawing area with page COL (1..26), ROW (1..81)\ncurrent"},
    {"pages", nullptr, OptionPages,
     [](ExportSettings& s, const std::string&) -> std::string {
         s.pages = true;
         return "";
     },
     "one page for each page of the sheet holding records"},
    {"tiles", nullptr, OptionTiles,
     [](ExportSettings& s, const std::string&) -> std::string {
         s.tiles = true;
         return "";
     },
     "the drawn part on pages of paper, side by side, each\npart on one page (portrait; a screen page fills the\nwidth, --scale N times larger)"},
    {"landscape", nullptr, OptionLandscape,
     [](ExportSettings& s, const std::string&) -> std::string {
         s.landscape = true;
         return "";
     },
     "the tiles on landscape pages"},
    {"colours", "C", OptionColours, ReadColours,
     "screen (black ground) or paper (white ground, colours\nthat read on it)"},
    // The same in American spelling; --help shows the one.
    {"colors", "C", OptionColours, ReadColours, nullptr},
    {"size", "N", OptionSize,
     [](ExportSettings& s, const std::string& v) -> std::string {
         // 0 is not accepted, which leaves it free to mean that no size was given: WritePng tests
         // for fit above 0.
         return ParseNumber(v, 1, MaxFit, s.png.fit) ? "" : "--size needs a whole number 1..4096";
     },
     "fitted into N x N pixels, for thumbnails (1..4096)"},
    {"scale", "N", OptionScale,
     [](ExportSettings& s, const std::string& v) -> std::string {
         return ParseNumber(v, 1, MaxScale, s.png.scale) ? "" : "--scale needs a whole number 1..16";
     },
     "N times larger (1..16, default 1)"},
    {"raw", nullptr, OptionRaw,
     [](ExportSettings& s, const std::string&) -> std::string {
         s.png.raw = true;
         return "";
     },
     "the emulated pixels as they are, with their shape\n(2.4 times as tall as wide) in a pHYs chunk"},
    {"adapter", "NAME", OptionAdapter,
     [](ExportSettings& s, const std::string& v) -> std::string {
         // AdapterNone is refused like an unknown name even if FindAdapter succeeds with it,
         // because a schematic is drawn on the adapter chosen here.
         if (!FindAdapter(v, s.adapter) || s.adapter == AdapterNone)
             return "--adapter needs vga, ega, ega64, mcga, cga or att400";
         return "";
     },
     "vga (default), ega, ega64, mcga, cga or att400;\ncga, mcga and att400 give the two-colour picture"},
    {"paper", "a4|letter", OptionPaper,
     [](ExportSettings& s, const std::string& v) -> std::string {
         if (v != "a4" && v != "letter") return "--paper needs a4 or letter";
         s.paper = v == "a4" ? Paper::A4 : Paper::Letter;
         return "";
     },
     "the page size (default a4)"},
    {"spice-analysis", "LINE", OptionSpiceAnalysis,
     [](ExportSettings& s, const std::string& v) -> std::string {
         return SpiceAnalysisLine(v, s.spiceAnalysis) ? "" : "--spice-analysis needs one analysis line (op, dc, ac, tran, ...)";
     },
     "the deck's analysis, as \"tran 1u 1m\" (default op)"},
    {"library", "FOLDER", OptionLibrary,
     [](ExportSettings& s, const std::string& v) -> std::string {
         struct stat st{};
         // stat follows symbolic links, so a link to a folder is accepted as one.
         if (stat(v.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return "--library needs a folder";
         s.libraryFolder = v;
         return "";
     },
     "a folder of libraries (.LIB), looked in after the\nschematic's own and the library directory of the\nTELMOX20.CFG beside it, before the data folder"},
    {"force", nullptr, 0,
     [](ExportSettings& s, const std::string&) -> std::string {
         s.force = true;
         return "";
     },
     "replace an existing OUTPUT"},
};

// Endings are lower case for the comparison in InputOf. Each row has a source bit of its own,
// which InputFor depends on, and the schematic row stands first because InputFor falls back to it.
constexpr ExportInput Inputs[] = {
    {".sch", SourceSchematic, "NAME.SCH", ReadSchematicInput},
    {".tpd", SourceTestPoints, "NAME.TPD", OpenBookInput},
    {".prt", SourceParts, "NAME.PRT", OpenBookInput},
    {".csv", SourceCsv, "IN.csv", ReadCsvInput},
};

// The help's columns: where an option's text starts, and a format's.
constexpr size_t OptionColumn = 20;
// Wide enough for "  svg  NAME.SCH -> OUT.svg", 26 characters, with two spaces to spare; longer
// heads go on a line of their own.
constexpr size_t FormatColumn = 28;

// text after head, padded to column, each further line of text indented to it.
std::string HelpEntry(const std::string& head, const char* text, size_t column) {
    std::string entry = head;
    // A head that reaches the column leaves no gap, so its text starts on the next line instead.
    // The csv row, whose two inputs make a head of 38 characters against 28, is shown that way.
    entry += entry.size() < column ? std::string(column - entry.size(), ' ') : "\n" + std::string(column, ' ');
    for (const char* c = text; *c != '\0'; ++c) {
        entry += *c;
        if (*c == '\n') entry += std::string(column, ' ');
    }
    return entry + "\n";
}

// The inputs a format is made from, as --help shows them: "NAME.TPD or NAME.PRT".
std::string ShownInputs(uint8_t from) {
    std::vector<std::string> shown;
    for (const ExportInput& in : Inputs)
        if (from & in.source) shown.push_back(in.shown);
    return JoinedWithOr(shown);
}

}  // namespace

// The arrays have static storage, so these spans and the row pointers handed out below stay good
// for the whole run and are not the caller's to free.
const std::span<const ExportFormat> ExportFormats{Formats};
const std::span<const ExportOption> ExportOptions{Options};
const std::span<const ExportInput> ExportInputs{Inputs};

// The case must match here, unlike an ending's: "PNG" is not found. The caller gets a null pointer
// and has to check for it.
const ExportFormat* FormatNamed(const std::string& name) {
    for (const ExportFormat& f : Formats)
        if (name == f.name) return &f;
    return nullptr;
}

// The source is needed because the same ending may suit one input and not another: ".csv" is found
// for a book but not for a schematic, whose parts go to ".bom.csv". The ending must be passed
// whole, with its first dot.
const ExportFormat* FormatOf(uint8_t source, const std::string& ending) {
    const std::string lower = Lower(ending);
    for (const ExportFormat& f : Formats)
        if ((f.from & source) && lower == f.ending) return &f;
    return nullptr;
}

// A null pointer means the ending belongs to no input the tool reads.
const ExportInput* InputOf(const std::string& ending) {
    const std::string lower = Lower(ending);
    for (const ExportInput& in : Inputs)
        if (lower == in.ending) return &in;
    return nullptr;
}

// The match is on equality, so pass a single source; two bits together fit no row and would get
// the schematic's.
const ExportInput& InputFor(ExportSource source) {
    for (const ExportInput& in : Inputs)
        if (in.source == source) return in;
    return Inputs[0];
}

// A format must take all the bits asked for. With none set every format passes, which is how the
// full list is made.
std::string FormatNames(uint32_t optionBits) {
    std::vector<std::string> names;
    for (const ExportFormat& f : Formats)
        if ((f.options & optionBits) == optionBits) names.push_back(f.name);
    return JoinedWithOr(names);
}

std::string ConversionList() {
    std::string list;
    uint8_t done = 0;
    for (const ExportFormat& f : Formats) {
        // Formats are grouped by their set of inputs, and a set is skipped once any of its bits
        // was listed. That works while two sets are either the same or share nothing; a row that
        // overlapped another only in part would be lost from the list.
        if (done & f.from) continue;
        done |= f.from;
        std::vector<std::string> endings;
        for (const ExportFormat& g : Formats)
            if (g.from == f.from) endings.push_back(g.ending);
        if (!list.empty()) list += "; ";
        // The table as it stands gives three parts, the second "NAME.TPD or NAME.PRT to .csv" and
        // the third "IN.csv to .tpd or .prt".
        list += ShownInputs(f.from) + " to " + JoinedWithOr(endings);
    }
    return list;
}

// Names, inputs, defaults and the formats an option is for are drawn from the tables, so a new row
// shows up by itself; the text about folders, standard input and exit codes is fixed and has to be
// edited by hand.
std::string ExportHelp() {
    std::string help =
        "usage: telmox-export [options] INPUT OUTPUT\n"
        "       telmox-export [options] INPUT... FOLDER/\n"
        "Converts Telmox files, drawing schematics with the editor's own repaint.\n"
        "\n"
        "formats: the OUTPUT's ending, or --format\n";
    for (const ExportFormat& f : Formats)
        help += HelpEntry("  " + std::string(f.name) + "  " + ShownInputs(f.from) + " -> OUT" + f.ending, f.help,
                          FormatColumn);
    help +=
        "\n"
        "  FOLDER/             one output for each INPUT, named after it, in the\n"
        "                      format --format gives; - writes one to standard output\n"
        "  - as the INPUT      reads standard input, in the format --format or\n"
        "                      the OUTPUT's ending is made from\n"
        "\n"
        "options:\n";
    for (const ExportOption& o : Options) {
        if (o.help == nullptr) continue;
        std::string head = "  --" + std::string(o.name) + (o.value != nullptr ? " " + std::string(o.value) : "");
        std::string text = o.help;
        // An option that only some formats take says which, and the colours
        // whose formats' defaults they are.
        if (o.bit == OptionColours) {
            // The paper formats are gathered from the rows' own default colours, the ones SchemeOf
            // falls back to. At present that is pdf alone.
            std::vector<std::string> paper;
            for (const ExportFormat& f : Formats)
                if ((f.options & OptionColours) && f.colours == ColourScheme::Paper) paper.push_back(f.name);
            text += "\ndefault: paper for " + JoinedWithOr(paper) + ", screen for the others";
        }
        // An option all formats take needs no note, so its list is compared with the full one.
        // --size gets "for png" and --scale "for png or pdf".
        if (o.bit != 0 && FormatNames(o.bit) != FormatNames()) text += "\nfor " + FormatNames(o.bit);
        help += HelpEntry(head, text.c_str(), OptionColumn);
    }
    help +=
        "  --help, --version\n"
        "\n"
        "exit code: 0 done; 1 the input cannot be read or is refused, or the output\n"
        "cannot be written; 2 a wrong command line; 3 the electrical check found\n"
        "something. With several inputs, the worst (1 before 3).\n";
    return help;
}

// Writes two JavaScript arrays, one for the PagePicture rows and one for the PageFile rows;
// PageNone rows appear in neither. The texts go between single quotes unescaped, so a row's name,
// ending, type or title must hold no single quote or backslash.
std::string PageFormatsScript() {
    std::string script = "// Made by the build from the export tool's formats.\nconst TelmoxFormats = [\n";
    for (const ExportFormat& f : Formats)
        if (f.page == PagePicture)
            script += "  {name: '" + std::string(f.name) + "', ending: '" + f.ending + "', mime: '" + f.mime + "'},\n";
    script += "];\nconst TelmoxFileFormats = [\n";
    // The title is the help up to its first colon: "KiCad netlist" for net. Without a colon the
    // whole help would be taken, line breaks included, and break the script's string.
    for (const ExportFormat& f : Formats)
        if (f.page == PageFile)
            script += "  {name: '" + std::string(f.name) + "', ending: '" + f.ending + "', mime: '" + f.mime + "', title: '" +
                      std::string(f.help).substr(0, std::string(f.help).find(':')) + "'},\n";
    return script + "];\n";
}

// Returns the exit code for a failed input or output, so that a reader can report and stop in one
// statement. The message goes to standard error because standard output may be carrying the
// converted file.
int ExportFailed(const std::string& file, const std::string& reason) {
    std::fprintf(stderr, "telmox-export: %s: %s\n", file.c_str(), reason.c_str());
    return 1;
}
