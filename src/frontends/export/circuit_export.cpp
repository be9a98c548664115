// The circuit formats of the export tool (circuit_export.h). The libraries
// are looked for as the editor looks for a name: the schematic's own folder
// first, then the library directory TELMOX20.CFG beside it names (that
// folder as drive C:, as the editor has it when it opens the schematic
// there), then --library's folder, then the data folder (TELMOX_APPEND,
// else the one that comes with the program); of two of one name the first
// is taken. The parts list is the schematic's own NAME.PRT beside it.
#include "frontends/export/circuit_export.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

#include "circuit/circuit_files.h"
#include "formats/config_format.h"
#include "formats/host_text.h"
#include "formats/library_format.h"
#include "formats/record_format.h"
#include "frontends/host/command_line.h"
#include "frontends/host/host_files.h"
#include "platform/dosfile.h"
#include "platform/machine.h"
#include "store/vector_store.h"

namespace {

std::string Upper(std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return s;
}

bool IsFolder(const std::string& path) {
    struct stat st{};
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The data folder that comes with the program: "data" beside the
// executable after a build, DATADIR/telmox/data after an install.
std::string DataFolder() {
    const char* value = std::getenv("TELMOX_APPEND");
    if (value != nullptr) return IsFolder(value) ? value : "";
    char exe[4096];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return "";
    exe[n] = '\0';
    const std::string dir = FolderOf(exe);
    for (const char* relative : {"/data", "/" TELMOX_SHARE_FROM_BIN "/telmox/data"})
        if (IsFolder(dir + relative)) return dir + relative;
    return "";
}

// The names in a folder whose ending (any case) is ending, sorted.
std::vector<std::string> NamesEnding(const std::string& folder, const std::string& ending) {
    std::vector<std::string> names;
    DIR* d = opendir(folder.c_str());
    if (d == nullptr) return names;
    while (const dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name.size() > ending.size() && name[0] != '.' && Upper(name.substr(name.size() - ending.size())) == Upper(ending))
            names.push_back(name);
    }
    closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

// Every whole library of the folder not already among libraries.
void AddLibraries(const std::string& folder, std::vector<CircuitLibrary>& libraries) {
    constexpr size_t MostBytes = LibraryFileHeadSize + LibraryRecordLimit * VectorRecordSize;
    for (const std::string& file : NamesEnding(folder, ".lib")) {
        const std::string name = Upper(file.substr(0, file.size() - 4));
        if (std::any_of(libraries.begin(), libraries.end(), [&](const CircuitLibrary& l) { return l.name == name; })) continue;
        std::string bytes, reason;
        if (!ReadHostFile(folder + "/" + file, bytes, reason, MostBytes)) continue;
        ByteSource source = MemorySource(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        LibraryRead read = ReadLibrary(source);
        if (read.verdict == LibraryVerdict::Whole) libraries.push_back({name, read.header, std::move(read.records)});
    }
}

// The host folder of the library directory that folder's TELMOX20.CFG
// names, with folder as drive C:; "" when there is no such file or folder.
std::string ConfiguredLibraryFolder(const std::string& folder) {
    // The editor reads the file's first record, whatever follows it.
    constexpr size_t MostBytes = 64 * 1024;
    ResetDosFiles(folder);
    std::string config, bytes, reason, library;
    if (!ResolveDosPath(ConfigFileName, config, false) || !ReadHostFile(config, bytes, reason, MostBytes)) return "";
    ConfigRecord r = BlankConfigRecord(ConfigValues{});
    MergeConfigBytes(r, reinterpret_cast<const uint8_t*>(bytes.data()), std::min(bytes.size(), ConfigRecordSize));
    const std::string directory = DecodeConfigValues(r).libraryDirectory;
    if (directory.empty() || !ResolveDosPath(directory, library, false) || !IsFolder(library)) return "";
    return library;
}

// The schematic's parts list: NAME.PRT in its folder, in any case.
std::vector<PartRecord> PartsBookOf(const std::string& input) {
    std::vector<PartRecord> book;
    if (input == "-") return book;
    std::string base = input.substr(input.rfind('/') == std::string::npos ? 0 : input.rfind('/') + 1);
    base = Upper(base.substr(0, base.rfind('.')));
    const std::string folder = FolderOf(input);
    for (const std::string& file : NamesEnding(folder, PartsExtension)) {
        if (Upper(file) != base + PartsExtension) continue;
        std::string bytes, reason;
        // Far beyond what the program's books hold.
        if (!ReadHostFile(folder + "/" + file, bytes, reason, 4u << 20)) break;
        for (size_t at = 0; at + PartRecordSize <= bytes.size(); at += PartRecordSize) {
            PartRecord r{};
            DecodePartRecord(reinterpret_cast<const uint8_t*>(bytes.data()) + at, r);
            book.push_back(r);
        }
        break;
    }
    return book;
}

Circuit JobCircuit(const ExportJob& job) {
    std::vector<CircuitLibrary> libraries;
    if (job.input != "-") {
        AddLibraries(FolderOf(job.input), libraries);
        AddLibraries(ConfiguredLibraryFolder(FolderOf(job.input)), libraries);
    }
    if (!job.settings.libraryFolder.empty()) AddLibraries(job.settings.libraryFolder, libraries);
    AddLibraries(DataFolder(), libraries);
    std::vector<VectorRecord> records;
    records.reserve(UsedCount);
    for (uint16_t i = 1; i <= UsedCount; ++i) records.push_back(*Drawing[i]);
    return ReadCircuit(records.data(), records.size(), libraries, PartsBookOf(job.input));
}

}  // namespace

bool WriteCircuitFile(ExportJob& job, const std::string& path) {
    const CircuitFileKind* kind = CircuitFileNamed(job.format.name);
    if (kind == nullptr) return false;
    const Circuit c = JobCircuit(job);
    job.found = kind->check && !c.findings.empty();
    CircuitFileContext context{job.vector.name, std::string("telmox-export ") + TelmoxVersion()};
    if (!job.settings.spiceAnalysis.empty()) context.analysis = job.settings.spiceAnalysis;
    const std::string text = kind->write(c, context);
    return WriteHostBytes(path, text.data(), text.size());
}
