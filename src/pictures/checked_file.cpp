// Checked output files (see checked_file.h).
#include "pictures/checked_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Gathers output in memory and passes it to the descriptor through one retrying write loop. The
// first failure is remembered and blocks later writes, so a caller may keep writing and judge by
// Close alone. Without Close, bytes still buffered are dropped.
constexpr size_t BufferSize = 1 << 16;

}  // namespace

CheckedFile::~CheckedFile() {
    if (fd_ >= 0) ::close(fd_);
}

// Reads errno, so nothing that may change it can run between the failing call and this one.
bool CheckedFile::Fail(const char* step) {
    if (!failed_) reason_ = std::string(step) + ": " + std::strerror(errno);
    failed_ = true;
    return false;
}

bool CheckedFile::Open(const std::string& hostPath) {
    fd_ = ::open(hostPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0) return Fail("cannot be opened");
    buffer_.reserve(BufferSize);
    return true;
}

bool CheckedFile::WriteOut(const char* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd_, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno, so Fail is given one to report.
            if (n == 0) errno = ENOSPC;
            return Fail("write failed");
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool CheckedFile::Drain() {
    const bool ok = WriteOut(buffer_.data(), buffer_.size());
    buffer_.clear();
    return ok;
}

bool CheckedFile::Write(const void* data, size_t size) {
    if (failed_ || fd_ < 0) return false;
    // With 65000 bytes held, 1000 more would pass 65536, so the held ones go first and order is
    // kept.
    if (buffer_.size() + size > BufferSize && !Drain()) return false;
    // What would fill the buffer by itself goes out as it is.
    if (size >= BufferSize) return WriteOut(static_cast<const char*>(data), size);
    buffer_.append(static_cast<const char*>(data), size);
    return true;
}

bool CheckedFile::Close() {
    if (fd_ < 0) return false;
    if (!failed_) Drain();
    // EINVAL and EROFS mean the target cannot be synced at all, not that data was lost.
    if (!failed_ && ::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) Fail("flush to the disk failed");
    // Cleared before closing, so the destructor cannot close the same descriptor twice.
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && !failed_) Fail("close failed");
    return !failed_;
}
