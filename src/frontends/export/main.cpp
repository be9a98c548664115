// telmox-export: pictures of schematics and record books as spreadsheets, on
// the same emulated PC as the editor, headless. A schematic is drawn by the
// editor's own repaint, so the picture is what the editor shows; the test
// point book and the parts list go to CSV and come back from it. Exit code 0
// on success, 1 when the input cannot be read or is refused or the output
// cannot be written (with a one-line reason on standard error naming the
// file), 2 for a wrong command line, 3 when the electrical check found
// something.
#include <algorithm>
#include <cerrno>
#include <csignal>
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

#include "formats/schematic_format.h"
#include "formats/vector_record.h"
#include "frontends/export/export_formats.h"
#include "frontends/export/host_output.h"
#include "frontends/host/command_line.h"
#include "frontends/host/host_files.h"
#include "platform/host_temporary.h"

namespace {

std::string BaseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A path's ending from its last dot, or "" when its name has none.
std::string LastEndingOf(const std::string& path) {
    const size_t dot = path.rfind('.');
    const size_t slash = path.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    return path.substr(dot);
}

// A path's ending: the longest of a format's endings that its name ends
// with (".bom.csv" has two dots), else from its last dot.
std::string EndingOf(const std::string& path) {
    const std::string name = BaseName(path);
    std::string ending = LastEndingOf(path);
    for (const ExportFormat& f : ExportFormats) {
        const size_t n = std::strlen(f.ending);
        if (n <= ending.size() || name.size() <= n) continue;
        if (FormatOf(SourceAny, name.substr(name.size() - n)) == &f) ending = name.substr(name.size() - n);
    }
    return ending;
}

// The format made from source into a file of this name: by its whole
// ending, or by its last one (a parts list to parts.bom.csv is a CSV).
const ExportFormat* FormatOfOutput(uint8_t source, const std::string& output) {
    const ExportFormat* f = FormatOf(source, EndingOf(output));
    return f != nullptr ? f : FormatOf(source, LastEndingOf(output));
}

// The electrical check's exit code when it finds anything; of several
// runs a failure counts before it.
constexpr int ExitFound = 3;
int Worse(int a, int b) {
    auto rank = [](int code) { return code == ExitFound ? 1 : code == 0 ? 0 : 2 + code; };
    return rank(a) >= rank(b) ? a : b;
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

// The command line's options, from the export tool's table of them.
std::vector<CommandOption> CommandOptions() {
    std::vector<CommandOption> options;
    for (const ExportOption& o : ExportOptions) options.push_back({o.name, o.value != nullptr});
    return options;
}

const std::string Usage = ExportHelp();
const CommandLineSpec CommandLine{"telmox-export", Usage.c_str(), CommandOptions()};

int UsageError(const std::string& message) { return CommandLineUsageError(CommandLine, message); }

// The format of the outputs in a FOLDER/ and of -: --format's, else the first.
const ExportFormat& FormatAsked(const ExportSettings& o) { return o.format != nullptr ? *o.format : ExportFormats[0]; }

// Parses the command line; returns -1 to go on, else the exit code.
int ParseCommandLine(int argc, char** argv, ExportSettings& o) {
    CommandLineResult read = ReadCommandLine(CommandLine, argc, argv, [&](const std::string& name, const std::string& value) {
        for (const ExportOption& option : ExportOptions)
            if (name == option.name) {
                o.given |= option.bit;
                return option.read(o, value);
            }
        return std::string();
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
    if (o.folder && std::find(o.inputs.begin(), o.inputs.end(), "-") != o.inputs.end())
        return UsageError("- as the INPUT needs an OUTPUT file or -, not a FOLDER/");
    return -1;
}

// Copies a finished output from its descriptor to out (standard output, or
// a thumbnailer's placeholder), every write checked.
bool CopyFinishedOutput(int fd, int out, std::string& reason) {
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            reason = std::string("read error: ") + std::strerror(errno);
            return false;
        }
        if (got == 0) return true;
        for (ssize_t done = 0; done < got;) {
            const ssize_t n = ::write(out, buffer + done, static_cast<size_t>(got - done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                reason = std::string("cannot be written: ") + std::strerror(n < 0 ? errno : ENOSPC);
                return false;
            }
            done += n;
        }
    }
}

// Writes an output through write(tempPath), into place or, for "-", to
// standard output by way of a private temporary: a hidden one of the
// editor's kind in $TMPDIR (0600, locked while it is written, so one a
// killed run left is known and removed by the next run), taken out of the
// folder before a byte of it goes out, so a reader that stops early (head)
// leaves nothing behind. A thumbnailer's empty placeholder is written the
// same way, into the file itself once the picture is whole: the thumbnailer
// may read it through the descriptor it made it with (Xfce's tumbler does),
// which a file renamed over it would never reach.
bool WriteOutput(const std::string& output, bool placeholder, const std::function<bool(const std::string&)>& write,
                 std::string& reason) {
    if (output != "-" && !placeholder) return WriteThroughTemporary(output, write, reason);
    const char* dir = std::getenv("TMPDIR");
    const std::string folder = dir != nullptr && *dir != '\0' ? dir : "/tmp";
    const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    std::string name;
    const int fd = folderFd < 0 ? -1 : (RemoveStaleTemporaries(folderFd), CreateHostTemporary(folderFd, name));
    if (fd < 0) {
        reason = std::string("no temporary file: ") + std::strerror(errno);
        if (folderFd >= 0) close(folderFd);
        return false;
    }
    bool ok = write(folder + "/" + name);
    unlinkat(folderFd, name.c_str(), 0);
    close(folderFd);
    if (!ok) reason = "cannot be written";
    if (output == "-") {
        ok = ok && CopyFinishedOutput(fd, STDOUT_FILENO, reason);
        close(fd);
        return ok;
    }
    const int out = ok ? open(output.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC) : -1;
    if (ok && out < 0) reason = std::string("cannot be written: ") + std::strerror(errno);
    ok = out >= 0 && CopyFinishedOutput(fd, out, reason);
    if (ok && fsync(out) != 0) {
        reason = std::string("cannot be written: ") + std::strerror(errno);
        ok = false;
    }
    if (out >= 0 && close(out) != 0 && ok) {
        reason = std::string("cannot be written: ") + std::strerror(errno);
        ok = false;
    }
    close(fd);
    return ok;
}

// What INPUT becomes: its kind and the format it is made into.
struct Conversion {
    ExportSource source = SourceSchematic;
    const ExportFormat* format = nullptr;
};

// The one source a format is made from, or 0 when it takes several.
uint8_t OnlySource(const ExportFormat& format) {
    return (format.from & (format.from - 1)) == 0 ? format.from : 0;
}

// Checks one conversion; returns -1 to go on, else the exit code.
int CheckConversion(const ExportSettings& o, const std::string& input, const std::string& output, Conversion& c) {
    const bool named = o.folder || output == "-";
    const std::string outEnding = named ? FormatAsked(o).ending : EndingOf(output);
    const std::string outShown = named ? FormatAsked(o).name : BaseName(output);
    // A thumbnailer names its output as it likes: with --size it is a PNG.
    const ExportFormat* sized = nullptr;
    for (const ExportFormat& f : ExportFormats)
        if (sized == nullptr && (f.options & OptionSize)) sized = &f;
    const ExportInput* in = InputOf(EndingOf(input));
    if (input == "-") {
        // Standard input is what its format is made from.
        const ExportFormat* f = named ? &FormatAsked(o) : nullptr;
        for (const ExportFormat& g : ExportFormats)
            if (f == nullptr && OnlySource(g) != 0 && FormatOf(g.from, outEnding) == &g) f = &g;
        if (f == nullptr && (o.given & OptionSize)) f = sized;
        if (f == nullptr || OnlySource(*f) == 0)
            return UsageError("cannot tell what - is: name the OUTPUT's format with --format (" + ConversionList() + ")");
        in = &InputFor(static_cast<ExportSource>(OnlySource(*f)));
    } else if (in == nullptr && (o.given & OptionSize) && StartsAsSchematic(input)) {
        in = &InputFor(SourceSchematic);
    }
    if (in != nullptr) {
        c.source = in->source;
        c.format = named ? FormatOf(in->source, outEnding) : FormatOfOutput(in->source, output);
        const bool unknownEnding = FormatOf(SourceAny, outEnding) == nullptr && InputOf(outEnding) == nullptr;
        if (c.format == nullptr && (o.given & OptionSize) && unknownEnding && sized != nullptr && (sized->from & in->source))
            c.format = sized;
    }
    if (c.format == nullptr)
        return UsageError("cannot convert " + BaseName(input) + " to " + outShown + " (" + ConversionList() + ")");
    // Each option given that this format does not take.
    for (const ExportOption& option : ExportOptions)
        if (option.bit != 0 && option.help != nullptr && (o.given & option.bit) && !(c.format->options & option.bit))
            return UsageError("--" + std::string(option.name) + " is for " + FormatNames(option.bit) + " output");
    if (o.png.fit > 0 && (o.png.raw || o.png.scale != 1)) return UsageError("--size goes with neither --scale nor --raw");
    if (o.pages && o.view) return UsageError("--pages and --view exclude each other");
    if (o.tiles && (o.pages || o.view)) return UsageError("--tiles goes with neither --pages nor --view");
    if (!o.tiles && (c.format->options & OptionTiles) && (o.given & (OptionScale | OptionLandscape)))
        return UsageError("--scale and --landscape of a PDF go with --tiles");
    return -1;
}

// One input to one output; the exit code.
int Convert(const ExportSettings& o, const std::string& input, const std::string& output, const Conversion& c) {
    bool placeholder = false;
    if (output != "-") {
        // A thumbnailer may make the empty file it names before it asks for the picture.
        struct stat st{};
        placeholder = o.png.fit > 0 && stat(output.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0;
        const std::string refusal = OutputRefusal(output, o.force || placeholder);
        if (!refusal.empty()) return ExportFailed(output, refusal);
    }
    ExportJob job{o, *c.format, input, c.source};
    const int read = InputFor(c.source).read(job);
    if (read >= 0) return read;
    std::string reason;
    const bool ok =
        WriteOutput(output, placeholder, [&](const std::string& temp) { return c.format->write(job, temp); }, reason);
    if (job.book != nullptr && job.book != stdin) std::fclose(job.book);
    if (!job.inputProblem.empty()) return ExportFailed(input, job.inputProblem);
    if (!ok && !job.reason.empty()) reason += ": " + job.reason;
    if (!ok) return ExportFailed(output, reason);
    return job.found ? ExitFound : 0;
}

// The output of an input in a folder: the input's name with the format's ending.
std::string OutputInFolder(const std::string& folder, const std::string& input, const std::string& ending) {
    std::string name = BaseName(input);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return folder + (folder.back() == '/' ? "" : "/") + name + ending;
}

}  // namespace

int main(int argc, char** argv) {
    // Past a file size limit (ulimit -f) a write fails with EFBIG and the
    // output is named as not written, rather than the process ending on the
    // signal the limit sends.
    std::signal(SIGXFSZ, SIG_IGN);
    ExportSettings o;
    const int parsed = ParseCommandLine(argc, argv, o);
    if (parsed >= 0) return parsed;

    if (!o.folder && o.format != nullptr && o.output != "-" && FormatOfOutput(o.format->from, o.output) != o.format &&
        o.png.fit == 0)
        return UsageError("--format " + std::string(o.format->name) + " does not match " + BaseName(o.output));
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
    if (stat(o.output.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return ExportFailed(o.output, "the folder does not exist");
    // Two inputs of one name (AMP.TPD and AMP.PRT to CSV, or AMP.SCH from two
    // folders) would write one output: the first keeps it, even with --force,
    // and the later is named as failed rather than replace it.
    std::map<std::string, std::string> writer;
    int worst = 0;
    for (size_t i = 0; i < o.inputs.size(); ++i) {
        const std::string out = OutputInFolder(o.output, o.inputs[i], FormatAsked(o).ending);
        const auto [first, fresh] = writer.emplace(out, o.inputs[i]);
        if (!fresh) {
            worst = Worse(worst, ExportFailed(o.inputs[i], "would write " + out + " as " + first->second + " does"));
            continue;
        }
        worst = Worse(worst, Convert(o, o.inputs[i], out, conversions[i]));
    }
    return worst;
}
