// Shared by the fuzz targets; see fuzz_machine.h.
#include "fuzz_machine.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "frontends/headless/input_feed.h"
#include "platform/dosfile.h"
#include "support/editor_machine.h"
#include "store/vector_store.h"
#include "toolkit/popup.h"

namespace {

// In memory where the host has such a folder: every input writes and
// removes files, and a busy disk would stall them past the time an input
// may take.
std::string MakeDrive() {
    std::string dir;
    for (const char* parent : {"/dev/shm", "/tmp"}) {
        std::string tmpl = std::string(parent) + "/telmox-fuzz-XXXXXX";
        if (mkdtemp(tmpl.data()) != nullptr) {
            dir = tmpl;
            break;
        }
    }
    if (dir.empty()) abort();
    static const std::string removeAtExit = dir;
    atexit([] { std::filesystem::remove_all(removeAtExit); });
    return dir;
}

}  // namespace

const std::string& FuzzDrive() {
    static const std::string dir = MakeDrive();
    return dir;
}

void StartFuzzMachine(bool twoColour) {
    for (const auto& e : std::filesystem::directory_iterator(FuzzDrive())) std::filesystem::remove_all(e.path());
    MachineSetup setup;
    setup.driveRoot = FuzzDrive();
    StartEditorMachine(twoColour, setup);
    SetFlushToDisk(false);
    // A few thousand empty polls end a run that waits for input nobody gives.
    SetFeedExhaustLimit(3000);
}

void PutFuzzFile(const std::string& name, const uint8_t* data, size_t size) {
    std::ofstream out(FuzzDrive() + "/" + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void RunFuzzed(const std::function<void()>& fn) {
    for (int i = 0; i < 4; ++i) FeedKey(27);
    RunFed(fn);
}

void FinishFuzzRun() {
    while (PopupDepth > 0) ClosePopup();
    ReleaseAll();
    ReleaseLibrary();
    LibraryCount = 0;
}
