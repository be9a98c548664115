// telmox-replay: runs the program on a headless PC, driven by a replay script.
// The current directory is drive C:, delays and beeps advance the virtual
// clock and take no real time, text mode goes to standard output and printer
// output to a file. The exit code is the program's, 3 when the script ran out
// while the program was still waiting for input, 2 for a wrong command line
// or script (nothing runs then) and 4 when a screenshot could not be written.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "frontends/headless/input_feed.h"
#include "frontends/host/command_line.h"
#include "frontends/host/drawing_printer.h"
#include "frontends/host/png_writer.h"
#include "frontends/replay/script.h"
#include "platform/host_requests.h"
#include "platform/printer.h"
#include "platform/recovery_file.h"
#include "platform/process.h"
#include "platform/textscreen.h"
#include "shell/drawing_print.h"
#include "shell/startup.h"
#include "store/recovery.h"

namespace {

// Turns a command line and a replay script into one run of the program and one exit code.
// ParseCommandLine fills an Options, and the whole script is then read and parsed before the
// machine is started, so bad input ends early. The set-up steps go into a MachineSetup that
// StartHeadlessMachine takes, and the input steps are queued before RunProgram, so they are
// waiting when the program first asks. After the run the recovery and printer output are finished
// first, and then the exit code is settled from the feed, the screenshots and a possible ending
// signal.
constexpr int ExitUsage = ExitUsageError;
constexpr int ExitScriptRanOut = 3;
constexpr int ExitScreenshotFailed = 4;

const char Usage[] =
    "usage: telmox-replay [options] SCRIPT [-- ARG...]\n"
    "Runs Telmox on a headless PC driven by the replay SCRIPT (- for standard\n"
    "input); ARGs are the program's own command line (an optional schematic name).\n"
    "The current directory is drive C:.\n"
    "\n"
    "options:\n"
    "  --printer FILE           printer output file (default LPT1.PRN on drive C:)\n"
    "  --print-command CMD      host print command for each print run and for the\n"
    "                           drawing's PDF (Ctrl-P), its words split as a shell\n"
    "                           splits them (default none: the print file, and\n"
    "                           NAME.PDF beside the drawing)\n"
    "  --append FOLDER          read-only data folder searched after drive C:\n"
    "                           (default none; the script's append step also sets it)\n"
    "  --final-screenshot FILE  PNG of the screen as it is when the run ends\n"
    "  --recovery               keep the drawing's recovery file and offer it at\n"
    "                           start, as the window does (off: a replay is a test)\n"
    "  -h, --help               this text\n"
    "  --version                the version\n"
    "\n"
    "exit code: the program's; 2 bad command line or script; 3 the script ended\n"
    "while the program still waited for input; 4 a screenshot was not written.\n";

// Options come before the script: what follows it is the program's.
const CommandLineSpec CommandLine{
    "telmox-replay", Usage, {{"printer", true}, {"print-command", true}, {"append", true}, {"final-screenshot", true}, {"recovery"}}, true};

struct Options {
    std::string script;
    std::string printer;
    std::vector<std::string> printCommand;
    std::string finalScreenshot;
    std::string dataFolder;
    bool recovery = false;
    std::vector<std::string> programArgs;
};

// Returns -1 to go on, else the exit code (the message printed).
int ParseCommandLine(int argc, char** argv, Options& options) {
    // The callback gets one option at a time and answers with an error message, or with an empty
    // string when the value is accepted.
    const CommandLineResult read =
        ReadCommandLine(CommandLine, argc, argv, [&](const std::string& name, const std::string& value) {
            if (name == "recovery") {
                options.recovery = true;
                return std::string();
            }
            if (name == "print-command") {
                std::string problem;
                if (!SplitCommandWords(value, options.printCommand, problem)) return "--print-command " + problem;
                return options.printCommand.empty() ? std::string("--print-command needs a command") : std::string();
            }
            // The names handled above have returned by now, so whatever is neither printer nor
            // append lands in finalScreenshot. A new option with a value needs its own case here,
            // or it would overwrite the screenshot's name.
            std::string& to = name == "printer" ? options.printer
                              : name == "append" ? options.dataFolder
                                                 : options.finalScreenshot;
            to = value;
            return value.empty() ? "--" + name + " needs a " + (name == "append" ? "folder" : "file") + " name"
                                 : std::string();
        });
    // Zero is a real exit code, so "go on" has to be a negative number here and in the return
    // value below.
    if (read.exitCode >= 0) return read.exitCode;
    const std::vector<std::string>& rest = read.operands;
    if (rest.empty()) return CommandLineUsageError(CommandLine, "no script given");
    options.script = rest[0];
    if (rest.size() > 1) {
        // For "demo.txt -- PART" the operands are demo.txt, -- and PART, and programArgs becomes
        // just PART. With nothing after the -- it stays empty.
        if (rest[1] != "--")
            return CommandLineUsageError(CommandLine, "unexpected " + rest[1] +
                                                          " after the script (program arguments follow --)");
        options.programArgs.assign(rest.begin() + 2, rest.end());
    }
    return -1;
}

// The script's text, from its file or, for "-", from standard input.
bool ReadScript(const std::string& name, std::string& source) {
    if (name != "-") return ReadScriptFile(name, source);
    source.clear();
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) source.append(buffer, n);
    // fread returns 0 both at the end of the input and on an error; only ferror tells a complete
    // script from one cut short.
    return std::ferror(stdin) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    const int parsed = ParseCommandLine(argc, argv, options);
    if (parsed >= 0) return parsed;

