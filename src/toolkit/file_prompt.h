// The file name prompt, the overwrite question, I/O status messages and the
// I/O error dialog.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/dosfile.h"

// The status of the last file operation a command took: its DOS status code
// (IoOk when it went well), which commands test, and the text the I/O error
// dialog shows for it ("none" for IoOk).
extern int LastIoStatus;
extern std::string LastIoError;
constexpr int IoOk = 0;
extern std::string CurrentSchematicName;   // up to 79 characters
extern std::string CurrentLibraryName;

// What the prompt asks for: the name it offers and the extension it adds.
enum FileKind {
    FileKindSchematic = 1,   // NAME.SCH, offering CurrentSchematicName
    FileKindLibrary = 2,     // NAME.LIB, offering CurrentLibraryName
};

void AskFileName(std::string& name, FileKind kind);
bool ConfirmOverwrite();
// Takes the status the last file operation left (IoResult) into LastIoStatus
// and LastIoError.
void CheckIoStatus();
// Sets both to a status of the command's own finding (a short read or write).
void SetLastIoStatus(int code);
// The message for a status code.
std::string IoStatusText(int code);
void ShowIoError(const std::string& path);
// The same dialog with an error text of the caller's own (the printer's
// word on a job its print command did not take).
void ShowIoErrorText(const std::string& error, const std::string& path);
// Shows the I/O error dialog for a status code.
void ReportIoStatus(int code, const std::string& path);

// The first step of a load command: opens path for reading in records of
// recordSize; a failure is shown in the I/O error dialog and gives false.
bool OpenToRead(DosFile& f, const std::string& path, uint16_t recordSize);

// The two halves of a save command. MayReplaceFile: true when the file may
// be written, because it does not exist on drive C: (a copy in the data
// folder is never replaced, so it does not count) or because the user
// answered yes to "File EXISTS, copy over it?". SaveWholeFile: writes the
// bytes as the whole file through a temporary file that takes the old one's
// place only when every byte is on the disk; any failure (a read-only file,
// a full disk) is shown with the path and leaves the old file as it was.
bool MayReplaceFile(const std::string& path, uint16_t recordSize);
bool SaveWholeFile(const std::string& path, const uint8_t* bytes, size_t size, uint16_t recordSize);
