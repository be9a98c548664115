// The drawing in the store read as a circuit (circuit/circuit.h), for the
// editor's net marking and the page's downloads: the visible records, the
// libraries drive C: shows in the schematic directory and in the library
// directory (the data folder's after each, as every listing shows them;
// of two of one name the first), and the current schematic's parts list.
// Nothing is shown: a library that cannot be read is left out.
#pragma once

#include <vector>

#include "circuit/circuit.h"
#include "formats/vector_record.h"

struct DrawingCircuit {
    std::vector<VectorRecord> records;   // records 1..UsedCount, in order
    Circuit circuit;
};

DrawingCircuit ReadDrawingCircuit();
