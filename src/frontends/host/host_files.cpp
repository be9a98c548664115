// Host files of the host-side tools (see host_files.h).
#include "frontends/host/host_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

bool WriteThroughTemporary(const std::string& hostPath, const std::function<bool(const std::string&)>& write,
                           std::string& reason) {
    std::string pattern = hostPath + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0) {
        reason = std::string("cannot be written: ") + std::strerror(errno);
        return false;
    }
    close(fd);
    const std::string temp(name.data());
    if (!write(temp)) {
        std::remove(temp.c_str());
        reason = "cannot be written";
        return false;
    }
    // mkstemp makes the file private; the output gets the usual permissions.
    const mode_t mask = umask(0);
    umask(mask);
    chmod(temp.c_str(), 0666 & ~mask);
    if (std::rename(temp.c_str(), hostPath.c_str()) != 0) {
        reason = std::string("cannot be written: ") + std::strerror(errno);
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

bool WriteHostBytes(const std::string& hostPath, const void* bytes, size_t size) {
    std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    out.close();
    return static_cast<bool>(out);
}

bool ReadHostFile(const std::string& hostPath, std::string& bytes, std::string& reason) {
    std::ifstream in(hostPath, std::ios::binary);
    if (!in) {
        reason = std::strerror(errno);
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        reason = "read error";
        return false;
    }
    return true;
}

ByteSource HostFileSource(std::FILE* f) {
    return {[f](uint8_t* into, size_t size, int& status) -> size_t {
        const size_t got = std::fread(into, 1, size, f);
        status = got < size && std::ferror(f) != 0 ? (errno != 0 ? errno : EIO) : 0;
        return got;
    }};
}
