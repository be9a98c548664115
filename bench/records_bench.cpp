// Figures for the record books: a search of a 10000-part list for its last
// part, typed at the ID prompt, up to the form showing the part and closed
// by a key (wanted under 20 ms). It reports; it never fails a run.
#include <benchmark/benchmark.h>

#include <string>

#include "../tests/support/editor_machine.h"
#include "../tests/support/temp_drive.h"
#include "frontends/headless/input_feed.h"
#include "platform/key_codes.h"
#include "records/record_books.h"
#include "formats/record_format.h"
#include "toolkit/file_prompt.h"
#include "toolkit/mouse.h"

namespace {

void BM_SearchTenThousandParts(benchmark::State& state) {
    TempDrive drive("records_bench");
    constexpr int Parts = 10000;
    std::vector<uint8_t> file(Parts * PartRecordSize);
    for (int i = 0; i < Parts; ++i) {
        PartRecord r = BlankPartRecord();
        SetFieldText(r, 0, "R" + std::to_string(i + 1));
        SetFieldText(r, 1, "CRCW0805-" + std::to_string(i));
        SetFieldText(r, 2, "4k7");
        EncodePartRecord(r, file.data() + i * PartRecordSize);
    }
    drive.Write("BIG.PRT", file);
    StartEditorMachine(false, drive.Setup());
    SetFeedExhaustLimit(0);
    CurrentSchematicName = "BIG";
    ShowCursor();

    for (auto _ : state) {
        FeedText("r10000");
        FeedKey(EnterKey);
        FeedKey('x');
        RunFed(SearchOnePart);
    }
    if (RecordDialog.recordIndex != Parts - 1) state.SkipWithError("the last part was not found");
    CurrentSchematicName.clear();
}
BENCHMARK(BM_SearchTenThousandParts)->Unit(benchmark::kMillisecond);

}  // namespace
