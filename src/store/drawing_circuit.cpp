// The store's drawing as a circuit (drawing_circuit.h).
#include "store/drawing_circuit.h"

#include <algorithm>

#include "formats/byte_source.h"
#include "formats/library_format.h"
#include "formats/record_format.h"
#include "platform/dirsearch.h"
#include "platform/dosfile.h"
#include "state/configuration.h"
#include "store/vector_store.h"
#include "toolkit/file_prompt.h"

namespace {

constexpr const char* LibraryExtension = ".LIB";

// Every whole library of the directory not already among libraries.
void AddLibraries(const std::string& directory, std::vector<CircuitLibrary>& libraries) {
    SearchRec s;
    FindFirst(directory + "*" + LibraryExtension, FaReadOnly | FaArchive, s);
    std::vector<std::string> names;
    // The listing runs to its end before a library is opened, so no file call comes between one
    // FindNext and the next.
    while (DosError() == 0) {
        names.push_back(s.name);
        FindNext(s);
    }
    for (const std::string& file : names) {
        // The name ends at the first dot: TTL.LIB is held and compared as TTL.
        const std::string name = file.substr(0, file.find('.'));
        // Only libraries read whole are in the list, so a damaged one does not keep out a namesake
        // from the directory searched next.
        if (std::any_of(libraries.begin(), libraries.end(), [&](const CircuitLibrary& l) { return l.name == name; })) continue;
        DosFile f;
        Assign(f, directory + file);
        Reset(f, 1);
        if (IoResult() != 0) continue;
        ByteSource source = DosFileSource(f);
        LibraryRead read = ReadLibrary(source);
        Close(f);
        // Reading the result clears it, so an error from Close is not taken for a failed Reset of
        // the next file.
        IoResult();
        if (read.verdict == LibraryVerdict::Whole) libraries.push_back({name, read.header, std::move(read.records)});
    }
}

}  // namespace

DrawingCircuit ReadDrawingCircuit() {
    DrawingCircuit d;
    d.records.reserve(UsedCount);
    // Drawing counts from 1 and the copy from 0: Drawing[1] becomes records[0]. Erased records,
    // past UsedCount, stay out.
    for (uint16_t i = 1; i <= UsedCount; ++i) d.records.push_back(*Drawing[i]);
    std::vector<CircuitLibrary> libraries;
    AddLibraries(SchematicDirectory, libraries);
    AddLibraries(LibraryDirectory, libraries);
    std::vector<PartRecord> book;
    // An unnamed drawing has an empty book, and a failed read drops whatever entries it had
    // already added.
    if (!CurrentSchematicName.empty() && ReadPartsFile(SchematicDirectory + CurrentSchematicName + PartsExtension, book) != 0)
        book.clear();
    d.circuit = ReadCircuit(d.records.data(), d.records.size(), libraries, book);
    return d;
}
