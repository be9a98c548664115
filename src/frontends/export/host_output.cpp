// Whether an output of the export tool may be written (see host_output.h).
#include "frontends/export/host_output.h"

#include <sys/stat.h>

#include "frontends/host/host_files.h"

std::string OutputRefusal(const std::string& hostPath, bool force) {
    struct stat st{};
    const std::string folder = FolderOf(hostPath);
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return "the folder " + folder + " does not exist";
    if (stat(hostPath.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return "is a folder";
        if (!force) return "exists (--force replaces it)";
    } else if (lstat(hostPath.c_str(), &st) == 0 && !force) {
        // A link to nothing is a name someone put there all the same.
        return "exists, a link to nothing (--force replaces it)";
    }
    return "";
}
