// Short names for long host names, as the DOS of long-name file systems made
// them: a host file whose name is not a DOS name, or that differs only in
// case from another, is shown on drive C: under an alias. Every file of one
// long name takes the same alias base, whatever its extension, so the record
// books of a schematic follow it. A folder's aliases are made when the drive
// first looks into it and kept for the run; files that appear later get
// theirs as they come. Nothing on the host is renamed.
//
// The alias depends on its own long name alone, as the hashed short names
// of later DOS versions did: the first two usable characters of the name,
// four hexadecimal digits of a hash of its part before the extension, "~1"
// and the first three usable characters of the extension ("my
// amplifier.sch" is MY62CF~1.SCH). So a file that comes or goes never
// renumbers another, in this run or the next, and a save under an alias the
// user remembers writes the drawing it named. Only two long names whose four
// digits agree (about one pair in 65536 for two names of one prefix) share
// a hashed base: they take ~1, ~2 and on, in name order. The next free
// number of each base is kept, so a folder of many names is named in one
// pass rather than one search per name.
//
// A folder is read again only when it may have changed: its modification
// time (which every entry made, removed or renamed in it sets) differs from
// the one seen before the last reading, or that time was too recent to
// tell two changes apart (a file system's clock counts in steps, FAT's of
// two seconds), or the drive itself changed the folder since.
#include <dirent.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "platform/dosfile.h"

namespace {

std::string Upper(const std::string& s) {
    std::string r = s;
    for (char& c : r) c = DosUpper(c);
    return r;
}

// A host name's base (before its last full stop) and extension; a name that
// starts with its only full stop has no extension.
void SplitName(const std::string& name, std::string& base, std::string& ext) {
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) {
        base = name;
        ext.clear();
    } else {
        base = name.substr(0, dot);
        ext = name.substr(dot + 1);
    }
}

// The characters of part a DOS name can carry, upper case: blanks and full
// stops are left out, every other character DOS refuses (and every UTF-8
// character, which has no DOS spelling) becomes "_".
std::string Usable(const std::string& part, size_t most) {
    std::string out;
    for (size_t i = 0; i < part.size() && out.size() < most; ++i) {
        const unsigned char c = static_cast<unsigned char>(part[i]);
        if (c == ' ' || c == '.') continue;
        if (c >= 0x80 && c < 0xC0) continue;   // the rest of a UTF-8 character
        const std::string one(1, static_cast<char>(c));
        out += c >= 0x80 || c < 0x20 || !IsDosFileName(one) ? '_' : DosUpper(static_cast<char>(c));
    }
    return out;
}

std::string AliasBase(const std::string& stem, int n) {
    const std::string number = "~" + std::to_string(n);
    return stem.substr(0, 8 - number.size()) + number;
}

// The part of an alias before its number: two usable characters of the long
// name's base and four hexadecimal digits of a hash of the whole base
// (FNV-1a, folded to 16 bits).
std::string HashedStem(const std::string& base) {
    std::string stem = Usable(base, 2);
    if (stem.empty()) stem = "_";
    uint32_t h = 2166136261u;
    for (unsigned char c : base) {
        h ^= c;
        h *= 16777619u;
    }
    h = (h >> 16) ^ (h & 0xFFFF);
    static constexpr char Hex[] = "0123456789ABCDEF";
    for (int shift = 12; shift >= 0; shift -= 4) stem += Hex[(h >> shift) & 0xF];
    return stem;
}

std::string BaseOf(const std::string& dosName) { return dosName.substr(0, dosName.find('.')); }

// A folder's DOS names, as first seen and then kept.
struct FolderNames {
    std::map<std::string, std::string> byDos;    // DOS name -> host entry
    std::map<std::string, std::string> byHost;   // host entry -> DOS name
    std::map<std::string, std::string> baseOfLong;  // long base -> alias base ("MY62CF~1")
    std::map<std::string, std::string> longOfBase;  // and back
    std::set<std::string> bases;                 // every DOS base in use
    std::map<std::string, int> nextNumber;       // hashed stem -> the next number to try
    // The folder as it was before the last reading; settled: so long ago
    // that an unchanged time means an unchanged folder.
    struct stat seen {};
    bool settled = false;
};

#ifndef __EMSCRIPTEN__
// How long before a reading a folder's time must lie for it to be trusted.
constexpr int64_t SettledNs = 3'000'000'000;
#endif

