// The test point book and the parts list of the current schematic: their
// record buffers, the state their commands share while the Special menu is
// open, and the commands themselves (create, add, view or search, with the
// form's edit mode). Both books follow one design: a form of labelled
// fields, one record entered or shown at a time, files of fixed-size
// records named after the schematic.
#pragma once

#include <cstdint>
#include <string>

#include "formats/record_format.h"

// One buffer per book for the whole run: after a view it holds the record
// shown, after an add the record entered (or the part typed before an Esc),
// after a print the last record printed.
extern TestPointRecord TestPointBuffer;
extern PartRecord PartBuffer;

// What the record commands share while the Special menu is open.
struct RecordDialogState {
    int16_t textColour = 0;      // typed and redrawn values
    int16_t backColour = 0;      // what the line editor erases with
    std::string input;           // last result of the line editor, up to 40 characters
    std::string enteredName;     // name typed at the file name prompt, or EscapeMarker
    bool proceed = false;        // answer to "File EXISTS! Continue [Y/N]?"
    int32_t recordIndex = -1;    // record shown by the last view or search; target of its edits
};
extern RecordDialogState RecordDialog;

// SchematicDirectory + CurrentSchematicName + the book's extension, as
// ResolveRecordFile last built it.
extern std::string RecordFilePath;

// The current dialog text and fill colours: the closing questions, the print
// prompt and the edit marker column set them just before opening.
extern int16_t DialogTextColour;
extern int16_t DialogFillColour;

// Shown on the form in place of the values when a view or search finds the
// book empty; edit mode is then refused.
constexpr const char* EmptyBookText = "Not found: file empty";

// The first steps of every record command: asks for a schematic name when
// there is none (the name entered becomes the current one) and builds
// RecordFilePath. False when the user gave no name (Esc or an empty entry):
// the command then ends.
bool ResolveRecordFile(const char* extension);

// The Special menu's commands on the test point book.
void NewTestPointFile();    // "Create testpoint data"
void AddTestPoints();       // "Add testpoint data"
void ViewTestPoints();      // "View testpoint data"
// ... and on the parts list.
void NewPartsFile();        // "cReate parts list"
void AddParts();            // "aDd to parts list"
void SearchParts();         // "Search for part"

// The single steps the commands repeat.
void AddOneTestPoint();
void ViewOneTestPoint();
void AddOnePart();
void SearchOnePart();

// The empty forms, title and labels (the popup stays open).
void ShowTestPointForm();
void ShowPartForm();

// Part of the editor reset: the test point buffer's texts emptied and its
// reserved word 0.
void ResetTestPointBuffer();
