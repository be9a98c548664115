// Fuzz target: the export tool's CSV reader, the same bytes as a CSV for
// either book. What it accepts must make whole records, and those records
// written as CSV again must read back to the very same bytes; what it
// refuses must say where and why.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "frontends/export/book_csv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string csv(reinterpret_cast<const char*>(data), size);
    for (BookKind kind : {BookKind::TestPoints, BookKind::Parts}) {
        std::vector<uint8_t> book;
        CsvProblem problem;
        if (!CsvToBook(kind, csv, book, problem)) {
            if (problem.line < 1 || problem.message.empty()) std::abort();
            continue;
        }
        if (book.size() % BookRecordSize(kind) != 0) std::abort();
        std::vector<uint8_t> again;
        if (!CsvToBook(kind, BookToCsv(kind, book), again, problem) || again != book) std::abort();
    }
    return 0;
}
