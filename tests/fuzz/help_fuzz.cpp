// Fuzz target: the help file's lines read by the reader alone (at most 40
// of at most 75 characters, the same lines when written and read again),
// then TELMOX20.HLP shown by the help viewer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "formats/help_format.h"
#include "fuzz_machine.h"
#include "shell/help.h"

namespace {

void CheckReader(const uint8_t* data, size_t size) {
    ByteSource source = MemorySource(data, size);
    const std::vector<std::string> lines = ReadHelpLines(source);
    if (lines.size() > HelpLineCapacity) abort();
    for (const std::string& l : lines)
        if (l.size() > HelpLineLength) abort();
    HelpText again;
    EncodeHelpText(lines, again);
    if (HelpLinesOf(reinterpret_cast<const uint8_t*>(&again), HelpRecordSize) != lines) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckReader(data, size);
    StartFuzzMachine(size % 2 != 0);
    PutFuzzFile("TELMOX20.HLP", data, size);
    RunFuzzed(ShowHelp);
    FinishFuzzRun();
    return 0;
}
