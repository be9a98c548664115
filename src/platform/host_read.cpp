// Looking into a named host file without waiting on a FIFO (see host_read.h).
#include "platform/host_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

// The type is judged on the open descriptor, not the name, so the file checked is the file read
// even if the name changes hands meanwhile. After Failed, bytes keeps what arrived before the
// error.
HostRead ReadHostFileStart(const std::string& hostPath, size_t most, std::vector<uint8_t>& bytes) {
    bytes.clear();
    const int fd = open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return HostRead::Missing;
    struct stat st{};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return HostRead::NotRegular;
    }
    HostRead result = HostRead::Read;
    uint8_t buffer[65536];
    while (bytes.size() < most) {
        // Never asks past most: for 70000, a full first read of 65536 leaves 4464.
        const ssize_t n = read(fd, buffer, std::min(sizeof buffer, most - bytes.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) result = HostRead::Failed;
        if (n <= 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    close(fd);
    return result;
}
