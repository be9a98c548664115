// telmox in a web page: the program on the emulated PC, compiled to
// WebAssembly. Drive C: is a folder kept in the browser's storage (mounted
// at /drive by the page's script before the program starts), the data folder
// is packed read only into the site (/data). The page's address sets up the
// PC: ?adapter=cga (any name the window's TELMOX_ADAPTER takes) and
// ?open=NAME, the schematic to load at start, as the command line names it;
// without it the drawing last loaded or saved opens again.
#include <emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "frontends/web/web_frontend.h"
#include "pictures/drawing_pdf.h"
#include "platform/dosfile.h"
#include "platform/machine.h"
#include "platform/printer.h"
#include "platform/process.h"
#include "platform/textscreen.h"
#include "shell/drawing_print.h"
#include "shell/startup.h"
#include "store/recovery.h"
#include "store/schematic_file.h"

// A parameter of the page's address, in memory the caller frees; null when
// the address has none.
EM_JS(char*, PageParameterJs, (const char* name), {
    const v = new URLSearchParams(location.search).get(UTF8ToString(name));
    if (v === null) return 0;
    const size = lengthBytesUTF8(v) + 1;
    const p = _malloc(size);
    stringToUTF8(v, p, size);
    return p;
});

// The drawing the page last loaded or saved (telmox-app.js keeps its name),
// in memory the caller frees; null when there is none.
EM_JS(char*, StoredDrawingJs, (), {
    const v = Module.telmoxStoredDrawing ? Module.telmoxStoredDrawing() : null;
    if (!v) return 0;
    const size = lengthBytesUTF8(v) + 1;
    const p = _malloc(size);
    stringToUTF8(v, p, size);
    return p;
});

// The page's script downloads the bytes as a file of the name (telmox-page.js).
EM_JS(void, DownloadFile, (const char* name, const uint8_t* bytes, int size, const char* type), {
    if (Module.telmoxDownload) Module.telmoxDownload(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size), UTF8ToString(type));
});

EM_JS(void, ProgramEnded, (int code), {
    if (Module.telmoxEnded) Module.telmoxEnded(code);
});

namespace {

std::string PageParameter(const char* name) {
    char* value = PageParameterJs(name);
    if (value == nullptr) return std::string();
    std::string s = value;
    std::free(value);
    return s;
}

// The drawing to reopen when the address names none: the one last loaded
// or saved, while drive C: or the data folder still holds it.
std::string StoredDrawing() {
    char* value = StoredDrawingJs();
    if (value == nullptr) return std::string();
    const std::string name = value;
    std::free(value);
    if (name.size() > MaxSchematicNameLength) return std::string();
    std::string host;
    if (ResolveDosPath(name + ".SCH", host, false) && access(host.c_str(), R_OK) == 0) return name;
    if (FindDataFile(name + ".SCH", host)) return name;
    return std::string();
}

// Ctrl-P in the page: the drawing's PDF, as the window would print it,
// downloaded by the browser under the drawing's name.
std::string PrintDrawingInPage() {
    const std::string path = "/tmp/telmox-print.pdf";
    std::string reason;
    if (!WriteDrawingPdf(path, PaperSheet{}, "telmox 2.0 (web)", reason)) return "The PDF cannot be made:\n" + reason;
    std::string bytes;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        char buffer[65536];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
        std::fclose(f);
    }
    std::remove(path.c_str());
    const std::string name = DrawingPdfName();
    DownloadFile(name.c_str(), reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int>(bytes.size()),
                 "application/pdf");
    return "The drawing's PDF is downloaded\nas " + name + ".";
}

}  // namespace

int main() {
    // Emscripten's C library starts with a umask that takes every right
    // away, so a file the program creates could not even be read back.
    umask(022);
    MachineSetup setup;
    setup.driveRoot = "/drive";
    setup.dataFolder = "/data";
    const std::string adapter = PageParameter("adapter");
    if (!adapter.empty() && !FindAdapter(adapter, setup.adapter)) {
        std::fprintf(stderr, "telmox: adapter=%s is not one of vga ega ega64 mcga cga att400 none; using vga\n",
                     adapter.c_str());
    }
    std::string open = PageParameter("open");

    InstallWebFrontend();
    ResetMachine(setup);
    SetDrawingPrinter(PrintDrawingInPage);
    // A tab that crashes or is killed with unsaved changes leaves the
    // drawing's recovery file on drive C: (stored like any file, listed
    // nowhere); the next visit offers it back.
    SetRecoveryKept(true);
    // What the program writes in text mode (a refusal at start) goes to the
    // page's output too, which shows it when the program has ended.
    SetTextMirror(true);
    if (open.empty()) open = StoredDrawing();

    std::vector<char*> argv;
    std::string program = "TELMOX";
    argv.push_back(program.data());
    if (!open.empty()) argv.push_back(open.data());
    argv.push_back(nullptr);
    const int code = RunProgram(TelmoxMain, static_cast<int>(argv.size()) - 1, argv.data());
    PrinterEndJob();
    std::fflush(stdout);
    // A refusal at start ends before any poll showed the screen.
    PresentLastScreen();
    ProgramEnded(code);
    return code;
}
