// The recovery file on the host (see recovery_file.h).
#include "platform/recovery_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>

#include "platform/host_temporary.h"

#ifndef __EMSCRIPTEN__
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

namespace {

constexpr const char* RecoverySuffix = ".recovery";
constexpr const char* UnnamedRecovery = ".telmox.recovery";
// How much of a drawing's name the state folder's file name keeps.
constexpr size_t StateNameMost = 100;

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The user's state folder for the program, made (private) when missing.
std::string StateFolder() {
    std::string base;
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && state[0] == '/') {
        base = state;
    } else {
        const char* home = std::getenv("HOME");
        if (home == nullptr || home[0] != '/') return std::string();
        base = std::string(home) + "/.local/state";
    }
    return base + "/telmox";
}

bool MakeFolders(const std::string& path) {
    for (size_t at = 1; at <= path.size(); ++at) {
        if (at != path.size() && path[at] != '/') continue;
        const std::string part = path.substr(0, at);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    struct stat st{};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

uint64_t PathHash(const std::string& text) {
    uint64_t h = 14695981039346656037ull;   // FNV-1a
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// A running editor holds each recovery file it writes, so a second editor
// of the same folder (two started at once, on the same drawing or both on
// none) neither writes over it nor offers or removes it. The hold is a
// lock on the file itself (flock: it ends with the process, however that
// ends, so the file of an editor that died is free and offered as before):
// each write's temporary is locked before it is renamed over the old file,
// so the file at the name is held from its first moment, and the
// descriptor stays open until the file is removed or the session ends.
// Where a live editor holds a drawing's file, the next editor's goes to the
// drawing's next slot: ".AMP.SCH.2.recovery" and so on.
constexpr int RecoverySlots = 8;

// path -> the descriptor of the file this process holds there. Touched by
// the write under way alone, or with the writer idle under its lock.
std::map<std::string, int> HeldFiles;
// The front-end's holds by path, where it has them.
RecoveryNameHolds NameHolds{};

bool ClaimName(const std::string& path) { return NameHolds.claim == nullptr || NameHolds.claim(path); }

// The name of the slot'th recovery file (0 the first) of the place's.
std::string SlotPath(const std::string& first, int slot) {
    if (slot == 0) return first;
    const size_t suffix = first.size() - std::strlen(RecoverySuffix);
    return first.substr(0, suffix) + "." + std::to_string(slot + 1) + RecoverySuffix;
}

#ifndef __EMSCRIPTEN__
bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }
#endif

// Whether the file at name in the folder is the one fd has open.
bool StillAt(int fd, int folder, const std::string& name) {
#ifdef __EMSCRIPTEN__
    // The page's file system answers fstat by the path the descriptor was
    // opened with, which a rename leaves behind. A tab's folder changes by
    // its own program alone, and by the other tabs' files the drive takes
    // in, which the holds by path keep off the files this tab holds.
    (void)fd;
    (void)folder;
    (void)name;
    return true;
#else
    struct stat open{}, at{};
    return fstat(fd, &open) == 0 && fstatat(folder, name.c_str(), &at, AT_SYMLINK_NOFOLLOW) == 0 &&
           SameFile(open, at);
#endif
}

// Opens what stands at name without waiting on it (a FIFO) or following a
// link; -1 with errno set.
int OpenAt(int folder, const std::string& name) {
    return openat(folder, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
}

bool IsRegular(int fd) {
    struct stat st{};
    return fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

void LetGo(const std::string& path) {
    const auto held = HeldFiles.find(path);
    if (held == HeldFiles.end()) return;
    close(held->second);
    HeldFiles.erase(held);
    if (NameHolds.letGo != nullptr) NameHolds.letGo(path);
}

// What putting a written temporary at a slot's name came to.
enum class Slot { Taken, Held, Failed };

// The temporary (locked, written) at name in place of a file this process
// holds there.
Slot Replace(int folder, const std::string& temporary, int fd, const std::string& path) {
    const std::string name = NameOf(path);
    if (renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) return Slot::Failed;
    // The old file's descriptor goes; the hold of the path stays.
    int& held = HeldFiles[path];
    close(held);
    held = fd;
    return Slot::Taken;
}

// The temporary at name where nobody holds the name: nothing is there, or
// the file of an editor that has ended. Another editor may be taking the
// same name at the same moment: an absent name is taken with a link, which
// fails where the name is there by then, and a file found there is locked
// and checked to be still at the name before it is replaced.
Slot ClaimFile(int folder, const std::string& temporary, int fd, const std::string& path) {
    const std::string name = NameOf(path);
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int there = OpenAt(folder, name);
        if (there < 0) {
            // A name too long for the folder: every slot's is longer.
            if (errno == ENAMETOOLONG) return Slot::Failed;
            if (errno != ENOENT) return Slot::Held;
            if (linkat(folder, temporary.c_str(), folder, name.c_str(), 0) == 0) {
                unlinkat(folder, temporary.c_str(), 0);
                HeldFiles[path] = fd;
                return Slot::Taken;
            }
            if (errno == EEXIST) continue;
            // A folder without hard links (a FAT stick): renamed, as a save is.
            if (renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) return Slot::Failed;
            HeldFiles[path] = fd;
            return Slot::Taken;
        }
        if (!IsRegular(there) || flock(there, LOCK_EX | LOCK_NB) != 0) {
            close(there);
            return Slot::Held;
        }
        if (!StillAt(there, folder, name)) {
            close(there);
            continue;
        }
        const bool renamed = renameat(folder, temporary.c_str(), folder, name.c_str()) == 0;
        close(there);
        if (!renamed) return Slot::Failed;
        HeldFiles[path] = fd;
        return Slot::Taken;
    }
    return Slot::Held;
}

Slot Claim(int folder, const std::string& temporary, int fd, const std::string& path) {
    if (!ClaimName(path)) return Slot::Held;
    const Slot put = ClaimFile(folder, temporary, fd, path);
    if (put != Slot::Taken && NameHolds.letGo != nullptr) NameHolds.letGo(path);
    return put;
}

// Puts the temporary at the first slot of the place this process holds,
// else at the first nobody holds; the path it went to, empty when none
// took it (everyHeld: as other editors hold them all).
std::string PutAtSlot(int folder, const std::string& temporary, int fd, const std::string& first, bool& everyHeld) {
    for (int slot = 0; slot < RecoverySlots; ++slot) {
        const std::string path = SlotPath(first, slot);
        const auto held = HeldFiles.find(path);
        if (held == HeldFiles.end()) continue;
        if (StillAt(held->second, folder, NameOf(path)))
            return Replace(folder, temporary, fd, path) == Slot::Taken ? path : std::string();
        // Removed or replaced behind this editor's back: no longer its own.
        LetGo(path);
    }
    for (int slot = 0; slot < RecoverySlots; ++slot) {
        const std::string path = SlotPath(first, slot);
        const Slot put = Claim(folder, temporary, fd, path);
        if (put == Slot::Taken) return path;
        if (put == Slot::Failed) return std::string();
    }
    everyHeld = true;
    return std::string();
}

// Writes the file whole through a hidden temporary in its folder, put at
// one of the place's slots once every byte is on the disk; the path it
// went to, empty (and nothing left) on a failure or where every slot is
// held by another editor.
std::string WriteWhole(const std::string& first, const std::vector<uint8_t>& bytes, bool& everyHeld) {
    if (first.empty()) return std::string();
    const int folder = open(FolderOf(first).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return std::string();
    std::string temporary, path;
    const int fd = CreateHostTemporary(folder, temporary);
    if (fd >= 0) {
        if (WriteAll(fd, bytes) && fsync(fd) == 0) path = PutAtSlot(folder, temporary, fd, first, everyHeld);
        if (path.empty()) {
            unlinkat(folder, temporary.c_str(), 0);
            close(fd);
        } else {
            fsync(folder);
        }
    }
    close(folder);
    return path;
}

// The drawings whose files were all held by other editors, said once.
std::set<std::string> SaidEveryHeld;

std::string WritePlaces(const RecoveryPlaces& places, const std::vector<uint8_t>& bytes) {
    bool everyHeld = false, stateHeld = false;
    std::string path = WriteWhole(places.beside, bytes, everyHeld);
    if (path.empty() && !places.stateFolder.empty() && MakeFolders(FolderOf(places.stateFolder)))
        path = WriteWhole(places.stateFolder, bytes, stateHeld);
    if (path.empty() && everyHeld && SaidEveryHeld.insert(places.beside).second)
        std::fprintf(stderr,
                     "telmox: the recovery files of %s are all held by other running editors; this one keeps none "
                     "for that drawing\n",
                     places.beside.c_str());
    return path;
}

// Whether a live editor (this one too) holds the file at path.
bool HeldByAnEditor(const std::string& path) {
    if (NameHolds.held != nullptr && NameHolds.held(path)) return true;
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);
    return held;
}

uint64_t MicrosecondsSince(std::chrono::steady_clock::time_point start) {
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count());
}

// The writer: one job waiting at most, the newest.
struct Writer {
#ifndef __EMSCRIPTEN__
    std::mutex lock;
    std::condition_variable wake, idle;
    bool started = false;
#endif
    bool waiting = false;
    bool running = false;
    RecoveryPlaces places;
    std::vector<uint8_t> bytes;
    RecoveryWriteResult last{};
};

// Never destroyed: the thread may still wait on it while the process ends.
Writer& TheWriter() {
    static Writer* w = new Writer;
    return *w;
}

RecoveryWriteResult Write(const RecoveryPlaces& places, const std::vector<uint8_t>& bytes, uint32_t serial) {
    const auto start = std::chrono::steady_clock::now();
    RecoveryWriteResult r;
    r.written = WritePlaces(places, bytes);
    r.microseconds = MicrosecondsSince(start);
    r.serial = serial;
    return r;
}

#ifndef __EMSCRIPTEN__
void WriterThread() {
    Writer& w = TheWriter();
    std::unique_lock<std::mutex> hold(w.lock);
    for (;;) {
        w.wake.wait(hold, [&] { return w.waiting; });
        RecoveryPlaces places = std::move(w.places);
        std::vector<uint8_t> bytes = std::move(w.bytes);
        w.waiting = false;
        w.running = true;
        const uint32_t serial = w.last.serial + 1;
        hold.unlock();
        RecoveryWriteResult r = Write(places, bytes, serial);
        hold.lock();
        w.last = std::move(r);
        w.running = false;
        if (!w.waiting) w.idle.notify_all();
    }
}

std::unique_lock<std::mutex> WhenIdle(Writer& w) {
    std::unique_lock<std::mutex> hold(w.lock);
    w.idle.wait(hold, [&] { return !w.waiting && !w.running; });
    return hold;
}
#endif

}  // namespace

RecoveryPlaces RecoveryPlacesOf(const std::string& hostFolder, const std::string& hostName) {
    const std::string hidden = hostName.empty() ? UnnamedRecovery : "." + hostName + RecoverySuffix;
    RecoveryPlaces p;
    p.beside = hostFolder + "/" + hidden;
    const std::string state = StateFolder();
    if (!state.empty()) {
        // Named by a hash of the folder and the drawing, with as much of the
        // drawing's name as leaves the file name short enough for any host.
        char real[PATH_MAX];
        const std::string folder = realpath(hostFolder.c_str(), real) != nullptr ? real : hostFolder;
        const std::string named = hidden.substr(1, hidden.size() - 1 - std::strlen(RecoverySuffix));
        char hash[17];
        std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(PathHash(folder + "/" + named)));
        p.stateFolder = state + "/" + hash + "-" + named.substr(0, StateNameMost) + RecoverySuffix;
    }
    return p;
}

