// Stands in for the first parallel printer. The text the program sends to
// LPT1 is appended to a print file (LPT1.PRN on drive C: unless a front-end
// names another), and the BIOS status byte is whatever the front-end or a
// script set. The file is created by the first write, so a run that prints
// nothing leaves no file behind; every write is flushed so the printout is
// complete even when the program ends abruptly.
#include "platform/printer.h"

#include <cstdio>

#include "platform/dosfile.h"

namespace {

struct PrinterState {
    uint8_t status = PrinterReadyStatus;
    std::string output;          // host path; empty for LPT1.PRN on drive C:
    std::FILE* file = nullptr;
};
PrinterState lpt;

void CloseOutput() {
    if (lpt.file != nullptr) std::fclose(lpt.file);
    lpt.file = nullptr;
}

}  // namespace

// The channel is open for the whole run; the print file itself waits for
// the first character.
void PrinterOpen() {}

void PrinterWrite(const std::string& text) {
    if (text.empty()) return;
    if (lpt.file == nullptr) {
        std::string path = lpt.output.empty() ? DriveRoot() + "/LPT1.PRN" : lpt.output;
        lpt.file = std::fopen(path.c_str(), "ab");
        // A printer that cannot be reached loses the text, as a real one would.
        if (lpt.file == nullptr) return;
    }
    std::fwrite(text.data(), 1, text.size(), lpt.file);
    std::fflush(lpt.file);
}

uint8_t PrinterStatusByte() { return lpt.status; }

void SetPrinterStatusByte(uint8_t status) { lpt.status = status; }

void SetPrinterOutput(const std::string& hostPath) {
    CloseOutput();
    lpt.output = hostPath;
}

void ResetPrinter() {
    CloseOutput();
    lpt = PrinterState{};
}
