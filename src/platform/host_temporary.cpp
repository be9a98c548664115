// Hidden temporaries of whole-file writes (see host_temporary.h).
#include "platform/host_temporary.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <random>
#include <vector>

namespace {

// Names, creates and clears away the temporaries. Both ways of making one draw a fresh random name
// and retry up to 100 times while the name is taken. The cleanup reads the process number back out
// of each name, so the format built by NewTemporaryName and the one ParseTemporaryName accepts
// must change together.
constexpr const char* TemporaryPrefix = ".telmox-";
constexpr int TemporaryTagLength = 6;

bool ParseTemporaryName(const std::string& name, pid_t& pid) {
    const size_t prefix = std::strlen(TemporaryPrefix);
    if (name.compare(0, prefix, TemporaryPrefix) != 0) return false;
    const size_t dash = name.find('-', prefix);
    // INT_MAX, 2147483647, has ten digits, so a longer run is refused before it is summed.
    if (dash == std::string::npos || dash == prefix || dash - prefix > 10) return false;
    if (name.size() != dash + 1 + TemporaryTagLength) return false;
    long value = 0;
    for (size_t i = prefix; i < dash; ++i) {
        if (name[i] < '0' || name[i] > '9') return false;
        value = value * 10 + (name[i] - '0');
    }
    for (size_t i = dash + 1; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    // Zero must not pass: kill would take it as the caller's own process group.
    if (value <= 0 || value > INT_MAX) return false;
    pid = static_cast<pid_t>(value);
    return true;
}

std::string NewTemporaryName() {
    static std::mt19937 random{std::random_device{}()};
    static constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = TemporaryPrefix + std::to_string(getpid()) + "-";
    for (int i = 0; i < TemporaryTagLength; ++i) name += Letters[random() % (sizeof Letters - 1)];
    return name;
}

}  // namespace

void RemoveStaleTemporaries(int folder) {
    // Opening "." gives the scan its own read position, and closedir can close it while folder
    // stays open.
    const int listFd = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listFd < 0) return;
    DIR* d = fdopendir(listFd);
    if (d == nullptr) {
        close(listFd);
        return;
    }
    std::vector<std::string> stale;
    while (dirent* entry = readdir(d)) {
        pid_t pid = 0;
        if (!ParseTemporaryName(entry->d_name, pid) || pid == getpid()) continue;
        // EPERM means the process exists but belongs to another user, so its file stays.
        if (kill(pid, 0) == 0 || errno == EPERM) continue;
        stale.push_back(entry->d_name);
    }
    closedir(d);
    for (const std::string& name : stale) {
        // O_NONBLOCK keeps a FIFO of such a name from stalling the open, and O_NOFOLLOW refuses a
        // symbolic link.
        const int fd = openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st{};
        // A lock still held elsewhere, say through a descriptor a child inherited, makes flock
        // fail and the file stays.
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0)
            unlinkat(folder, name.c_str(), 0);
        close(fd);
    }
}

int CreateHostTemporary(int folder, std::string& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = NewTemporaryName();
        const int fd = openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            flock(fd, LOCK_EX);
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    errno = EEXIST;
    return -1;
}

bool LinkHostTemporary(int fd, int folder, std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = NewTemporaryName();
        if (linkat(fd, "", folder, name.c_str(), AT_EMPTY_PATH) == 0) return true;
        // Linking by descriptor alone can need a privilege, so the /proc path is tried next; a
        // name collision skips it and draws another name.
        if (errno != EEXIST && linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        if (errno != EEXIST) return false;
    }
    errno = EEXIST;
    return false;
}