bool HostFileTime(const std::string& hostPath, int64_t& modifiedNs) {
    struct stat st{};
    if (stat(hostPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    modifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return true;
}

bool FindRecoveryFile(const RecoveryPlaces& places, std::string& hostPath, int64_t& modifiedNs) {
    bool found = false;
    for (const std::string& first : {places.beside, places.stateFolder}) {
        for (int slot = 0; slot < RecoverySlots && !first.empty(); ++slot) {
            const std::string p = SlotPath(first, slot);
            int64_t t = 0;
            if (!HostFileTime(p, t) || (found && t <= modifiedNs) || HeldByAnEditor(p)) continue;
            found = true;
            hostPath = p;
            modifiedNs = t;
        }
    }
    return found;
}

bool HoldRecoveryFile(const std::string& hostPath) {
#ifndef __EMSCRIPTEN__
    auto hold = WhenIdle(TheWriter());
#endif
    if (HeldFiles.count(hostPath) != 0) return true;
    const int folder = open(FolderOf(hostPath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return false;
    const int fd = OpenAt(folder, NameOf(hostPath));
    const bool held = fd >= 0 && IsRegular(fd) && ClaimName(hostPath) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                      StillAt(fd, folder, NameOf(hostPath));
    close(folder);
    if (held) {
        HeldFiles[hostPath] = fd;
    } else {
        if (fd >= 0) close(fd);
        if (NameHolds.letGo != nullptr) NameHolds.letGo(hostPath);
    }
    return held;
}

void SetRecoveryNameHolds(const RecoveryNameHolds& holds) { NameHolds = holds; }

void LetGoOfRecoveryFiles() {
#ifndef __EMSCRIPTEN__
    auto hold = WhenIdle(TheWriter());
#endif
    while (!HeldFiles.empty()) LetGo(HeldFiles.begin()->first);
}

void QueueRecoveryWrite(const RecoveryPlaces& places, std::vector<uint8_t> bytes) {
    Writer& w = TheWriter();
#ifdef __EMSCRIPTEN__
    w.last = Write(places, bytes, w.last.serial + 1);
#else
    std::lock_guard<std::mutex> hold(w.lock);
    if (!w.started) {
        std::thread(WriterThread).detach();
        w.started = true;
    }
    w.places = places;
    w.bytes = std::move(bytes);
    w.waiting = true;
    w.wake.notify_one();
#endif
}

std::string WriteRecoveryNow(const RecoveryPlaces& places, const std::vector<uint8_t>& bytes) {
    Writer& w = TheWriter();
#ifndef __EMSCRIPTEN__
    auto hold = WhenIdle(w);
#endif
    w.last = Write(places, bytes, w.last.serial + 1);
    return w.last.written;
}

bool RecoveryWriteBusy() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    Writer& w = TheWriter();
    std::lock_guard<std::mutex> hold(w.lock);
    return w.waiting || w.running;
#endif
}

void FinishRecoveryWrites() {
#ifndef __EMSCRIPTEN__
    auto hold = WhenIdle(TheWriter());
#endif
}

RecoveryWriteResult LastRecoveryWrite() {
    Writer& w = TheWriter();
#ifndef __EMSCRIPTEN__
    std::lock_guard<std::mutex> hold(w.lock);
#endif
    return w.last;
}

void RemoveRecoveryFile(const std::string& hostPath) {
#ifndef __EMSCRIPTEN__
    auto hold = WhenIdle(TheWriter());
#endif
    const auto held = HeldFiles.find(hostPath);
    if (held == HeldFiles.end()) return;
    const int folder = open(FolderOf(hostPath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0 && StillAt(held->second, folder, NameOf(hostPath))) unlinkat(folder, NameOf(hostPath).c_str(), 0);
    if (folder >= 0) close(folder);
    LetGo(hostPath);
}
