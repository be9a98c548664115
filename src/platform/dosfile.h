// DOS files on drive C:, which is the host directory the machine was started
// in. Files are opened with a record size and read and written in whole
// records, as the program's record files are. No operation raises an error:
// each leaves a status (0 success, 2 file not found, 3 path not found, 4 too
// many open files, 5 access denied, 6 invalid handle, 100 read past end,
// 101 write failed, 102 not assigned, 103 not open, 104 not open for input,
// 105 not open for output) that the caller takes with IoResult. While a
// status is pending, further file operations do nothing.
//
// Paths use "\" and may start with "C:"; each component is looked up without
// regard to case in the host directory, a new file gets an upper-case name,
// and ".." at the root stays at the root, so no path leaves drive C:. Host
// links on the drive are followed for reading; nothing is created, written,
// erased or renamed through a link that leads off the drive as the host
// resolves it (status 5), while links within the drive work as their files.
//
// Like DOS's APPEND command, the machine may have a data folder: a host
// folder searched after drive C: for a file opened with Reset that C: does
// not hold (by the path's last component, wherever the path points) and for
// directory searches. It is read only: a file found there opens for reading
// alone, and nothing is ever created, written, erased or renamed in it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

struct DosFile {
    std::string name;        // the DOS path as assigned
    std::FILE* host = nullptr;
    uint16_t recordSize = 128;
    bool assigned = false;
    bool readable = false;
    bool writable = false;
    bool fromDataFolder = false;   // Reset found it in the data folder, not on C:
    // A file made by RewriteTemporary: its host path (empty while it has no
    // name), the real host path of the file it is to replace, and a second
    // descriptor of it that keeps its lock until it is in place.
    bool temporary = false;
    std::string temporaryHost;
    std::string targetHost;
    int holdFd = -1;
    // The host path opened, and whether anything was written to it since
    // (for the drive's keeper, see SetDriveKeeper).
    std::string openedHost;
    bool wrote = false;
};

void Assign(DosFile& f, const std::string& dosPath);
// Opens an existing file for reading and writing (read only when the host
// refuses writing). Only regular files open: a FIFO, socket or device is
// refused at once with status 5, never waited on.
void Reset(DosFile& f, uint16_t recordSize);
// Creates the file anew, truncating an existing one.
void Rewrite(DosFile& f, uint16_t recordSize);
// Saving a file whole: opens a new, empty file that CommitFile later puts in
// the place of f's assigned path. Where the host has them it is an unnamed
// file in the target's folder, which a crash leaves nowhere; otherwise, and
// for the moment of the rename, it has a hidden host name (".telmox-", the
// process number, "-" and six letters) that no DOS path can name and no
// directory search lists, made exclusively and locked while it is written.
// Such temporaries left by a program that was killed are removed by the next
// save into their folder. Refused like Rewrite where the target could not be
// created anew (read-only, a folder or device, a missing path, a link that
// leads off drive C:).
void RewriteTemporary(DosFile& f, uint16_t recordSize);
// Puts a file made by RewriteTemporary in place: its records are flushed to
// the disk, it is closed and renamed over the target (which keeps its
// rights), and the folder is flushed too, so at any moment the target is
// either the old file or the new one whole. On any failure the temporary
// file is removed and the target stays as it was. Closing such a file
// without committing it removes it.
void CommitFile(DosFile& f);
// Reads up to count records; *done (when given) gets how many were read whole.
// Without done, reading fewer than count records is status 100.
void BlockRead(DosFile& f, void* buffer, uint16_t count, uint16_t* done = nullptr);
// Writes count records; status 101 when the disk is full.
void BlockWrite(DosFile& f, const void* buffer, uint16_t count, uint16_t* done = nullptr);
void Seek(DosFile& f, uint32_t record);
// Locks the open file against the other programs that lock it (DOS's file
// sharing lock), until it is closed: a program that reads the file's size
// and writes at its end under the lock never writes over another's record.
// Waits a few seconds for another program's lock, then gives status 5.
void LockFile(DosFile& f);
// Cuts the file off at the current position (a failed append is taken back with it).
void Truncate(DosFile& f);
uint32_t FileSize(DosFile& f);            // whole records
uint32_t FilePos(DosFile& f);             // in records
bool Eof(DosFile& f);
void Close(DosFile& f);
void EraseFile(DosFile& f);               // the file must be closed
void RenameFile(DosFile& f, const std::string& newDosPath);  // closed; replaces an existing target

// Where drive C:'s folder is not itself lasting (the page holds it in
// memory and keeps each file in the browser's storage), the front-end's
// keeper makes every change lasting before the operation that made it
// succeeds. It is called with the host path of a file that a Close after
// writing or a CommitFile put in place, that EraseFile removed, and with both
// paths of a RenameFile (the new one first, so a failure in between leaves a
// copy rather than none). It answers 0, or the status the operation ends
// with: 101 when the store refused the write (the file stays on the drive as
// written, but is not kept), 5 when the user declined to overwrite a copy
// another program changed. Null, the default: the host's disk is lasting.
// ResetDosFiles keeps it.
using DriveKeeper = int (*)(const std::string& hostPath);
void SetDriveKeeper(DriveKeeper keeper);

