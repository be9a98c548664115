// telmox: the program in a window. The current directory is drive C:; the
// command line is the program's own (an optional schematic name), or a
// schematic's host path, whose folder is then drive C:. The emulated PC is
// set up from the environment:
//   TELMOX_ADAPTER  vga (default), ega, ega64, mcga, cga, att400 or none
//   TELMOX_MEMORY   free conventional memory in bytes (default 500000)
//   TELMOX_PRINTER  host file that receives the printer output (default
//                   LPT1.PRN in the current directory)
//   TELMOX_PRINT_COMMAND  host print command that receives each print run as
//                   one job on its standard input, for example "lp" or
//                   lpr -P "Office Printer"; words split and quoted as a shell
//                   does, run without one
//   TELMOX_PAPER    the paper the drawing is printed on with Ctrl-P: a4
//                   (default) or letter
//   TELMOX_APPEND   host folder searched, read only, after drive C: (the PC's
//                   APPEND path); unset: the program's data folder, found next
//                   to the executable (build tree) or in DATADIR/telmox/data
//                   (installed); set but empty: none
// The exit code is the program's; 1 for a host path drive C: cannot carry
// or a file that is not a Telmox schematic and was not to be opened,
// 2 for a wrong command line.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "formats/schematic_format.h"
#include "frontends/host/command_line.h"
#include "frontends/host/drawing_printer.h"
#include "frontends/window/data_folder_setting.h"
#include "frontends/window/desktop_folder.h"
#include "frontends/window/host_end.h"
#include "frontends/window/memory_setting.h"
#include "frontends/window/schematic_argument.h"
#include "frontends/window/sdl_frontend.h"
#include "platform/host_read.h"
#include "platform/machine.h"
#include "platform/printer.h"
#include "platform/recovery_file.h"
#include "platform/process.h"
#include "platform/textscreen.h"
#include "shell/drawing_print.h"
#include "shell/startup.h"
#include "store/recovery.h"

#ifndef TELMOX_SHARE_FROM_BIN
#define TELMOX_SHARE_FROM_BIN "../share"
#endif

