// The window's data folder setting (see data_folder_setting.h).
#include "frontends/window/data_folder_setting.h"

#include <sys/stat.h>

#include "formats/help_format.h"

bool IsHostFolder(const std::string& path) {
    struct stat st{};
    // stat follows links, so a link to a folder counts, while a dangling link or a missing path
    // gives false.
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ReadDataFolderSetting(const char* value, const std::string& installed, MachineSetup& setup) {
    setup.ownFiles.clear();
    if (!installed.empty()) setup.ownFiles.push_back(installed + "/" + HelpFileName);
    if (value == nullptr) {
        setup.dataFolder = installed;
        return std::string();
    }
    // Cleared before the check, so a bad value leaves no data folder instead of falling back to
    // the installed one; an empty value ends the same way, but without a message.
    setup.dataFolder.clear();
    if (*value != '\0' && !IsHostFolder(value))
        return std::string("telmox: TELMOX_APPEND=") + value + " is not a folder; no data folder is searched";
    setup.dataFolder = value;
    return std::string();
}