// The status codes that the program itself tests or sets.
constexpr int DosAccessDenied = 5;
constexpr int DosReadPastEnd = 100;
constexpr int DosWriteFailed = 101;

// Takes the status of the last file operation and clears it.
int IoResult();
// Sets the pending status (the platform's own layers use it).
void SetIoStatus(int code);

// Turns a DOS path into the host path under drive C:. forCreate: the last
// component may be missing (it is then made upper case). False when a
// directory on the way does not exist (status 3) or the name is not a DOS name.
bool ResolveDosPath(const std::string& dosPath, std::string& hostPath, bool forCreate);

// True for a DOS file name: 1 to 8 characters, optionally a full stop and 1
// to 3 more, plain ASCII, none of them a character DOS refuses. Directory search uses it
// to pass over host names that have no DOS form.
bool IsDosFileName(const std::string& name);

// True for a name DOS keeps for a device (CON, PRN, AUX, NUL, COM1..COM9,
// LPT1..LPT9), in any case and with or without an extension: DOS opens the
// device for such a name wherever it stands, so it never names a file. A
// new file of such a name is refused with status 5 (Rewrite, RewriteTemporary,
// the target of RenameFile); an existing host file of that name stays
// readable and writable, so nothing a folder already holds is stranded.
bool IsDosDeviceName(const std::string& name);

// Long host names on drive C: (short_names.cpp): a host entry whose name is
// not a DOS name, or differs only in case from one that is, is shown under
// an alias made from its own name ("my amplifier.sch" is MY62CF~1.SCH), the
// same in every run whatever else the folder holds; all files of one long
// name share the alias's base. Nothing is renamed.
//
// The alias a host name gets beside the DOS names already taken (any case):
// upper case, the first two usable characters of the name, four hexadecimal
// digits of a hash of its part before the extension, "~" and the lowest
// number whose base no taken name has, then the first three usable
// characters of the extension. A pure function, for whoever puts long-named
// files onto the drive.
std::string ShortAlias(const std::string& hostName, const std::vector<std::string>& taken);
// The host entry of a host folder that a DOS name (a plain one in any case,
// or an alias) stands for; false when none.
bool FindDosName(const std::string& hostFolder, const std::string& dosName, std::string& hostEntry);
// The host name a new file of that DOS name gets in the folder: its name in
// upper case, or, for a name with an alias's base (MY62CF~1.TPD), the long
// name with that extension ("my amplifier.tpd"), so a schematic's record
// books follow it.
std::string NewHostName(const std::string& hostFolder, const std::string& dosName);
// Every entry of a host folder (files and folders, hidden ones left out) as
// its DOS name and host name, in DOS name order.
std::vector<std::pair<std::string, std::string>> DosNamesOf(const std::string& hostFolder);
// The aliases are made anew (ResetDosFiles does it).
void ForgetDosNames();
// The drive made, removed or renamed an entry of the host folder: it is
// read again at the next look, whatever its time says.
void DosFolderChanged(const std::string& hostFolder);

// DOS upper case: only a..z change.
char DosUpper(char c);
// True when a host file carries DOS's read-only attribute: nobody may write
// it (which holds for every program, root included), or this process may not.
bool IsReadOnlyHostFile(const std::string& hostPath);

// Test hook standing in for a full disk: at most this many more bytes can be
// written on drive C: (-1 for no limit). Writes past it fail with status 101.
void SetDiskSpaceLimit(int64_t bytes);

// The current directory, drive-qualified and ending in "\": "C:\", since the
// program never changes it.
std::string CurrentDirectory();

// Host side, for the print file: opens hostPath for appending the way the
// drive's files are opened: never blocking (a FIFO would hold the program),
// only a regular file, made when missing (created says so), and, with
// onDrive, never through a link that leads off drive C:. Returns the
// descriptor, or -1 with the DOS status in status. real gets the path opened.
int OpenHostForAppend(const std::string& hostPath, bool onDrive, bool& created, std::string& real, int& status);

// Test hook: false makes saves use named temporaries even where the host
// offers unnamed ones (on by default).
void SetUnnamedTemporaries(bool on);

// Test hook: false leaves out the flushes to the disk that let a committed
// file outlast a crash of the machine (on by default). The fuzz targets
// write thousands of files a second and need no such lasting.
void SetFlushToDisk(bool on);

// Test hook standing in for a failing disk: the nth file operation from now
// (1 the next one) fails with status and does nothing else. Opening,
// creating, reading, writing, positioning, closing, erasing and renaming
// count one each; CommitFile counts three (flushing, closing, renaming). A
// failed close still lets go of the host file. 0 switches the hook off.
void FailFileOperation(uint32_t nth, int status);
// The file operations counted since the last FailFileOperation or ResetDosFiles.
uint32_t FileOperationCount();

// dataFolder: the host folder searched after drive C:, empty for none;
// ownFiles: the program's own files, read by their names after it.
void ResetDosFiles(const std::string& driveRoot, const std::string& dataFolder = std::string(),
                   const std::vector<std::string>& ownFiles = {});
const std::string& DriveRoot();
const std::string& DataFolder();
// The host path of the data folder's file named name (a DOS file name, found
// without regard to case), else of the program's own file of that name;
// false when neither has such an ordinary file.
bool FindDataFile(const std::string& name, std::string& hostPath);
