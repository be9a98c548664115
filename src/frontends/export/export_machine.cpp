// The export tool's machine and its schematic reader (see export_machine.h).
#include "frontends/export/export_machine.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "frontends/headless/input_feed.h"
#include "platform/graphics.h"
#include "shell/startup.h"
#include "state/editor_state.h"
#include "store/pages.h"
#include "store/schematic_file.h"
#include "store/vector_store.h"
#include "toolkit/mouse.h"
#include "toolkit/popup.h"

namespace {

// The most conventional memory a PC has free: room for every record.
constexpr uint32_t FullMemory = 655360;

}  // namespace

bool StartExportMachine(int adapter) {
    const VideoChoice* choice = FindVideoChoice(adapter);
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
    VectorCapacity = DrawingTableSize;
    SelectDrawingArea();
    ApplyDrawingAttributes();
    return true;
}

SchematicRead LoadHostSchematic(const std::string& hostPath, std::string& message) {
    std::ifstream in(hostPath, std::ios::binary);
    if (!in) {
        message = std::strerror(errno);
        return SchematicRead::Refused;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        message = "read error";
        return SchematicRead::Refused;
    }
    if (bytes.size() < VectorRecordSize) {
        message = "not a schematic: no count record";
        return SchematicRead::Refused;
    }
    const uint16_t count = SchematicRecordCount(bytes.data());
    const size_t held = bytes.size() / VectorRecordSize - 1;

    ReleaseAll();
    ResetEditor();
    uint16_t loaded = 0;
    for (size_t i = 0; i < count && i < held; ++i) {
        if (!InsertRecord()) break;
        DecodeVectorRecord(bytes.data() + (i + 1) * VectorRecordSize, *Drawing[UsedCount]);
        ++loaded;
    }
    if (loaded == count) return SchematicRead::Whole;
    if (loaded == held)
        message = "ends after " + std::to_string(loaded) + " of its " + std::to_string(count) +
                  " records; those are drawn";
    else
        message = "holds " + std::to_string(count) + " records, more than the " + std::to_string(VectorCapacity) +
                  " a drawing takes; the first " + std::to_string(loaded) + " are drawn";
    return SchematicRead::Partial;
}
