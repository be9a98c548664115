// Stands in for the DOS directory search (functions 4Eh and 4Fh). The whole
// directory is read at find-first, filtered and sorted, and find-next hands
// the names out one by one. Matching follows DOS: the pattern's name and
// extension are compared separately as blank-padded 8 and 3 character
// fields, "*" fills the rest of its field with "?", and "?" matches any
// character, a missing one included. So "*.*" finds every file and "*."
// only those without an extension. The data folder's matching files follow
// those of drive C:, less the names C: already gave.
#include "platform/dirsearch.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/dosfile.h"

namespace {

int lastError = 0;

// One field of the 11-character form: up to width characters, "*" making
// the rest of the field wildcards, padded with blanks.
std::string Field(const std::string& part, size_t width) {
    std::string out;
    for (char c : part) {
        if (out.size() == width) break;
        if (c == '*') {
            out.append(width - out.size(), '?');
            break;
        }
        out += DosUpper(c);
    }
    out.append(width - out.size(), ' ');
    return out;
}

// "NAME.EXT" as the 11 characters of a directory entry (or a pattern).
std::string ElevenForm(const std::string& name) {
    size_t dot = name.find('.');
    std::string base = name.substr(0, dot);
    std::string ext = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    return Field(base, 8) + Field(ext, 3);
}

bool Matches(const std::string& pattern11, const std::string& name11) {
    for (size_t i = 0; i < 11; ++i)
        if (pattern11[i] != '?' && pattern11[i] != name11[i]) return false;
    return true;
}

void Deliver(SearchRec& s) {
    if (s.next >= s.found.size()) {
        lastError = 18;
        return;
    }
    s.name = s.found[s.next];
    s.size = s.sizes[s.next];
    s.attr = s.attrs[s.next];
    ++s.next;
    lastError = 0;
}

struct Entry {
    std::string name;
    uint32_t size;
    uint8_t attr;
};

// The DOS files of one host directory that match the pattern, in name order.
// Files of the data folder are read-only to the program and say so.
std::vector<Entry> MatchingFiles(const std::string& hostDir, const std::string& pattern11, bool readOnly) {
    std::vector<Entry> entries;
    // The drive's names: long host names under their aliases.
    for (const auto& [name, host] : DosNamesOf(hostDir)) {
        std::string full = hostDir + "/" + host;
        struct stat fst{};
        if (stat(full.c_str(), &fst) != 0 || !S_ISREG(fst.st_mode)) continue;
        if (!Matches(pattern11, ElevenForm(name))) continue;
        bool locked = readOnly || IsReadOnlyHostFile(full);
        uint8_t a = locked ? static_cast<uint8_t>(FaArchive | FaReadOnly) : FaArchive;
        uint32_t size = fst.st_size > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<uint32_t>(fst.st_size);
        entries.push_back({name, size, a});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return entries;
}

bool IsHostDir(const std::string& hostDir) {
    struct stat st{};
    return stat(hostDir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

void FindFirst(const std::string& pattern, uint8_t attr, SearchRec& s) {
    (void)attr;  // directories, hidden and system files are never returned
    s = SearchRec{};
    std::string path = pattern;
    if (path.size() >= 2 && path[1] == ':') {
        if (DosUpper(path[0]) != 'C') {
            lastError = 3;
            return;
        }
        path.erase(0, 2);
    }
    size_t sep = path.find_last_of("\\/");
    std::string dirPart = sep == std::string::npos ? std::string() : path.substr(0, sep + 1);
    std::string namePart = sep == std::string::npos ? path : path.substr(sep + 1);
    if (namePart.empty()) namePart = "*.*";
    std::string pattern11 = ElevenForm(namePart);

    std::string hostDir;
    bool onDrive = ResolveDosPath(dirPart, hostDir, false) && IsHostDir(hostDir);
    std::vector<Entry> entries;
    if (onDrive) entries = MatchingFiles(hostDir, pattern11, false);
    // The data folder comes after drive C:, as a file opened for reading
    // finds it, so a name on C: shadows the same name there.
    if (!DataFolder().empty()) {
        size_t own = entries.size();
        for (Entry& e : MatchingFiles(DataFolder(), pattern11, true)) {
            auto shadowed = [&](const Entry& c) { return c.name == e.name; };
            if (std::none_of(entries.begin(), entries.begin() + static_cast<long>(own), shadowed))
                entries.push_back(e);
        }
    }
    if (!onDrive && entries.empty()) {
        lastError = 3;
        return;
    }
    for (const Entry& e : entries) {
        s.found.push_back(e.name);
        s.sizes.push_back(e.size);
        s.attrs.push_back(e.attr);
    }
    Deliver(s);
}

void FindNext(SearchRec& s) { Deliver(s); }

int DosError() { return lastError; }
