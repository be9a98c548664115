// The host's view of the drawing held (see document_status.h).
#include "platform/document_status.h"

#include "platform/dosfile.h"

// Holds one shared record of the drawing's names and flags, with a version that counts up when
// they alter. Setters given the state already held leave the version alone, but a reset, load or
// save counts each time.
DocumentStatus Document{};

void ResetDocumentStatus() {
    // The version goes on counting, so a front-end sees the reset too.
    Document = DocumentStatus{"", "", false, false, Document.version + 1};
}

void MarkDrawingChanged() {
    if (Document.changed) return;
    Document.changed = true;
    ++Document.version;
}

void DrawingLoadedOrSaved(const std::string& name) {
    std::string file;
    for (char c : name) file += DosUpper(c);
    // "amp" becomes "AMP.SCH"; an empty name stays empty and skips the host lookup.
    if (!file.empty()) file += ".SCH";
    Document.fileName = file;
    Document.hostName.clear();
    std::string host;
    if (!file.empty() && ResolveDosPath(file, host, false)) {
        // With no slash, npos + 1 wraps to 0 and the whole path is kept.
        const std::string last = host.substr(host.find_last_of('/') + 1);
        if (!IsDosFileName(last)) Document.hostName = last;
    }
    Document.changed = false;
    ++Document.version;
}

DocumentName DocumentNameNow() { return {Document.fileName, Document.hostName}; }

// Leaves the changed flag as it was, unlike DrawingLoadedOrSaved.
void PutDocumentName(const DocumentName& name) {
    if (DocumentNameNow() == name) return;
    Document.fileName = name.fileName;
    Document.hostName = name.hostName;
    ++Document.version;
}

void MarkDrawingUnchanged() {
    if (!Document.changed) return;
    Document.changed = false;
    ++Document.version;
}

void SetSnapGridStatus(bool on) {
    if (Document.snapGrid == on) return;
    Document.snapGrid = on;
    ++Document.version;
}
