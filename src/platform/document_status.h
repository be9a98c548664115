// What the program tells a front-end about the drawing it holds, for a
// window's title: the schematic's file name, whether the drawing changed
// since it was loaded or saved, and whether the snap grid is on. The program
// sets it; a front-end reads it and shows it as it likes (version tells it
// when to look again). No PC had this: it is the host's view of the session.
#pragma once

#include <cstdint>
#include <string>

struct DocumentStatus {
    std::string fileName;   // "AMP.SCH"; empty before anything was loaded or saved
    // The file's own name on the host when drive C: shows it under an alias
    // ("my amplifier.sch" for MY62CF~1.SCH); empty when the DOS name is it.
    std::string hostName;
    bool changed;           // the drawing changed since it was loaded or saved
    bool snapGrid;          // the snap grid is on
    uint32_t version;       // bumped on every change of the above
};

extern DocumentStatus Document;

// Called by the platform's reset: no name, unchanged, no grid.
void ResetDocumentStatus();

// Called by the store on every change to the drawing.
void MarkDrawingChanged();
// Called once the drawing was loaded from or saved as NAME (without ".SCH";
// the file name is shown in capitals); an empty name after Clear memory.
void DrawingLoadedOrSaved(const std::string& name);
// The drawing's name as the status shows it, which the undo history keeps
// with each drawing it can bring back.
struct DocumentName {
    std::string fileName, hostName;
    bool operator==(const DocumentName&) const = default;
};
DocumentName DocumentNameNow();
// Called by undo and redo: the drawing they bring back goes by this name.
void PutDocumentName(const DocumentName& name);
// Called by undo and redo when they come back to the drawing as it was
// loaded or saved.
void MarkDrawingUnchanged();
// Called by the snap grid's switch.
void SetSnapGridStatus(bool on);
