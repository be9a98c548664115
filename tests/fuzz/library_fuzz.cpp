// Fuzz target: a library file read by the reader alone (a component read
// whole is the same bytes when written again), then loaded by "Get
// library", previewed, then its outline moved about with its pin lines and
// one copy placed. The input's length picks the display mode.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "formats/library_format.h"
#include "frontends/headless/input_feed.h"
#include "fuzz_machine.h"
#include "state/configuration.h"
#include "state/editor_state.h"
#include "store/library.h"
#include "toolkit/mouse.h"
#include "tools/placement.h"
#include "tools/rubber_band.h"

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
    FeedText("F");
    FeedKey(13);
    RunFuzzed(LoadLibrary);
    if (ToolMode == ToolPlacement) {
        RunFuzzed([] {
            const int16_t spots[][2] = {{10, 10}, {300, 80}, {625, 159}, {10, 159}};
            for (const auto& s : spots) {
                PointerX = s[0];
                PointerY = s[1];
                TrackShape();
                PrevPointerX = PointerX;
                PrevPointerY = PointerY;
            }
            CommitShape();
            CancelShape();
        });
    }
    FinishFuzzRun();
    return 0;
}
