// The drawing's recovery file (see recovery.h).
#include "store/recovery.h"

#include <set>
#include <vector>

#include "formats/schematic_format.h"
#include "platform/document_status.h"
#include "platform/dosfile.h"
#include "platform/machine.h"
#include "platform/recovery_file.h"
#include "state/configuration.h"
#include "state/editor_state.h"
#include "store/schematic_file.h"
#include "store/vector_store.h"
#include "toolkit/file_prompt.h"

namespace {

// What the drawing was when it was last written: the store's revision and
// counts and the name, so any change is seen.
struct DrawingKey {
    uint32_t revision = 0;
    uint16_t used = 0;
    uint16_t allocated = 0;
    std::string name;
    bool operator==(const DrawingKey&) const = default;
};

struct RecoveryState {
    bool kept = false;
    bool written = false;          // key holds what the last write took
    DrawingKey key;
    uint64_t lastWriteMs = 0;      // the machine's clock at the last write
    uint32_t seenSerial = 0;       // the writer's last finished write seen
    uint64_t lastWriteUs = 0;      // how long it took
    std::set<std::string> files;   // recovery files of this session
};
RecoveryState R;

DrawingKey KeyNow() { return {StoreRevision, UsedCount, AllocatedCount, RecoveryDrawingFile()}; }

uint64_t NowMs() {
    const Frontend& fe = CurrentFrontend();
    return fe.nowMs != nullptr ? fe.nowMs() : 0;
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// The places of the recovery file of the drawing of that file name, beside
// its host file in the schematic directory.
RecoveryPlaces PlacesOf(const std::string& file) {
    std::string host;
    if (!file.empty() && ResolveDosPath(SchematicDirectory + file, host, true)) {
        const size_t slash = host.rfind('/');
        return RecoveryPlacesOf(FolderOf(host), host.substr(slash + 1));
    }
    // Without a name (or with one the drive cannot resolve) it lies in the
    // schematic directory's folder, else at the drive's root.
    std::string folder = DriveRoot();
    if (ResolveDosPath(SchematicPath("X"), host, true)) folder = FolderOf(host);
    return RecoveryPlacesOf(folder, file);
}

std::vector<uint8_t> DrawingBytes() {
    return EncodeSchematic(Drawing + 1, UsedCount, static_cast<uint16_t>(PageRow));
}

bool ChangeUnwritten() { return Document.changed && !(R.written && R.key == KeyNow()); }

// Takes in what the writer finished since the last look.
void NoteFinishedWrite() {
    const RecoveryWriteResult last = LastRecoveryWrite();
    if (last.serial == R.seenSerial) return;
    R.seenSerial = last.serial;
    R.lastWriteUs = last.microseconds;
    if (!last.written.empty()) R.files.insert(last.written);
}

void Written() {
    R.written = true;
    R.key = KeyNow();
    R.lastWriteMs = NowMs();
}

void RemoveAll() {
    NoteFinishedWrite();
    for (const std::string& f : R.files) RemoveRecoveryFile(f);
    R.files.clear();
    R.written = false;
}

}  // namespace

std::string RecoveryDrawingFile() {
    if (!Document.fileName.empty()) return Document.fileName;
    std::string file;
    for (char c : CurrentSchematicName) file += DosUpper(c);
    return file.empty() ? file : file + ".SCH";
}

void SetRecoveryKept(bool on) { R.kept = on; }

bool RecoveryKept() { return R.kept; }

void KeepRecovery() {
    if (!R.kept) return;
    NoteFinishedWrite();
    if (!ChangeUnwritten() || RecoveryWriteBusy()) return;
    const uint64_t spacing = RecoverySpacing * R.lastWriteUs / 1000;
    const uint64_t wait = spacing > RecoveryDelayMs ? spacing : RecoveryDelayMs;
    if (R.written && NowMs() - R.lastWriteMs < wait) return;
    QueueRecoveryWrite(PlacesOf(RecoveryDrawingFile()), DrawingBytes());
    Written();
}

void KeepRecoveryNow() {
    FinishRecoveryWrites();
    if (!R.kept || !ChangeUnwritten()) return;
    const std::string path = WriteRecoveryNow(PlacesOf(RecoveryDrawingFile()), DrawingBytes());
    NoteFinishedWrite();
    if (!path.empty()) R.files.insert(path);
    Written();
}

void RecoveryDrawingSaved() { RemoveAll(); }

void DiscardRecovery() { RemoveAll(); }

bool FindNewerRecovery(const std::string& file, std::string& hostPath) {
    int64_t recovered = 0;
    if (!FindRecoveryFile(PlacesOf(file), hostPath, recovered)) return false;
    if (file.empty()) return true;
    std::string host;
    int64_t drawing = 0;
    if (!ResolveDosPath(SchematicDirectory + file, host, false) || !HostFileTime(host, drawing)) return true;
    return recovered > drawing;
}

void AdoptRecoveryFile(const std::string& hostPath) {
    if (HoldRecoveryFile(hostPath)) R.files.insert(hostPath);
}

void ResetRecovery() {
    // Whatever an earlier session held is left as an editor that ended
    // leaves it.
    LetGoOfRecoveryFiles();
    const bool kept = R.kept;
    R = RecoveryState{};
    R.kept = kept;
    R.seenSerial = LastRecoveryWrite().serial;
}
