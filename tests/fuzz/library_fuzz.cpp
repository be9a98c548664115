// Fuzz target: a library file read by the reader alone (a component read
// whole is the same bytes when written again), then loaded by "Get
// library", previewed, then its outline moved about with its pin lines and
// one copy placed, through the main loop, and the drawing read as a
// circuit. The input's length picks the display mode.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "circuit_check.h"
#include "formats/library_format.h"
#include "frontends/headless/input_feed.h"
#include "fuzz_machine.h"
#include "platform/key_codes.h"
#include "platform/mouse.h"
#include "state/configuration.h"
#include "state/editor_state.h"
#include "store/drawing_circuit.h"
#include "store/library.h"
#include "store/vector_store.h"
#include "support/editor_machine.h"
#include "support/screen_readers.h"

namespace {

void CheckReader(const uint8_t* data, size_t size) {
    ByteSource source = MemorySource(data, size);
    const LibraryRead read = ReadLibrary(source);
    if (read.verdict != LibraryVerdict::Whole) {
        if (!read.records.empty()) abort();
        return;
    }
    if (read.records.size() != read.header.recordCount || read.records.size() > LibraryRecordLimit) abort();
    std::vector<const VectorRecord*> records;
    for (const VectorRecord& r : read.records) records.push_back(&r);
    const std::vector<uint8_t> again =
        EncodeLibrary(read.header, records.data(), static_cast<uint16_t>(records.size()));
    if (again.size() > size || std::memcmp(again.data(), data, again.size()) != 0) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckReader(data, size);
    StartFuzzMachine(size % 2 != 0);
    PutFuzzFile("F.LIB", data, size);
    ExtendedPins = size % 3 != 0;
    // The name, and one key: it ends the preview, or the message about a
    // file refused. A run waiting for more ends when the feed runs out.
    FeedText("F");
    FeedKey(13);
    FeedKey(EscKey);
    RunFed(LoadLibrary);
    if (ToolMode == ToolPlacement && FeedPending() == 0) {
        // The outline moved about, a copy placed with a right click and
        // placement ended with Esc, each taken by the main loop's own pass.
        const int16_t spots[][2] = {{10, 10}, {300, 80}, {625, 159}, {10, 159}};
        for (const auto& s : spots) FeedMove(ScreenXOf(s[0]), ScreenYOf(s[1]));
        FeedClick(RightButton);
        FeedKey(EscKey);
        RunMainLoopPasses();
        // The drawing read as a circuit with the libraries drive C: shows,
        // F.LIB among them: the copy placed is its part.
        const DrawingCircuit d = ReadDrawingCircuit();
        ByteSource source = MemorySource(data, size);
        LibraryRead read = ReadLibrary(source);
        CheckCircuit(d.records.data(), d.records.size(), {{"F", read.header, std::move(read.records)}});
    }
    FinishFuzzRun();
    return 0;
}
