// Stands in for the DOS file services on drive C:, which is a host directory.
// DOS paths ("C:\SCH\AMP1.SCH") are resolved component by component without
// regard to case, so files written by DOS in upper case and files a user put
// there in lower case are both found; new files get upper-case names. No path
// can leave the drive root. Every operation leaves a DOS status code that the
// program takes with IoResult; while one is pending the next operations are
// skipped, exactly as the run-time library did with I/O checking off.
// A file that drive C: does not hold may be found, read only, in the data
// folder, the machine's APPEND path.
#include "platform/dosfile.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "platform/host_temporary.h"

namespace {

struct DosFileState {
    std::string root = ".";
    std::string dataFolder;   // host folder searched after drive C:; empty for none
    std::vector<std::string> ownFiles;   // the program's own files, read after the data folder
    int status = 0;
    int64_t spaceLeft = -1;   // bytes that may still be written; -1 unlimited
    uint32_t operations = 0;  // counted for the failure hook
    uint32_t failAt = 0;      // the operation that fails; 0 none
    int failStatus = 0;
    bool flushToDisk = true;
    bool unnamedTemporaries = true;   // O_TMPFILE where the host has it
};
DosFileState dos;
// Set by the front-end before the machine is reset, and kept by the reset.
DriveKeeper keeper = nullptr;

std::string HostFolder(const std::string& hostPath) {
    const size_t slash = hostPath.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : hostPath.substr(0, slash);
}

// A change to the drive: its folder is read again at the next look, and
// the keeper has its word, whose failure is the status.
void KeepChange(const std::string& hostPath) {
    DosFolderChanged(HostFolder(hostPath));
    if (keeper == nullptr || dos.status != 0) return;
    const int status = keeper(hostPath);
    if (status != 0) dos.status = status;
}

// Characters DOS refuses in a file name. Bytes above 7Eh are refused too:
// on the host they are pieces of UTF-8 names, which have no DOS spelling.
// A blank ends a name for DOS, so a name typed with blanks in it (" AMP",
// "Y AMP") names no file rather than a host file no listing could show.
bool BadNameChar(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return u <= 0x20 || u >= 0x7F || std::strchr("\"*+,/:;<=>?[\\]|", c) != nullptr;
}

bool IsDir(const std::string& hostPath) {
    struct stat st{};
    return stat(hostPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Something there that is not a regular file: a folder, FIFO, socket or device.
bool IsOtherThanFile(const std::string& hostPath) {
    struct stat st{};
    return stat(hostPath.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

bool Exists(const std::string& hostPath) {
    struct stat st{};
    return stat(hostPath.c_str(), &st) == 0;
}

bool IsRegularFile(const std::string& hostPath) {
    struct stat st{};
    return stat(hostPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The last component of a DOS path ("C:\LIB\RES.LIB" gives "RES.LIB").
std::string LastComponent(const std::string& dosPath) {
    size_t sep = dosPath.find_last_of("\\/:");
    return sep == std::string::npos ? dosPath : dosPath.substr(sep + 1);
}

// The host entry of dir that a DOS name stands for: its file of that name in
// any case (the upper-case spelling, else the first in name order), or the
// long-named file of an alias.
bool FindEntry(const std::string& dir, const std::string& name, std::string& found) {
    return FindDosName(dir, name, found);
}

// Host error numbers as DOS status codes.
int OpenStatus(int err) {
    switch (err) {
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return 101;
    default: return 5;  // EACCES, EPERM, EISDIR, EROFS and the rest
    }
}

void SetStatus(int code) {
    if (dos.status == 0) dos.status = code;
}

// Counts one file operation; true (with the hook's status set) when it is
// the one the failure hook names.
bool InjectedFault() {
    ++dos.operations;
    if (dos.failAt == 0 || dos.operations != dos.failAt) return false;
    SetStatus(dos.failStatus);
    return true;
}

// The common gate of operations on an open file: nothing while a status is
// pending, 102 for a file never assigned, 103 for one not open.
bool OpenFileReady(DosFile& f) {
    if (dos.status != 0) return false;
    if (!f.assigned) {
        SetStatus(102);
        return false;
    }
    if (f.host == nullptr) {
        SetStatus(103);
        return false;
    }
    return true;
}

// Closes f's host file; a temporary file that was never put in place goes
// with it, so no failure leaves one behind.
void DropHost(DosFile& f) {
    if (f.host != nullptr) std::fclose(f.host);
    f.host = nullptr;
    f.readable = false;
    f.writable = false;
    f.fromDataFolder = false;
    if (!f.temporaryHost.empty()) unlink(f.temporaryHost.c_str());
    if (f.holdFd >= 0) close(f.holdFd);
    f.holdFd = -1;
    f.temporary = false;
    f.temporaryHost.clear();
    f.targetHost.clear();
    f.openedHost.clear();
    f.wrote = false;
}

// Rights for a new file: those of the file it replaces, or what creating a
// file would have given.
mode_t NewFileMode(const std::string& targetHost) {
    struct stat st{};
    if (stat(targetHost.c_str(), &st) == 0) return st.st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

int64_t HostSize(std::FILE* host) {
    struct stat st{};
    if (fstat(fileno(host), &st) != 0) return 0;
    return st.st_size;
}

// Writing stays on drive C: as the host resolves it. A link on the drive
// may lead anywhere, and a folder someone sent may carry links to the
// user's own files; reading through them is allowed, but nothing is
// created, written, erased or renamed where a link leads off the drive.
// Writes go to the real path, each folder on the way opened without
// following a link, so a link put in place after the check is refused
// rather than followed.

std::string LastHostComponent(const std::string& hostPath) {
    const size_t slash = hostPath.find_last_of('/');
    return slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
}

bool RealPath(const std::string& path, std::string& real) {
    char buffer[PATH_MAX];
    if (realpath(path.c_str(), buffer) == nullptr) return false;
    real = buffer;
    return true;
}

std::string JoinHost(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// The path hostPath names once every link is followed, also where the last
// component (or the end of a dangling link) does not exist yet; false when
// the links loop or a folder on the way is missing.
bool RealHostPath(const std::string& hostPath, std::string& real) {
    std::string path = hostPath;
    for (int hops = 0; hops < 40; ++hops) {
        if (RealPath(path, real)) return true;
        if (errno != ENOENT) return false;
        std::string folder;
        if (!RealPath(HostFolder(path), folder)) return false;
        const std::string name = LastHostComponent(path);
        if (name.empty() || name == "." || name == "..") return false;
        const std::string joined = JoinHost(folder, name);
        struct stat st{};
        if (lstat(joined.c_str(), &st) != 0) {
            real = joined;
            return errno == ENOENT;
        }
        if (!S_ISLNK(st.st_mode)) continue;   // made in the meantime: resolve again
        char target[PATH_MAX];
        const ssize_t n = readlink(joined.c_str(), target, sizeof target - 1);
        if (n <= 0) return false;
        target[n] = '\0';
        path = target[0] == '/' ? std::string(target) : JoinHost(folder, target);
    }
    return false;
}

std::string RealRoot() {
    std::string real;
    return RealPath(dos.root, real) ? real : dos.root;
}

// The part of a real path below the real drive root ("SUB/A.PRT"), "" for
// the root itself; false when the path is not on the drive.
bool PathBelowRoot(const std::string& real, std::string& relative) {
    const std::string root = RealRoot();
    if (real == root) {
        relative.clear();
        return true;
    }
    const std::string prefix = root == "/" ? root : root + "/";
    if (real.compare(0, prefix.size(), prefix) != 0) return false;
    relative = real.substr(prefix.size());
    return true;
}

// The folder of relative (below the drive root) opened component by
// component without following a link; -1 with errno set when one of them
// is a link, missing or not a folder.
int OpenFolderBelowRoot(const std::string& relativeFolder) {
    int dir = open(RealRoot().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    size_t start = 0;
    while (dir >= 0 && start < relativeFolder.size()) {
        size_t end = relativeFolder.find('/', start);
        if (end == std::string::npos) end = relativeFolder.size();
        const std::string part = relativeFolder.substr(start, end - start);
        const int next = openat(dir, part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const int err = errno;
        close(dir);
        errno = err;
        dir = next;
        start = end + 1;
    }
    return dir;
}

// A file on the drive to be written: its real folder, opened as above, and
// its name in it. False (errno EACCES) when hostPath leads off the drive.
struct DriveEntry {
    int folder = -1;
    std::string name;
    std::string real;   // the real host path of the entry
    ~DriveEntry() {
        if (folder >= 0) close(folder);
    }
};

bool OpenDriveEntry(const std::string& hostPath, DriveEntry& e) {
    std::string relative;
    if (!RealHostPath(hostPath, e.real) || !PathBelowRoot(e.real, relative) || relative.empty()) {
        errno = EACCES;
        return false;
    }
    const size_t slash = relative.find_last_of('/');
    e.name = slash == std::string::npos ? relative : relative.substr(slash + 1);
    e.folder = OpenFolderBelowRoot(slash == std::string::npos ? std::string() : relative.substr(0, slash));
    if (e.folder < 0) {
        errno = EACCES;
        return false;
    }
    return true;
}

// True when a write to hostPath stays on the drive.
bool WritableOnDrive(const std::string& hostPath) {
    DriveEntry e;
    return OpenDriveEntry(hostPath, e);
}

// Keeps a descriptor opened without blocking only when what it opened is a
// regular file, and lets later reads and writes block again. Returns the
// descriptor, or -1 (descriptor closed) with err set to EACCES.
int KeepRegular(int fd, int& err) {
    struct stat st{};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        err = EACCES;
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// Opens the regular file at hostPath for writing where it lies on the
// drive: never through a link off it, never blocking, only a regular file.
// Returns the descriptor, or -1 with err set (EACCES for a refusal).
int OpenOnDrive(const std::string& hostPath, int flags, int& err) {
    DriveEntry e;
    if (!OpenDriveEntry(hostPath, e)) {
        err = EACCES;
        return -1;
    }
    const int fd = openat(e.folder, e.name.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        err = errno == ELOOP ? EACCES : errno;
        return -1;
    }
    return KeepRegular(fd, err);
}

}  // namespace

char DosUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsReadOnlyHostFile(const std::string& hostPath) {
    struct stat st{};
    if (stat(hostPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || access(hostPath.c_str(), W_OK) != 0;
}

namespace {

constexpr const char* DeviceNames[] = {"CON", "PRN", "AUX", "NUL"};
constexpr const char* NumberedDevices[] = {"COM", "LPT"};

// The host path names a file not there yet whose name DOS keeps for a device.
bool NewDeviceFile(const std::string& hostPath) {
    return IsDosDeviceName(LastHostComponent(hostPath)) && !Exists(hostPath);
}

}  // namespace

bool IsDosDeviceName(const std::string& name) {
    std::string base = name.substr(0, name.find('.'));
    for (char& c : base) c = DosUpper(c);
    for (const char* device : DeviceNames)
        if (base == device) return true;
    for (const char* device : NumberedDevices)
        if (base.size() == 4 && base.compare(0, 3, device) == 0 && base[3] >= '1' && base[3] <= '9') return true;
    return false;
}

bool IsDosFileName(const std::string& name) {
    size_t dot = name.find('.');
    std::string base = name.substr(0, dot);
    std::string ext = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
    if (dot != std::string::npos && ext.empty()) return false;
    if (ext.find('.') != std::string::npos) return false;
    for (char c : name)
        if (c != '.' && BadNameChar(c)) return false;
    return true;
}

bool ResolveDosPath(const std::string& dosPath, std::string& hostPath, bool forCreate) {
    std::string path = dosPath;
    if (path.size() >= 2 && path[1] == ':') {
        if (DosUpper(path[0]) != 'C') return false;
        path.erase(0, 2);
    }
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t sep = path.find_first_of("\\/", start);
        std::string part = path.substr(start, sep == std::string::npos ? std::string::npos : sep - start);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            if (!IsDosFileName(part)) return false;
            parts.push_back(part);
        }
        if (sep == std::string::npos) break;
        start = sep + 1;
    }
    std::string host = dos.root;
    for (size_t i = 0; i < parts.size(); ++i) {
        bool last = i + 1 == parts.size();
        std::string entry;
        if (FindEntry(host, parts[i], entry)) {
            host += '/';
            host += entry;
            if (!last && !IsDir(host)) return false;
        } else if (last) {
            // A name that is not there yet: a new file is made in upper case
            // (or, of an alias's name, under the long name), and opening an
            // existing one fails later with "file not found".
            const std::string folder = host;
            host += '/';
            host += NewHostName(folder, parts[i]);
        } else {
            return false;
        }
    }
    hostPath = host;
    return true;
}

void Assign(DosFile& f, const std::string& dosPath) {
    DropHost(f);
    f.name = dosPath;
    f.assigned = true;
}

namespace {

// Opens a host file and keeps it only when it is a regular file. Only
// regular files are files on drive C:: a FIFO, a socket or a device node is
// refused with "access denied", as DOS refuses a device it may not open.
// The open never blocks (a FIFO with no other end would hold the program
// for good), and the check is made on what was opened, not on a name that
// may have changed in between. Returns the descriptor, or -1 with err set.
int OpenRegularHost(const std::string& host, int flags, int& err) {
    struct stat st{};
    if (stat(host.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        err = EACCES;
        return -1;
    }
    const int fd = open(host.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        err = errno;
        return -1;
    }
    return KeepRegular(fd, err);
}

// The host file of a descriptor as a stream; false (descriptor closed) when
// the stream cannot be made.
bool HostStream(DosFile& f, int fd, const char* mode, int& err) {
    f.host = fdopen(fd, mode);
    if (f.host == nullptr) {
        err = errno;
        close(fd);
        return false;
    }
    return true;
}

// Opens f's file in the host mode given; false (with the status set) when it
// cannot be opened.
bool OpenHost(DosFile& f, uint16_t recordSize, bool create) {
    if (dos.status != 0) return false;
    if (!f.assigned) {
        SetStatus(102);
        return false;
    }
    DropHost(f);
    f.recordSize = recordSize == 0 ? 1 : recordSize;
    std::string host;
    const bool onDrive = ResolveDosPath(f.name, host, create);
    // A file C: does not hold is looked for in the data folder, which only
    // ever gives it for reading.
    std::string data;
    if (!create && (!onDrive || !Exists(host)) && FindDataFile(LastComponent(f.name), data)) {
        f.host = std::fopen(data.c_str(), "rb");
        if (f.host != nullptr) {
            f.readable = true;
            f.fromDataFolder = true;
            return true;
        }
    }
    if (!onDrive) {
        SetStatus(3);
        return false;
    }
    if (InjectedFault()) return false;
    // A file reached through a link off the drive is read, never written.
    const bool readOnly = IsReadOnlyHostFile(host) || !WritableOnDrive(host);
    int err = 0;
    if (create) {
        if (readOnly || NewDeviceFile(host)) {
            SetStatus(5);
            return false;
        }
        // Truncated only once it is known to be a regular file.
        const int fd = OpenOnDrive(host, O_RDWR | O_CREAT, err);
        if (fd < 0 || ftruncate(fd, 0) != 0) {
            if (fd >= 0) {
                err = errno;
                close(fd);
            }
            SetStatus(OpenStatus(err));
            return false;
        }
        if (!HostStream(f, fd, "w+b", err)) {
            SetStatus(OpenStatus(err));
            return false;
        }
        f.readable = true;
        f.writable = true;
        f.openedHost = host;
        f.wrote = true;   // made or emptied
        return true;
    }
    int fd = readOnly ? -1 : OpenOnDrive(host, O_RDWR, err);
    if (readOnly) err = EACCES;
    if (fd >= 0) {
        if (!HostStream(f, fd, "r+b", err)) {
            SetStatus(OpenStatus(err));
            return false;
        }
        f.readable = true;
        f.writable = true;
        f.openedHost = host;
        return true;
    }
    if (err == EACCES || err == EPERM || err == EROFS) {
        fd = OpenRegularHost(host, O_RDONLY, err);
        if (fd >= 0 && HostStream(f, fd, "rb", err)) {
            f.readable = true;
            return true;
        }
    }
    SetStatus(OpenStatus(err));
    return false;
}

}  // namespace

void Reset(DosFile& f, uint16_t recordSize) { OpenHost(f, recordSize, false); }

void Rewrite(DosFile& f, uint16_t recordSize) { OpenHost(f, recordSize, true); }

void RewriteTemporary(DosFile& f, uint16_t recordSize) {
    if (dos.status != 0) return;
    if (!f.assigned) {
        SetStatus(102);
        return;
    }
    DropHost(f);
    f.recordSize = recordSize == 0 ? 1 : recordSize;
    std::string target;
    if (!ResolveDosPath(f.name, target, true)) {
        SetStatus(3);
        return;
    }
    DriveEntry e;
    if (IsOtherThanFile(target) || IsReadOnlyHostFile(target) || NewDeviceFile(target) || !OpenDriveEntry(target, e)) {
        SetStatus(5);
        return;
    }
    if (InjectedFault()) return;
    RemoveStaleTemporaries(e.folder);
    const mode_t mode = NewFileMode(e.real);
    int fd = -1;
    if (dos.unnamedTemporaries) fd = openat(e.folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
    std::string name;
    if (fd < 0) fd = CreateHostTemporary(e.folder, name);
    else flock(fd, LOCK_EX);
    if (fd < 0) {
        SetStatus(OpenStatus(errno));
        return;
    }
    fchmod(fd, mode);
    f.temporary = true;
    if (!name.empty()) f.temporaryHost = JoinHost(HostFolder(e.real), name);
    f.targetHost = e.real;
    f.holdFd = dup(fd);
    int err = 0;
    if (f.holdFd < 0 || !HostStream(f, fd, "w+b", err)) {
        if (f.holdFd < 0) {
            err = errno;
            close(fd);
        }
        DropHost(f);
        SetStatus(OpenStatus(err));
        return;
    }
    f.readable = true;
    f.writable = true;
}

void CommitFile(DosFile& f) {
    if (!OpenFileReady(f)) {
        DropHost(f);
        return;
    }
    if (!f.temporary) {
        Close(f);
        return;
    }
    // On the disk before it takes the old file's name: a crash must not find
    // the name on a file whose blocks were never written.
    bool written = !InjectedFault() && std::fflush(f.host) == 0 && (!dos.flushToDisk || fsync(fileno(f.host)) == 0);
    written = std::fclose(f.host) == 0 && !InjectedFault() && written;
    f.host = nullptr;
    if (!written) {
        DropHost(f);
        SetStatus(101);
        return;
    }
    if (InjectedFault()) {
        DropHost(f);
        return;
    }
    DriveEntry e;
    std::string name = LastHostComponent(f.temporaryHost);
    bool placed = OpenDriveEntry(f.targetHost, e);
    // An unnamed file gets its hidden name only now, for the rename.
    if (placed && f.temporaryHost.empty()) {
        placed = LinkHostTemporary(f.holdFd, e.folder, name);
        if (placed) f.temporaryHost = JoinHost(HostFolder(e.real), name);
    }
    if (!placed || renameat(e.folder, name.c_str(), e.folder, e.name.c_str()) != 0) {
        const int err = errno;
        DropHost(f);
        SetStatus(OpenStatus(err));
        return;
    }
    f.temporaryHost.clear();
    DropHost(f);
    // The rename itself is made lasting by flushing the folder that holds it.
    const int dirFd = dos.flushToDisk ? openat(e.folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    if (dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
    KeepChange(e.real);
}

void BlockRead(DosFile& f, void* buffer, uint16_t count, uint16_t* done) {
    if (done != nullptr) *done = 0;
    if (!OpenFileReady(f)) return;
    if (!f.readable) {
        SetStatus(104);
        return;
    }
    if (InjectedFault()) return;
    size_t want = static_cast<size_t>(count) * f.recordSize;
    size_t got = want == 0 ? 0 : std::fread(buffer, 1, want, f.host);
    if (std::ferror(f.host)) {
        std::clearerr(f.host);
        SetStatus(100);
        return;
    }
    std::clearerr(f.host);  // end of file is no error; later writes may extend the file
    uint16_t whole = static_cast<uint16_t>(got / f.recordSize);
    if (done != nullptr)
        *done = whole;
    else if (whole < count)
        SetStatus(100);
}

void BlockWrite(DosFile& f, const void* buffer, uint16_t count, uint16_t* done) {
    if (done != nullptr) *done = 0;
    if (!OpenFileReady(f)) return;
    if (!f.writable) {
        SetStatus(105);
        return;
    }
    if (InjectedFault()) return;
    // A full disk takes the records that still fit and no more; the write
    // then fails, whether or not the caller counts the records written.
    uint32_t records = count;
    if (dos.spaceLeft >= 0)
        records = static_cast<uint32_t>(std::min<int64_t>(records, dos.spaceLeft / f.recordSize));
    size_t bytes = static_cast<size_t>(records) * f.recordSize;
    // Switching from reading to writing needs a positioning call in between.
    std::fseek(f.host, 0, SEEK_CUR);
    size_t put = bytes == 0 ? 0 : std::fwrite(buffer, 1, bytes, f.host);
    if (put != 0) f.wrote = true;
    bool failed = std::fflush(f.host) != 0 || std::ferror(f.host) || put != bytes;
    std::clearerr(f.host);
    if (dos.spaceLeft >= 0) dos.spaceLeft -= static_cast<int64_t>(put);
    uint16_t whole = static_cast<uint16_t>(put / f.recordSize);
    if (done != nullptr) *done = whole;
    if (failed || whole < count) SetStatus(101);
}

void LockFile(DosFile& f) {
    if (!OpenFileReady(f)) return;
    if (InjectedFault()) return;
    // Another program holds it only for the moment of a write; one that
    // keeps it longer is not waited on for good.
    for (int waited = 0; flock(fileno(f.host), LOCK_EX | LOCK_NB) != 0; ++waited) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || waited >= 5000) {
            SetStatus(5);
            return;
        }
        usleep(1000);
    }
}

void Seek(DosFile& f, uint32_t record) {
    if (!OpenFileReady(f)) return;
    if (InjectedFault()) return;
    long pos = static_cast<long>(static_cast<int64_t>(record) * f.recordSize);
    if (std::fseek(f.host, pos, SEEK_SET) != 0) SetStatus(100);
}

void Truncate(DosFile& f) {
    if (!OpenFileReady(f)) return;
    if (!f.writable) {
        SetStatus(105);
        return;
    }
    std::fflush(f.host);
    const long pos = std::ftell(f.host);
    if (pos < 0 || ftruncate(fileno(f.host), pos) != 0) SetStatus(101);
    else f.wrote = true;
}

uint32_t FileSize(DosFile& f) {
    if (!OpenFileReady(f)) return 0;
    return static_cast<uint32_t>(HostSize(f.host) / f.recordSize);
}

uint32_t FilePos(DosFile& f) {
    if (!OpenFileReady(f)) return 0;
    long pos = std::ftell(f.host);
    return pos < 0 ? 0 : static_cast<uint32_t>(pos / f.recordSize);
}

// True also when the file cannot be read, so that a loop reading until the
// end of a file always ends.
bool Eof(DosFile& f) {
    if (!OpenFileReady(f)) return true;
    long pos = std::ftell(f.host);
    return pos < 0 || pos >= HostSize(f.host);
}

void Close(DosFile& f) {
    // The host file is released even while a status is pending, so a failed
    // sequence of writes never keeps a file open behind the program's back.
    if (dos.status != 0) {
        DropHost(f);
        return;
    }
    if (!f.assigned) {
        SetStatus(102);
        return;
    }
    if (f.host == nullptr) {
        SetStatus(103);
        return;
    }
    if (InjectedFault()) {
        DropHost(f);
        return;
    }
    bool failed = std::fclose(f.host) != 0;
    f.host = nullptr;
    const std::string written = f.wrote && !f.temporary ? f.openedHost : std::string();
    DropHost(f);   // a temporary file closed without being put in place goes
    if (failed) SetStatus(101);
    else if (!written.empty()) KeepChange(written);
}

namespace {

// The host path of f's file for an operation on a closed, existing file;
// false (with the status set) otherwise.
bool ClosedFileHost(const DosFile& f, std::string& host) {
    if (dos.status != 0) return false;
    if (!f.assigned) {
        SetStatus(102);
        return false;
    }
    if (f.host != nullptr) {
        SetStatus(5);
        return false;
    }
    if (!ResolveDosPath(f.name, host, false)) {
        SetStatus(3);
        return false;
    }
    if (!Exists(host)) {
        SetStatus(2);
        return false;
    }
    return true;
}

}  // namespace

void EraseFile(DosFile& f) {
    std::string host;
    if (!ClosedFileHost(f, host)) return;
    if (InjectedFault()) return;
    if (IsOtherThanFile(host) || IsReadOnlyHostFile(host) || !WritableOnDrive(host)) {
        SetStatus(5);
        return;
    }
    if (std::remove(host.c_str()) != 0) SetStatus(OpenStatus(errno));
    else KeepChange(host);
}

void RenameFile(DosFile& f, const std::string& newDosPath) {
    std::string from, to;
    if (!ClosedFileHost(f, from)) return;
    if (InjectedFault()) return;
    if (!ResolveDosPath(newDosPath, to, true)) {
        SetStatus(3);
        return;
    }
    if (IsOtherThanFile(from) || IsOtherThanFile(to) || NewDeviceFile(to) || !WritableOnDrive(from) ||
        !WritableOnDrive(to)) {
        SetStatus(5);
        return;
    }
    if (from != to && std::rename(from.c_str(), to.c_str()) != 0) {
        SetStatus(OpenStatus(errno));
        return;
    }
    f.name = newDosPath;
    if (from == to) return;
    KeepChange(to);
    KeepChange(from);
}

int IoResult() {
    int code = dos.status;
    dos.status = 0;
    return code;
}

void SetIoStatus(int code) { dos.status = code; }

void SetDriveKeeper(DriveKeeper k) { keeper = k; }

void SetDiskSpaceLimit(int64_t bytes) { dos.spaceLeft = bytes < 0 ? -1 : bytes; }

void SetFlushToDisk(bool on) { dos.flushToDisk = on; }

void SetUnnamedTemporaries(bool on) { dos.unnamedTemporaries = on; }

int OpenHostForAppend(const std::string& hostPath, bool onDrive, bool& created, std::string& real, int& status) {
    created = false;
    status = 0;
    if (!RealHostPath(hostPath, real)) real = hostPath;
    int err = 0;
    const auto open = [&](int flags) {
        return onDrive ? OpenOnDrive(hostPath, flags, err) : OpenRegularHost(real, flags, err);
    };
    int fd = open(O_WRONLY | O_APPEND | O_CREAT | O_EXCL);
    if (fd >= 0) created = true;
    else if (err == EEXIST) fd = open(O_WRONLY | O_APPEND);
    if (fd < 0) status = OpenStatus(err);
    return fd;
}

void FailFileOperation(uint32_t nth, int status) {
    dos.operations = 0;
    dos.failAt = nth;
    dos.failStatus = status;
}

uint32_t FileOperationCount() { return dos.operations; }

namespace {

// A host folder given with a trailing separator would double it in every path.
std::string WithoutTrailingSeparator(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

}  // namespace

void ResetDosFiles(const std::string& driveRoot, const std::string& dataFolder,
                   const std::vector<std::string>& ownFiles) {
    dos = DosFileState{};
    ForgetDosNames();
    dos.root = WithoutTrailingSeparator(driveRoot.empty() ? std::string(".") : driveRoot);
    dos.dataFolder = dataFolder.empty() ? std::string() : WithoutTrailingSeparator(dataFolder);
    dos.ownFiles = ownFiles;
}

const std::string& DriveRoot() { return dos.root; }

std::string CurrentDirectory() { return "C:\\"; }
const std::string& DataFolder() { return dos.dataFolder; }

bool FindDataFile(const std::string& name, std::string& hostPath) {
    if (!IsDosFileName(name)) return false;
    std::string entry;
    if (!dos.dataFolder.empty() && FindEntry(dos.dataFolder, name, entry)) {
        const std::string full = dos.dataFolder + "/" + entry;
        if (IsRegularFile(full)) {
            hostPath = full;
            return true;
        }
    }
    const auto upper = [](const std::string& s) {
        std::string u;
        for (char c : s) u += DosUpper(c);
        return u;
    };
    for (const std::string& own : dos.ownFiles) {
        if (upper(LastHostComponent(own)) != upper(name) || !IsRegularFile(own)) continue;
        hostPath = own;
        return true;
    }
    return false;
}
