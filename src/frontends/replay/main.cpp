// telmox-replay: runs the program on a headless PC, driven by a replay script.
// The current directory is drive C:, delays and beeps advance the virtual
// clock and take no real time, text mode goes to standard output and printer
// output to a file. The exit code is the program's, 3 when the script ran out
// while the program was still waiting for input, 2 for a wrong command line
// or script (nothing runs then) and 4 when a screenshot could not be written.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "frontends/headless/input_feed.h"
#include "frontends/host/png_writer.h"
#include "frontends/replay/script.h"
#include "platform/printer.h"
#include "platform/process.h"
#include "platform/textscreen.h"
#include "shell/startup.h"

namespace {

constexpr int ExitUsage = 2;
constexpr int ExitScriptRanOut = 3;
constexpr int ExitScreenshotFailed = 4;

const char Usage[] =
    "usage: telmox-replay [options] SCRIPT [-- ARG...]\n"
    "Runs Telmox on a headless PC driven by the replay SCRIPT; ARGs are the\n"
    "program's own command line (an optional schematic name).\n"
    "The current directory is drive C:.\n"
    "\n"
    "options:\n"
    "  --printer FILE           printer output file (default LPT1.PRN on drive C:)\n"
    "  --append FOLDER          read-only data folder searched after drive C:\n"
    "                           (default none; the script's append step also sets it)\n"
    "  --final-screenshot FILE  PNG of the screen as it is when the run ends\n"
    "  --help                   this text\n"
    "\n"
    "exit code: the program's; 2 bad command line or script; 3 the script ended\n"
    "while the program still waited for input; 4 a screenshot was not written.\n";

struct Options {
    std::string script;
    std::string printer;
    std::string finalScreenshot;
    std::string dataFolder;
    std::vector<std::string> programArgs;
};

// False (after a message) when the command line is wrong; help is set for --help.
bool ParseCommandLine(int argc, char** argv, Options& options, bool& help) {
    help = false;
    int i = 1;
    for (; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--") {
            std::fprintf(stderr, "telmox-replay: the script must come before --\n");
            return false;
        }
        if (arg == "--help" || arg == "-h") {
            help = true;
            return true;
        }
        if (arg == "--printer" || arg == "--final-screenshot" || arg == "--append") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "telmox-replay: %s needs a %s name\n", arg.c_str(),
                             arg == "--append" ? "folder" : "file");
                return false;
            }
            std::string& value = arg == "--printer"  ? options.printer
                                 : arg == "--append" ? options.dataFolder
                                                     : options.finalScreenshot;
            value = argv[++i];
            continue;
        }
        if (arg.size() > 1 && arg[0] == '-') {
            std::fprintf(stderr, "telmox-replay: unknown option %s\n", arg.c_str());
            return false;
        }
        options.script = arg;
        ++i;
        break;
    }
    if (options.script.empty()) {
        std::fprintf(stderr, "telmox-replay: no script given\n");
        return false;
    }
    if (i < argc) {
        if (std::strcmp(argv[i], "--") != 0) {
            std::fprintf(stderr, "telmox-replay: unexpected %s after the script (program arguments follow --)\n",
                         argv[i]);
            return false;
        }
        for (++i; i < argc; ++i) options.programArgs.emplace_back(argv[i]);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    bool help = false;
    if (!ParseCommandLine(argc, argv, options, help)) {
        std::fputs(Usage, stderr);
        return ExitUsage;
    }
    if (help) {
        std::fputs(Usage, stdout);
        return 0;
    }

    std::string source;
    if (!ReadScriptFile(options.script, source)) {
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
    ApplyMachineSteps(steps, setup);
    StartHeadlessMachine(setup);
    if (!options.printer.empty()) SetPrinterOutput(options.printer);
    SetTextMirror(true);
    FeedScriptSteps(steps);

    std::vector<std::string> args{"TELMOX"};
    args.insert(args.end(), options.programArgs.begin(), options.programArgs.end());
    std::vector<char*> programArgv;
    for (std::string& a : args) programArgv.push_back(a.data());
    programArgv.push_back(nullptr);

    int code = RunProgram(TelmoxMain, static_cast<int>(args.size()), programArgv.data());
    PrinterFinish();
    std::fflush(stdout);
    if (FeedExhausted()) {
        std::fprintf(stderr, "telmox-replay: the script ended while the program was still waiting for input\n");
        code = ExitScriptRanOut;
    } else if (FeedPending() != 0) {
        std::fprintf(stderr, "telmox-replay: the program ended with %zu script step(s) not used\n",
                     FeedPending());
    }
    if (!options.finalScreenshot.empty() && !WriteScreenshot(options.finalScreenshot)) {
        std::fprintf(stderr, "telmox-replay: cannot write screenshot %s\n", options.finalScreenshot.c_str());
        return ExitScreenshotFailed;
    }
    if (ScreenshotFailures() != 0) return ExitScreenshotFailed;
    return code;
}
