// The drive of a desktop start (see desktop_folder.h).
#include "frontends/window/desktop_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>

namespace {

bool IsFolder(const std::string& path) {
    struct stat st{};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Longer paths than the host's PATH_MAX are refused by its calls one way
// or another; said plainly.
constexpr size_t PathMost = 4095;

bool MakeFolder(const std::string& path, std::string& reason) {
    if (path.size() > PathMost) {
        reason = path.substr(0, 60) + "...: the path is longer than " + std::to_string(PathMost) + " characters";
        return false;
    }
    if (mkdir(path.c_str(), 0755) == 0) return true;
    const int made = errno;
    if (made == EEXIST && IsFolder(path)) return true;
    struct stat st{};
    if (made == EEXIST && lstat(path.c_str(), &st) == 0)
        reason = path + (S_ISLNK(st.st_mode) ? ": is a link to nothing that is a folder" : ": is not a folder");
    else reason = path + ": " + std::strerror(made);
    return false;
}

// Drive C: is where the drawings, the configuration and the print file are
// written: a folder that cannot be written would refuse every save. One
// that nobody may write (no write bit at all) counts as read only for every
// user, root included, as the drive takes DOS's read-only attribute.
bool Writable(const std::string& path, std::string& reason) {
    struct stat st{};
    if (stat(path.c_str(), &st) == 0 && (st.st_mode & 0222) == 0) {
        reason = path + ": is read only";
        return false;
    }
    if (access(path.c_str(), W_OK | X_OK) == 0) return true;
    reason = path + ": cannot be written (" + std::strerror(errno) + ")";
    return false;
}

// A user-dirs.dirs value: "$HOME/Docs" or "/abs/path", in double quotes,
// with \" \\ \$ \` escapes as a shell would read them. Empty when it is
// neither under $HOME nor absolute (xdg-user-dir then ignores it too).
std::string UserDirsValue(const std::string& quoted, const std::string& home) {
    if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') return std::string();
    std::string value;
    for (size_t i = 1; i + 1 < quoted.size(); ++i) {
        // The backslash is dropped and the character after it taken as it stands. A backslash
        // right before the closing quote has nothing to escape and stays.
        if (quoted[i] == '\\' && i + 2 < quoted.size()) ++i;
        value += quoted[i];
    }
    // With home /home/u, "$HOME/Docs" gives /home/u/Docs. "$HOMEX/Docs" fails the check on the
    // sixth character and, not starting with a slash, comes back empty.
    if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/')) return home + value.substr(5);
    return !value.empty() && value[0] == '/' ? value : std::string();
}

}  // namespace

std::string DocumentsFolder(const std::function<const char*(const char*)>& getenv,
                            const std::function<bool(const std::string&, std::string&)>& readFile) {
    const char* set = getenv("XDG_DOCUMENTS_DIR");
    if (set != nullptr && set[0] == '/') return set;
    const char* homeValue = getenv("HOME");
    if (homeValue == nullptr || homeValue[0] != '/') return std::string();
    std::string home = homeValue;
    while (home.size() > 1 && home.back() == '/') home.pop_back();
    const char* config = getenv("XDG_CONFIG_HOME");
    // The joined default path is a temporary that lives until the end of this statement, long
    // enough to be copied into the string.
    const std::string dirs =
        std::string(config != nullptr && config[0] == '/' ? config : (home + "/.config").c_str()) + "/user-dirs.dirs";
    std::string text;
    if (readFile(dirs, text)) {
        std::istringstream lines(text);
        std::string found;
        for (std::string line; std::getline(lines, line);) {
            const size_t start = line.find_first_not_of(" \t");
            // 18 is the length of "XDG_DOCUMENTS_DIR="; a commented-out line starts with # and so
            // does not match.
            if (start == std::string::npos || line.compare(start, 18, "XDG_DOCUMENTS_DIR=") != 0) continue;
            std::string quoted = line.substr(start + 18);
            // UserDirsValue wants the closing quote as the very last character, so trailing blanks
            // and the CR of a CRLF line must go first.
            while (!quoted.empty() && (quoted.back() == ' ' || quoted.back() == '\t' || quoted.back() == '\r'))
                quoted.pop_back();
            found = UserDirsValue(quoted, home);   // the last such line counts, as the shell reads it
        }
        // An unusable last line clears an earlier good one, and the default below is used.
        if (!found.empty()) return found;
    }
    return home + "/Documents";
}

bool MakeDesktopDrive(const std::string& documents, std::string& folder, std::string& reason) {
    folder = documents + "/Telmox";
    return MakeFolder(documents, reason) && MakeFolder(folder, reason) && Writable(folder, reason);
}
