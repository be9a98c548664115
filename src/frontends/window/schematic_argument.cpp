// A schematic named by its host path (see schematic_argument.h).
#include "frontends/window/schematic_argument.h"

#include <sys/stat.h>

#include "platform/dosfile.h"

namespace {

bool EndsWithSch(const std::string& s) {
    if (s.size() < 4 || s[s.size() - 4] != '.') return false;
    return DosUpper(s[s.size() - 3]) == 'S' && DosUpper(s[s.size() - 2]) == 'C' && DosUpper(s[s.size() - 1]) == 'H';
}

}  // namespace

SchematicArgument ReadSchematicArgument(const std::string& arg) {
    SchematicArgument a{SchematicArgument::ProgramName, "", "", "", ""};
    if (arg.find('/') == std::string::npos && !EndsWithSch(arg)) return a;

    const size_t slash = arg.rfind('/');
    const std::string file = slash == std::string::npos ? arg : arg.substr(slash + 1);
    // For "/amp.sch" the slash is at 0 and substr would give an empty folder, so the root is named
    // outright; "amp.sch" has no slash and gets ".".
    a.folder = slash == std::string::npos ? "." : slash == 0 ? "/" : arg.substr(0, slash);
    // A path ending in '/' leaves file empty and is refused here; file[0] is read only once the
    // suffix test has proved at least four characters.
    if (!EndsWithSch(file) || file[0] == '.') {
        a.kind = SchematicArgument::Refused;
        a.reason = "drive C: takes only a schematic whose name ends in .SCH (and is not hidden)";
        return a;
    }
    struct stat st{};
    if (stat(a.folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        a.kind = SchematicArgument::Refused;
        a.reason = "the folder " + a.folder + " does not exist";
        return a;
    }
    a.kind = SchematicArgument::HostPath;
    a.file = file;
    a.name = file.substr(0, file.size() - 4);
    return a;
}

std::string DriveNameOfSchematic(const SchematicArgument& a) {
    // The host name must match exactly, and the DOS name needs something before ".SCH", because an
    // empty result means the file was not found.
    for (const auto& [dos, host] : DosNamesOf(DriveRoot()))
        if (host == a.file && dos.size() > 4 && dos.compare(dos.size() - 4, 4, ".SCH") == 0)
            return dos.substr(0, dos.size() - 4);
    return std::string();
}
