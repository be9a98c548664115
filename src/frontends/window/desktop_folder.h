// Where a start from the desktop keeps its drawings. The desktop entry runs
// `telmox --desktop %f`: with no file, drive C: is the user's documents
// folder's "Telmox" (made on the first start), not the launcher's current
// directory (the home folder, which would collect TELMOX20.CFG and
// LPT1.PRN). A start from a terminal keeps its current directory.
#pragma once

#include <functional>
#include <string>

// The user's documents folder as xdg-user-dir DOCUMENTS finds it: the
// XDG_DOCUMENTS_DIR variable, else its line in user-dirs.dirs
// ($XDG_CONFIG_HOME, default ~/.config), else ~/Documents. getenv reads the
// environment; readFile gives a file's text (false when it cannot). Empty
// when there is no home folder to go by.
std::string DocumentsFolder(const std::function<const char*(const char*)>& getenv,
                            const std::function<bool(const std::string&, std::string&)>& readFile);

// The documents folder's "Telmox", made (with the documents folder) when
// missing; false with the reason when it cannot be or is no folder this
// user can write (a file, a link to nothing, a read-only folder, a path
// longer than the host takes).
bool MakeDesktopDrive(const std::string& documents, std::string& folder, std::string& reason);
