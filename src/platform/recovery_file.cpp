// The recovery file on the host (see recovery_file.h).
#include "platform/recovery_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

// Writes the file whole through a hidden temporary in its folder, renamed
// over it once every byte is on the disk; nothing is left on a failure.
bool WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (path.empty()) return false;
    const int folder = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return false;
    std::string temporary;
    const int fd = CreateHostTemporary(folder, temporary);
    bool ok = fd >= 0;
    if (ok) {
        ok = WriteAll(fd, bytes) && fsync(fd) == 0;
        ok = close(fd) == 0 && ok;
        ok = ok && renameat(folder, temporary.c_str(), folder, NameOf(path).c_str()) == 0;
        if (!ok) unlinkat(folder, temporary.c_str(), 0);
        if (ok) fsync(folder);
    }
    close(folder);
    return ok;
}

std::string WritePlaces(const RecoveryPlaces& places, const std::vector<uint8_t>& bytes) {
    if (WriteWhole(places.beside, bytes)) return places.beside;
    if (!places.stateFolder.empty() && MakeFolders(FolderOf(places.stateFolder)) &&
        WriteWhole(places.stateFolder, bytes))
        return places.stateFolder;
    return std::string();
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
    for (const std::string& p : {places.beside, places.stateFolder}) {
        int64_t t = 0;
        if (p.empty() || !HostFileTime(p, t) || (found && t <= modifiedNs)) continue;
        found = true;
        hostPath = p;
        modifiedNs = t;
    }
    return found;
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
    if (!hostPath.empty()) unlink(hostPath.c_str());
}