namespace {

const char Usage[] =
    "usage: telmox [options] [NAME | PATH/NAME.SCH]\n"
    "The Telmox schematic editor in a window. The current directory is drive C:\n"
    "and NAME a schematic on it to load at start (without \".SCH\"); a schematic\n"
    "named by its host path is loaded with its folder as drive C:.\n"
    "\n"
    "options:\n"
    "  --desktop      started from the desktop: with no schematic, drive C: is\n"
    "                 the documents folder's Telmox (XDG_DOCUMENTS_DIR/Telmox),\n"
    "                 made on the first start\n"
    "  -h, --help     this text\n"
    "  --version      the version\n"
    "\n"
    "environment: TELMOX_ADAPTER, TELMOX_MEMORY, TELMOX_PRINTER,\n"
    "TELMOX_PRINT_COMMAND, TELMOX_PAPER, TELMOX_APPEND (see the manual page).\n"
    "\n"
    "exit code: the program's; 1 a schematic path drive C: cannot take;\n"
    "2 a wrong command line.\n";

const CommandLineSpec CommandLine{"telmox", Usage, {{"desktop"}}};

// The most conventional memory a PC can have free.
constexpr unsigned long MemoryMax = 655360;

void ReadAdapterSetting(MachineSetup& setup) {
    const char* value = std::getenv("TELMOX_ADAPTER");
    if (value == nullptr || *value == '\0') return;
    if (FindAdapter(value, setup.adapter)) return;
    std::fprintf(stderr, "telmox: TELMOX_ADAPTER=%s is not one of vga ega ega64 mcga cga att400 none; using vga\n",
                 value);
}

void ReadMemorySetting(MachineSetup& setup) {
    const char* value = std::getenv("TELMOX_MEMORY");
    if (value == nullptr || *value == '\0') return;
    uint32_t bytes = 0;
    if (!ReadMemoryBytes(value, MemoryMax, bytes)) {
        std::fprintf(stderr, "telmox: TELMOX_MEMORY=%s is not a number of bytes up to %lu; using %u\n", value,
                     MemoryMax, static_cast<unsigned>(setup.freeMemory));
        return;
    }
    setup.freeMemory = bytes;
}

// The print command of both printers: the record books' (LPT1) and the
// drawing's (Ctrl-P), which looks for CUPS's lp when none is set; and the
// drawing's paper.
void ReadPrintSettings() {
    DrawingPrintSetup drawing;
    drawing.lookForLp = true;
    const char* paper = std::getenv("TELMOX_PAPER");
    if (paper != nullptr && *paper != '\0' && !PaperNamed(paper, drawing.paper.paper))
        std::fprintf(stderr, "telmox: TELMOX_PAPER %s is neither a4 nor letter; printing on a4\n", paper);
    const char* value = std::getenv("TELMOX_PRINT_COMMAND");
    std::vector<std::string> argv;
    std::string problem;
    if (value != nullptr && !SplitCommandWords(value, argv, problem)) {
        std::fprintf(stderr, "telmox: TELMOX_PRINT_COMMAND %s; printing to the print file\n", problem.c_str());
        argv.clear();
        drawing.lookForLp = false;
    }
    if (!argv.empty()) SetPrintCommand(argv);
    drawing.command = argv;
    SetDrawingPrintSetup(drawing);
    SetDrawingPrinter(PrintDrawingOnHost);
}

// The data folder that comes with the program: "data" beside the executable
// after a build, DATADIR/telmox/data after an install (the build gives
// DATADIR's path from BINDIR).
std::string InstalledDataFolder() {
    char* base = SDL_GetBasePath();
    if (base == nullptr) return std::string();
    std::string dir = base;
    SDL_free(base);
    for (const char* relative : {"data", TELMOX_SHARE_FROM_BIN "/telmox/data"}) {
        std::string candidate = dir + relative;
        if (IsHostFolder(candidate)) return candidate;
    }
    return std::string();
}


// A file handed over by its path that is there but is not a Telmox
// schematic (another program's ".sch") is opened only when the user says
// so: a save would write over it. False when it is not to be opened.
// A FIFO, a device or a socket under the name is refused at once, in a
// message box too, and never waited on.
bool OpenForeignFile(const std::string& path) {
    // The count record and as many records as a count can announce; past
    // them nothing is read, whatever the file's size.
    const size_t most = (65535 + 1) * VectorRecordSize + 1;
    std::vector<uint8_t> bytes;
    const HostRead read = ReadHostFileStart(path, most, bytes);
    if (read == HostRead::NotRegular) {
        const std::string reason = path + ": is not a regular file";
        std::fprintf(stderr, "telmox: %s\n", reason.c_str());
        ShowStartFailure(reason);
        return false;
    }
    if (read != HostRead::Read) return true;   // missing or unreadable: the program says so
    if (IsTelmoxSchematic(bytes.data(), std::min(bytes.size(), most - 1))) return true;
    std::fprintf(stderr, "telmox: %s: not a Telmox schematic\n", path.c_str());
    if (AskOpenAnyway(path + " is not a Telmox schematic. Opened, it may show nonsense, and a save "
                             "would replace it.")) return true;
    std::fprintf(stderr, "telmox: %s: not opened\n", path.c_str());
    return false;
}

// A desktop start with no file: drive C: is the documents folder's Telmox.
void UseDesktopDrive(MachineSetup& setup) {
    // user-dirs.dirs is a few lines; a FIFO in its place is not waited on.
    constexpr size_t UserDirsMost = 1 << 16;
    const std::string documents = DocumentsFolder([](const char* name) { return std::getenv(name); },
                                                  [](const std::string& path, std::string& text) {
                                                      std::vector<uint8_t> bytes;
                                                      if (ReadHostFileStart(path, UserDirsMost, bytes) != HostRead::Read)
                                                          return false;
                                                      text.assign(bytes.begin(), bytes.end());
                                                      return true;
                                                  });
    std::string folder, reason;
    if (documents.empty()) reason = "no home folder (HOME) to find the documents folder by";
    else if (MakeDesktopDrive(documents, folder, reason)) {
        setup.driveRoot = folder;
        return;
    }
    // Said where a desktop user sees it: the drawings go elsewhere than asked.
    char here[4096];
    const std::string current = getcwd(here, sizeof here) != nullptr ? here : ".";
    const std::string notice = reason + "; drive C: is the current directory, " + current;
    std::fprintf(stderr, "telmox: %s\n", notice.c_str());
    ShowStartNotice(notice);
}

}  // namespace

