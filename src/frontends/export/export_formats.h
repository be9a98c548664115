// The export tool's formats and options, each one row of a table: what an
// input of each ending is, what each output format is made from and by
// which writer, and what the command line takes. The help text, --format
// and its message, the conversion check and its messages, and the page's
// list of its pictures are all made from these rows.
//
// Adding a format is one row of ExportFormats (export_formats.cpp) and its
// writer: its name (what --format takes), the ending of its files, the
// inputs it is made from, its default colours, the options it takes (bits of
// ExportOptionBit) and its help line. An option a format needs beside them
// is one row of ExportOptions with its bit, its reader (the value into
// ExportSettings) and its help, and its bit in the rows of the formats that
// take it; the man page names it too. A new kind of input is one row of
// ExportInputs with its reader.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "frontends/export/book_csv.h"
#include "frontends/export/picture_files.h"
#include "pictures/vector_export.h"
#include "platform/machine.h"

// What a format is made from: the input's kind, told by its ending. Bits,
// so a format may take several.
enum ExportSource : uint8_t {
    SourceSchematic = 1u << 0,
    SourceTestPoints = 1u << 1,
    SourceParts = 1u << 2,
    SourceCsv = 1u << 3,
    SourceAny = 0xff,
};

// The options that only some formats take; the others (--format, --force)
// every format takes.
enum ExportOptionBit : uint32_t {
    OptionView = 1u << 0,
    OptionPages = 1u << 1,
    OptionColours = 1u << 2,
    OptionSize = 1u << 3,
    OptionScale = 1u << 4,
    OptionRaw = 1u << 5,
    OptionAdapter = 1u << 6,
    OptionPaper = 1u << 7,
    OptionSpiceAnalysis = 1u << 8,
    OptionLibrary = 1u << 9,
    OptionTiles = 1u << 10,
    OptionLandscape = 1u << 11,
};

struct ExportFormat;

// What the page offers of a format: nothing, a picture of the view and one
// of the whole sheet, or one file of the drawing (named in its help line
// before the colon).
enum PageOffer : uint8_t { PageNone, PagePicture, PageFile };

// What the command line asked for.
struct ExportSettings {
    std::vector<std::string> inputs;
    std::string output;
    bool folder = false;                    // output is a folder: one file for each input
    const ExportFormat* format = nullptr;   // what --format named, or none
    bool force = false;
    uint32_t given = 0;                     // the ExportOptionBits of the options given
    bool pages = false;
    bool tiles = false;
    bool landscape = false;
    ColourScheme scheme = ColourScheme::Screen;   // when --colours is given
    bool view = false;
    int16_t col = 1, row = 1;
    PngOptions png;
    Paper paper = Paper::A4;
    int adapter = AdapterVga;               // an AdapterKind
    std::string spiceAnalysis;              // the SPICE deck's analysis line, or "" for its default
    std::string libraryFolder;              // a folder of libraries searched after the schematic's
};

// One conversion under way: the input read by its kind's reader, then the
// output written from it by its format's writer.
struct ExportJob {
    ExportJob(const ExportSettings& s, const ExportFormat& f, const std::string& in, ExportSource from)
        : settings(s), format(f), input(in), source(from) {}
    const ExportSettings& settings;
    const ExportFormat& format;
    std::string input;                      // as named; "-" is standard input
    ExportSource source;
    // A schematic: loaded into the export machine's store; what a vector
    // picture of it shows.
    VectorExport vector;
    // A book: its file, open; a CSV: its text, whole.
    std::FILE* book = nullptr;
    std::string csv;
    // Why the writer failed, for the output's message; or, set in
    // inputProblem, a fault of the input found while writing, named on it.
    std::string reason;
    std::string inputProblem;
    // The electrical check found something: the conversion's exit code says so.
    bool found = false;
};

struct ExportFormat {
    const char* name;          // what --format takes: "png"
    const char* ending;        // the ending of its files, lower case: ".png"
    uint8_t from;              // the ExportSources it is made from
    ColourScheme colours;      // its colours unless --colours says
    uint32_t options;          // the ExportOptionBits it takes
    const char* help;          // its line in --help ("\n" between lines)
    const char* mime;          // its media type, for the page's downloads
    PageOffer page;            // what the page offers of it
    // Writes the output into the temporary file at path; false on failure,
    // with job.reason (or job.inputProblem) set when there is more to say.
    bool (*write)(ExportJob& job, const std::string& path);
};

struct ExportOption {
    const char* name;          // the long name, without "--"
    const char* value;         // its value in --help ("N"), or nullptr for a switch
    uint32_t bit;              // its ExportOptionBit, or 0: every format takes it
    // Takes the value into the settings: "" when taken, else why not.
    std::string (*read)(ExportSettings& settings, const std::string& value);
    const char* help;          // its text in --help ("\n" between lines)
};

struct ExportInput {
    const char* ending;        // lower case: ".sch"
    ExportSource source;
    const char* shown;         // as --help shows such a file: "NAME.SCH"
    // Opens or reads the input before anything is written: -1 to go on,
    // else the exit code after the message.
    int (*read)(ExportJob& job);
};

extern const std::span<const ExportFormat> ExportFormats;   // the first is the default format
extern const std::span<const ExportOption> ExportOptions;
extern const std::span<const ExportInput> ExportInputs;

// The format --format names, or nullptr.
const ExportFormat* FormatNamed(const std::string& name);
// The format of files of this ending (any case) made from source, or nullptr.
const ExportFormat* FormatOf(uint8_t source, const std::string& ending);
// The input kind of files of this ending (any case), or nullptr.
const ExportInput* InputOf(const std::string& ending);
const ExportInput& InputFor(ExportSource source);

// "png, svg, pdf or csv": the names of the formats that take the option
// bits (0: every format), for the messages and the help.
std::string FormatNames(uint32_t optionBits = 0);
// The conversions, for the message of one that is not: "NAME.SCH to .png,
// .svg or .pdf; ...".
std::string ConversionList();
// The whole --help text.
std::string ExportHelp();
// "telmox-export: FILE: REASON" on standard error; the exit code of a failed conversion.
int ExportFailed(const std::string& file, const std::string& reason);

// The formats the page offers, as the page's script reads them: a script
// setting TelmoxFormats to a list of {name, ending, mime} of the pictures,
// and TelmoxFileFormats to one of {name, ending, mime, title} of the files
// of the drawing.
std::string PageFormatsScript();