    std::string source;
    if (!ReadScript(options.script, source)) {
        std::fprintf(stderr, "telmox-replay: cannot read script %s\n", options.script.c_str());
        return ExitUsage;
    }
    std::vector<ScriptStep> steps;
    ScriptError error;
    if (!ParseScript(source, steps, error)) {
        std::fprintf(stderr, "telmox-replay: %s:%d: %s\n", options.script.c_str(), error.line,
                     error.message.c_str());
        return ExitUsage;
    }

    MachineSetup setup;
    if (!options.dataFolder.empty()) setup.dataFolder = options.dataFolder;
    // Runs after the --append folder is stored, so an append step in the script replaces the
    // folder from the command line.
    ApplyMachineSteps(steps, setup);
    StartHeadlessMachine(setup);
    if (!options.printer.empty()) SetPrinterOutput(options.printer);
    if (!options.printCommand.empty()) SetPrintCommand(options.printCommand);
    // The drawing's print as the window makes it, but for lp: a replay
    // prints only where it is told to.
    DrawingPrintSetup drawing;
    // Stays empty without --print-command; the drawing then goes to a PDF beside it, as the usage
    // text says.
    drawing.command = options.printCommand;
    SetDrawingPrintSetup(drawing);
    SetDrawingPrinter(PrintDrawingOnHost);
    SetTextMirror(true);
    SetRecoveryKept(options.recovery);
    std::signal(SIGTERM, HostEndsProgram);
    std::signal(SIGHUP, HostEndsProgram);
    FeedScriptSteps(steps);

    std::vector<std::string> args{"TELMOX"};
    args.insert(args.end(), options.programArgs.begin(), options.programArgs.end());
    std::vector<char*> programArgv;
    // The pointers lead into the strings of args, so args must be complete before this loop: a
    // later insert could move the strings and leave the pointers dangling. With one program
    // argument args.size() is 2 and programArgv holds 3 entries, the last being the null that ends
    // an argv.
    for (std::string& a : args) programArgv.push_back(a.data());
    programArgv.push_back(nullptr);

    int code = RunProgram(TelmoxMain, static_cast<int>(args.size()), programArgv.data());
    FinishRecoveryWrites();
    PrinterFinish();
    // Must come before the raise below, since death by a signal does not flush stdio buffers.
    std::fflush(stdout);
    // Running out of script replaces the program's own code, while steps left over only give a
    // message and leave the code alone.
    if (FeedExhausted()) {
        std::fprintf(stderr, "telmox-replay: the script ended while the program was still waiting for input\n");
        code = ExitScriptRanOut;
    } else if (FeedPending() != 0) {
        std::fprintf(stderr, "telmox-replay: the program ended with %zu script step(s) not used\n",
                     FeedPending());
    }
    // Taken after the program has returned, so it shows the last screen. A failure here returns at
    // once and so wins over code 3 and over an ending signal.
    if (!options.finalScreenshot.empty() && !WriteScreenshot(options.finalScreenshot)) {
        std::fprintf(stderr, "telmox-replay: cannot write screenshot %s\n", options.finalScreenshot.c_str());
        return ExitScreenshotFailed;
    }
    if (ScreenshotFailures() != 0) return ExitScreenshotFailed;
    if (const int signal = HostEndSignal(); signal != 0) {
        // The default action is put back first, so that raise ends this process by the signal and
        // the parent sees that, not an ordinary exit code.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
    return code;
}