int main(int argc, char** argv) {
    // The command line first: --help and --version need no display.
    bool desktop = false;
    CommandLineResult read = ReadCommandLine(CommandLine, argc, argv, [&](const std::string&, const std::string&) {
        desktop = true;   // --desktop, the only option
        return std::string();
    });
    if (read.exitCode >= 0) return read.exitCode;

    SDL_SetMainReady();
    // Ctrl-C in the terminal is the program's Ctrl-Break, not a window close.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The first click into an inactive window is a click for the program.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");

    MachineSetup setup;
    ReadAdapterSetting(setup);
    ReadMemorySetting(setup);
    const std::string dataProblem = ReadDataFolderSetting(std::getenv("TELMOX_APPEND"), InstalledDataFolder(), setup);
    if (!dataProblem.empty()) std::fprintf(stderr, "%s\n", dataProblem.c_str());
    // The current directory is drive C:, unless the schematic is named by
    // its host path: then its folder is, and the program gets its name.
    std::vector<char*> programArgv{argv[0]};
    for (std::string& operand : read.operands) programArgv.push_back(operand.data());
    programArgv.push_back(nullptr);
    std::string programName;
    SchematicArgument hostPath{SchematicArgument::ProgramName, "", "", "", ""};
    if (!read.operands.empty()) {
        const SchematicArgument a = ReadSchematicArgument(read.operands[0]);
        if (a.kind == SchematicArgument::Refused) {
            const std::string reason = read.operands[0] + ": " + a.reason;
            std::fprintf(stderr, "telmox: %s\n", reason.c_str());
            ShowStartFailure(reason);
            return 1;
        }
        if (a.kind == SchematicArgument::HostPath) {
            setup.driveRoot = a.folder;
            if (!OpenForeignFile(read.operands[0])) return 1;
        }
        hostPath = a;
    } else if (desktop) {
        UseDesktopDrive(setup);
    }

    // Without a display the program finds no graphics adapter and says so
    // in text mode, on standard output.
    if (!OpenWindowFrontend()) setup.adapter = AdapterNone;
    InstallWindowFrontend();
    ResetMachine(setup);
    CatchHostEnds();
    SetRecoveryKept(true);
    // The schematic named by its host path goes to the program under its
    // name on drive C:, an alias for a long host name.
    if (hostPath.kind == SchematicArgument::HostPath) {
        programName = DriveNameOfSchematic(hostPath);
        if (programName.empty()) programName = hostPath.name;   // not there: the program says so
        programArgv[1] = programName.data();
    }
    const char* printer = std::getenv("TELMOX_PRINTER");
    if (printer != nullptr && *printer != '\0') SetPrinterOutput(printer);
    ReadPrintSettings();
    SetTextMirror(true);

    int code = RunProgram(TelmoxMain, static_cast<int>(programArgv.size()) - 1, programArgv.data());
    FinishRecoveryWrites();
    PrinterFinish();
    std::fflush(stdout);
    CloseWindowFrontend();
    EndByHostSignal();
    return code;
}
