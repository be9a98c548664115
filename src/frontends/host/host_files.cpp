// Host files of the host-side tools (see host_files.h).
#include "frontends/host/host_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/host_temporary.h"

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool WriteThroughTemporary(const std::string& hostPath, const std::function<bool(const std::string&)>& write,
                           std::string& reason) {
    // A hidden name of fixed length in the output's folder, as the editor's
    // saves use: any output name the host takes leaves room for it, and one
    // that a killed run left is removed by the next run into the folder.
    const std::string folder = FolderOf(hostPath);
    const int dir = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    std::string name;
    const int fd = dir < 0 ? -1 : (RemoveStaleTemporaries(dir), CreateHostTemporary(dir, name));
    const int err = errno;
    if (dir >= 0) close(dir);
    if (fd < 0) {
        reason = std::string("cannot be written: ") + std::strerror(err);
        return false;
    }
    // The descriptor holds the temporary's lock until it is in place.
    const std::string temp = (folder == "/" ? "" : folder) + "/" + name;
    const auto fail = [&](const std::string& why) {
        std::remove(temp.c_str());
        close(fd);
        reason = why;
        return false;
    };
    if (!write(temp)) return fail("cannot be written");
    // The temporary is made private; the output gets the usual permissions.
    const mode_t mask = umask(0);
    umask(mask);
    chmod(temp.c_str(), 0666 & ~mask);
    if (std::rename(temp.c_str(), hostPath.c_str()) != 0)
        return fail(std::string("cannot be written: ") + std::strerror(errno));
    close(fd);
    return true;
}

bool WriteHostBytes(const std::string& hostPath, const void* bytes, size_t size) {
    std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    out.close();
    return static_cast<bool>(out);
}

namespace {

// A descriptor of a regular host file, opened without waiting (a FIFO would
// hold the open); what was opened is what is checked. -1 with the reason.
int OpenRegularFile(const std::string& hostPath, struct stat& st, std::string& reason) {
    const int fd = open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        reason = std::strerror(errno);
        return -1;
    }
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        reason = S_ISDIR(st.st_mode) ? "is a folder" : "is not a regular file";
        close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

std::FILE* OpenHostInput(const std::string& hostPath, std::string& reason) {
    struct stat st{};
    const int fd = OpenRegularFile(hostPath, st, reason);
    if (fd < 0) return nullptr;
    // Reads of a regular file never wait; the flag goes for the stream's sake.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* f = fdopen(fd, "rb");
    if (f == nullptr) {
        reason = std::strerror(errno);
        close(fd);
    }
    return f;
}

bool ReadHostFile(const std::string& hostPath, std::string& bytes, std::string& reason, size_t maxBytes) {
    struct stat st{};
    const int fd = OpenRegularFile(hostPath, st, reason);
    if (fd < 0) return false;
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        reason = "is " + std::to_string(st.st_size) + " bytes, more than the " + std::to_string(maxBytes) +
                 " this conversion reads";
        close(fd);
        return false;
    }
    bytes.clear();
    bytes.reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            reason = std::string("read error: ") + std::strerror(errno);
            close(fd);
            return false;
        }
        if (n == 0) break;
        // A file that grows while it is read is held to the bound too.
        if (bytes.size() + static_cast<size_t>(n) > maxBytes) {
            reason = "grew past the " + std::to_string(maxBytes) + " bytes this conversion reads";
            close(fd);
            return false;
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    return true;
}

bool ReadStandardInput(std::string& bytes, size_t maxBytes, bool& more, std::string& reason) {
    bytes.clear();
    more = false;
    char buffer[65536];
    for (;;) {
        // One byte past the bound tells whether there is more.
        const size_t want = std::min(sizeof buffer, maxBytes + 1 - bytes.size());
        const ssize_t n = read(STDIN_FILENO, buffer, want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            reason = std::string("read error: ") + std::strerror(errno);
            return false;
        }
        if (n == 0) return true;
        bytes.append(buffer, static_cast<size_t>(n));
        if (bytes.size() > maxBytes) {
            bytes.resize(maxBytes);
            more = true;
            return true;
        }
    }
}

ByteSource HostFileSource(std::FILE* f) {
    return {[f](uint8_t* into, size_t size, int& status) -> size_t {
        const size_t got = std::fread(into, 1, size, f);
        status = got < size && std::ferror(f) != 0 ? (errno != 0 ? errno : EIO) : 0;
        return got;
    }};
}
