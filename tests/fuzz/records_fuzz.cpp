// Fuzz target: the same bytes as a test point book and as a parts list. Each
// is read, written back and read again, which must give the same records.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz_machine.h"
#include "formats/record_format.h"

namespace {

template <class Record>
void RoundTrip(const char* path, int (*read)(const std::string&, std::vector<Record>&),
               int (*write)(const std::string&, const std::vector<Record>&)) {
    std::vector<Record> first, again;
    if (read(path, first) != 0) return;
    if (write(path, first) != 0) abort();
    if (read(path, again) != 0 || again.size() != first.size()) abort();
    if (!first.empty() && std::memcmp(first.data(), again.data(), first.size() * sizeof(Record)) != 0) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzMachine(false);
    PutFuzzFile("AMP.TPD", data, size);
    PutFuzzFile("AMP.PRT", data, size);
    RoundTrip<TestPointRecord>("AMP.TPD", ReadTestPointFile, WriteTestPointFile);
    RoundTrip<PartRecord>("AMP.PRT", ReadPartsFile, WritePartsFile);
    FinishFuzzRun();
    return 0;
}
