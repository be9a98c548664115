// Output files through a temporary file and a rename (see host_output.h).
#include "frontends/export/host_output.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

std::string OutputRefusal(const std::string& hostPath, bool force) {
    struct stat st{};
    const std::string folder = FolderOf(hostPath);
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return "the folder " + folder + " does not exist";
    if (stat(hostPath.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return "is a folder";
        if (!force) return "exists (--force replaces it)";
    }
    return "";
}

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
