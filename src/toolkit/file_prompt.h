// The file name prompt, the overwrite question, I/O status messages and the
// I/O error dialog.
#pragma once

#include <string>

extern std::string LastIoError;            // "none" after a clean operation
extern std::string CurrentSchematicName;   // up to 79 characters
extern std::string CurrentLibraryName;

constexpr int FileKindSchematic = 1;
constexpr int FileKindLibrary = 2;

void AskFileName(std::string& name, int kind);
bool ConfirmOverwrite();
void CheckIoStatus();
// The message for a status code.
std::string IoStatusText(int code);
void ShowIoError(const std::string& path);
