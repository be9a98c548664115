// The program's answers to the host's close and end (see host_close.h).
#include "shell/host_close.h"

#include <string>
#include <string_view>
#include <vector>

#include "formats/host_text.h"
#include "formats/schematic_format.h"
#include "platform/document_status.h"
#include "platform/dosfile.h"
#include "platform/graphics.h"
#include "platform/host_read.h"
#include "platform/host_requests.h"
#include "platform/machine.h"
#include "platform/process.h"
#include "platform/recovery_file.h"
#include "shell/startup.h"
#include "state/editor_state.h"
#include "store/history.h"
#include "store/recovery.h"
#include "store/schematic_file.h"
#include "store/vector_store.h"
#include "toolkit/alarm_beep.h"
#include "toolkit/file_prompt.h"
#include "toolkit/line_input.h"
#include "toolkit/mouse.h"
#include "toolkit/popup.h"
#include "toolkit/yes_no.h"

namespace {

bool ending = false;

// The popups the save prompt opens over whatever is open: the name prompt,
// then the overwrite question or the I/O error dialog.
constexpr int SavePromptPopups = 2;

[[noreturn]] void EndCleanly() {
    DiscardRecovery();
    ShutDownEditor();
    Halt(0);
}

// The program's file name prompt, as Alt-S shows it, over whatever the
// program shows now, and the save to the name given (asking before it
// replaces a file); the kernel's settings, the cursor and a pending file
// status come back as they were. True when the drawing was saved. Where
// the popups are too deep for the prompt (a dialog over a menu over a
// menu), the alarm beep says the close was not taken.
bool SaveWithPrompt() {
    if (PopupDepth > MaxPopupDepth - SavePromptPopups) {
        AlarmBeep();
        return false;
    }
    const int pending = IoResult();
    const bool cursor = CursorShown;
    SaveGraphicsKernel();
    std::string name;
    AskFileName(name, FileKindSchematic);
    if (!name.empty() && name != EscapeMarker && MayReplaceFile(SchematicPath(name), VectorRecordSize))
        SaveSchematicAs(name);
    RestoreGraphicsKernel();
    if (cursor && !CursorShown) ShowCursor();
    if (!cursor && CursorShown) HideCursor();
    if (pending != 0) SetIoStatus(pending);
    return !Document.changed;
}

// A drawing with a name is saved to its file (the one the title shows);
// without one it gets the prompt.
bool SaveAtClose() {
    const std::string file = RecoveryDrawingFile();
    if (file.empty()) return SaveWithPrompt();
    const int pending = IoResult();
    const bool saved = SaveSchematicAs(file.substr(0, file.size() - 4));
    if (pending != 0) SetIoStatus(pending);
    return saved;
}

// The drawing the close and the recovery ask about, by the name the title
// gives it (a long host name, not the alias drive C: shows it under); empty
// fileName: the drawing has no name.
DocumentName AskedDrawing() {
    const std::string file = RecoveryDrawingFile();
    return file == Document.fileName ? DocumentNameNow() : DocumentName{file, ""};
}

void AnswerClose() {
    if (ending) Halt(Process.exitCode);
    if (!Document.changed) EndCleanly();
    KeepRecoveryNow();
    const Frontend& fe = CurrentFrontend();
    const DocumentName asked = AskedDrawing();
    const CloseAnswer answer =
        fe.askToClose != nullptr ? fe.askToClose(DrawingNameAsUtf8(asked.fileName, asked.hostName)) : CloseGoOn;
    if (answer == CloseDiscard || (answer == CloseSave && SaveAtClose())) EndCleanly();
}

void AnswerEnd(int) {
    KeepRecoveryNow();
    AbortMachine(128 + HostEndSignal());
}

// The name is cut short in the middle where the whole of it would not leave
// the question one line of the screen.
bool AskRecover() {
    const DocumentName asked = AskedDrawing();
    if (asked.fileName.empty()) return AskCentredQuestion("The unnamed drawing has a recovery copy. Recover it?");
    constexpr std::string_view Asked = " has a newer recovery copy. Recover it?";
    constexpr size_t Room = CentredQuestionMost - Asked.size();
    constexpr size_t Tail = 8;   // the name's end, its extension with it
    std::string name = DrawingNameAsCp437(asked.fileName, asked.hostName);
    if (name.size() > Room) name = name.substr(0, Room - 3 - Tail) + "..." + name.substr(name.size() - Tail);
    return AskCentredQuestion(name + std::string(Asked));
}

}  // namespace

void InstallHostAnswers() {
    ending = false;
    SetHostRequestHandlers({AnswerClose, AnswerEnd});
}

void NoteProgramEnding() { ending = true; }

void OfferRecovery() {
    std::string path;
    const std::string name = CurrentSchematicName;
    const std::string file = RecoveryDrawingFile();
    if (!RecoveryKept() || !FindNewerRecovery(file, path)) return;
    if (!AskRecover()) {
        AdoptRecoveryFile(path);
        return;
    }
    std::vector<uint8_t> bytes;
    const size_t most = (size_t{DrawingTableSize} + 1) * VectorRecordSize;
    if (ReadHostFileStart(path, most, bytes) != HostRead::Read) {
        ReportIoStatus(DosAccessDenied, path);
        return;
    }
    AdoptRecoveryFile(path);
    LoadRecoveredDrawing(name, bytes, path);
    // The recovered drawing is where the history starts.
    ForgetHistory();
}