int64_t NsOf(const timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

bool SameStamp(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && NsOf(a.st_mtim) == NsOf(b.st_mtim) &&
           NsOf(a.st_ctim) == NsOf(b.st_ctim);
}

std::map<std::string, FolderNames> folders;

bool Hidden(const std::string& entry) { return entry.empty() || entry[0] == '.'; }

// Takes in the folder's entries not yet named: plain DOS names first (each
// name to the upper-case spelling when there is one, else to the first in
// order), then the aliases in name order.
void Refresh(const std::string& folder, FolderNames& names) {
    std::vector<std::string> entries;
    if (DIR* d = opendir(folder.c_str())) {
        while (dirent* e = readdir(d))
            if (!Hidden(e->d_name)) entries.emplace_back(e->d_name);
        closedir(d);
    }
    std::sort(entries.begin(), entries.end(), [](const std::string& a, const std::string& b) {
        const bool au = a == Upper(a), bu = b == Upper(b);
        return au != bu ? au : a < b;
    });
    std::vector<std::string> needAlias;
    for (const std::string& e : entries) {
        if (names.byHost.count(e) != 0) continue;
        if (!IsDosFileName(e) || names.byDos.count(Upper(e)) != 0) {
            needAlias.push_back(e);
            continue;
        }
        names.byDos[Upper(e)] = e;
        names.byHost[e] = Upper(e);
        names.bases.insert(BaseOf(Upper(e)));
    }
    std::sort(needAlias.begin(), needAlias.end());
    for (const std::string& e : needAlias) {
        std::string base, ext;
        SplitName(e, base, ext);
        const std::string dotExt = ext.empty() ? "" : "." + Usable(ext, 3);
        auto known = names.baseOfLong.find(base);
        if (known != names.baseOfLong.end() && names.byDos.count(known->second + dotExt) == 0) {
            names.byDos[known->second + dotExt] = e;
            names.byHost[e] = known->second + dotExt;
            continue;
        }
        const std::string stem = HashedStem(base);
        int& next = names.nextNumber.emplace(stem, 1).first->second;
        for (; next < 1000000; ++next) {
            const std::string aliasBase = AliasBase(stem, next);
            if (names.bases.count(aliasBase) != 0) continue;
            names.bases.insert(aliasBase);
            if (known == names.baseOfLong.end()) {
                names.baseOfLong[base] = aliasBase;
                names.longOfBase[aliasBase] = base;
            }
            names.byDos[aliasBase + dotExt] = e;
            names.byHost[e] = aliasBase + dotExt;
            ++next;
            break;
        }
    }
}

FolderNames& NamesOf(const std::string& folder) {
    FolderNames& names = folders[folder];
    struct stat now {};
    const bool known = stat(folder.c_str(), &now) == 0;
    if (known && names.settled && SameStamp(now, names.seen)) return names;
    timespec clock{};
    clock_gettime(CLOCK_REALTIME, &clock);
    Refresh(folder, names);
    names.seen = now;
#ifdef __EMSCRIPTEN__
    // The page's folders are small, and its file system keeps no time of
    // a folder's changes to go by: read each time.
    names.settled = false;
#else
    names.settled = known && NsOf(now.st_mtim) + SettledNs < NsOf(clock) && NsOf(now.st_ctim) + SettledNs < NsOf(clock);
#endif
    return names;
}

}  // namespace

std::string ShortAlias(const std::string& hostName, const std::vector<std::string>& taken) {
    std::set<std::string> bases;
    for (const std::string& t : taken) bases.insert(BaseOf(Upper(t)));
    std::string base, ext;
    SplitName(hostName, base, ext);
    const std::string stem = HashedStem(base);
    const std::string dotExt = ext.empty() ? "" : "." + Usable(ext, 3);
    for (int n = 1;; ++n)
        if (bases.count(AliasBase(stem, n)) == 0) return AliasBase(stem, n) + dotExt;
}

bool FindDosName(const std::string& folder, const std::string& dosName, std::string& hostEntry) {
    FolderNames& names = NamesOf(folder);
    auto it = names.byDos.find(Upper(dosName));
    if (it == names.byDos.end()) return false;
    hostEntry = it->second;
    return true;
}

std::string NewHostName(const std::string& folder, const std::string& dosName) {
    FolderNames& names = NamesOf(folder);
    const std::string upper = Upper(dosName);
    const size_t dot = upper.find('.');
    auto sibling = names.longOfBase.find(upper.substr(0, dot));
    if (sibling == names.longOfBase.end()) return upper;
    // A new file of an alias's name: the long name's, with this extension
    // in the case of the long name's files.
    std::string ext = dot == std::string::npos ? "" : upper.substr(dot);
    bool lower = false;
    for (const auto& [host, dos] : names.byHost)
        if (BaseOf(dos) == sibling->first && host.find('.') != std::string::npos)
            lower = std::any_of(host.begin() + static_cast<long>(host.rfind('.')), host.end(),
                                [](char c) { return c >= 'a' && c <= 'z'; });
    if (lower)
        for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return sibling->second + ext;
}

std::vector<std::pair<std::string, std::string>> DosNamesOf(const std::string& folder) {
    FolderNames& names = NamesOf(folder);
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [dos, host] : names.byDos) out.emplace_back(dos, host);
    return out;
}

void ForgetDosNames() { folders.clear(); }

void DosFolderChanged(const std::string& folder) {
    const auto names = folders.find(folder);
    if (names != folders.end()) names->second.settled = false;
}
