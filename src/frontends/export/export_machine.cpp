// The export tool's machine and its schematic load (see export_machine.h).
#include "frontends/export/export_machine.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "formats/byte_source.h"
#include "formats/schematic_format.h"
#include "frontends/host/host_files.h"
#include "frontends/headless/input_feed.h"
#include "platform/graphics.h"
#include "shell/startup.h"
#include "state/editor_state.h"
#include "store/pages.h"
#include "store/vector_store.h"
#include "toolkit/display_class.h"
#include "toolkit/mouse.h"
#include "toolkit/popup.h"

namespace {

// The most conventional memory a PC has free: room for every record.
constexpr uint32_t FullMemory = 655360;

}  // namespace

bool StartExportMachine(int adapter) {
    const VideoChoice* choice = FindVideoChoice(adapter);
    // The adapter is looked up before anything is released, so an unknown one leaves the present
    // machine as it was. The later false, after InitGraph, comes when the machine has already been
    // replaced.
    if (choice == nullptr) return false;
    ReleaseAll();
    MachineSetup setup;
    setup.adapter = adapter;
    setup.freeMemory = FullMemory;
    StartHeadlessMachine(setup);
    ResetPopups();
    ResetMouseLayer();
    StartEditorSession();

    int driver = choice->driver;
    int mode = choice->mode;
    RegisterBGIdriver(driver);
    InitGraph(driver, mode, "");
    if (GraphResult() != grOk) return false;
    SetDisplayClass(choice->twoColour);
    // Sets the limit that LoadHostSchematic names in its warning, so the machine must be started
    // before a schematic is loaded.
    VectorCapacity = DrawingTableSize;
    SelectDrawingArea();
    ApplyDrawingAttributes();
    return true;
}

SchematicLoad LoadHostSchematic(const std::string& hostPath, std::string& message) {
    // The count record, every record the store takes and one more, to tell a
    // file that holds more from one that ends at the capacity; past them
    // nothing is read, whatever the file's size.
    const size_t most = (1 + static_cast<size_t>(DrawingCapacity()) + 1) * VectorRecordSize;
    std::string bytes;
    if (hostPath == "-") {
        bool beyond = false;
        if (!ReadStandardInput(bytes, most, beyond, message)) return SchematicLoad::Refused;
    } else {
        // Only a regular file is a schematic, and a FIFO is never waited on.
        std::FILE* f = OpenHostInput(hostPath, message);
        if (f == nullptr) return SchematicLoad::Refused;
        bytes.resize(most);
        bytes.resize(std::fread(bytes.data(), 1, most, f));
        const bool failed = std::ferror(f) != 0;
        std::fclose(f);
        if (failed) {
            message = std::string("read error: ") + std::strerror(errno);
            return SchematicLoad::Refused;
        }
    }
    const auto* head = reinterpret_cast<const uint8_t*>(bytes.data());
    if (bytes.size() < VectorRecordSize) {
        message = "not a schematic: no count record";
        return SchematicLoad::Refused;
    }
    if (!IsTelmoxSchematic(head, bytes.size())) {
        message = "not a Telmox schematic";
        return SchematicLoad::Refused;
    }
    ByteSource source = MemorySource(head, bytes.size());
    const SchematicRead read = ReadSchematic(source, DrawingCapacity());
    // A count beyond the capacity: whether the file really holds more
    // records than were read decides what the warning says.
    const bool more = bytes.size() == most;

    const bool took = ReplaceDrawing(read.records);
    const uint16_t loaded = UsedCount;
    if (loaded == read.count) return SchematicLoad::Whole;
    if (took && (read.status == DosReadPastEnd || !more))
        message = "ends after " + std::to_string(loaded) + " of its " + std::to_string(read.count) +
                  " records; those are drawn";
    else
        message = "holds " + std::to_string(read.count) + " records, more than the " +
                  std::to_string(VectorCapacity) + " a drawing takes; the first " + std::to_string(loaded) +
                  " are drawn";
    return SchematicLoad::Partial;
}
