// The window's and the page's title (see window_title.h).
#include "platform/window_title.h"

std::string WindowTitle(const DocumentStatus& d) {
    std::string t;
    if (!d.fileName.empty()) t = d.fileName + (d.changed ? " * - " : " - ");
    else if (d.changed) t = "* ";
    t += ProgramTitle;
    if (d.snapGrid) t += " [grid]";
    return t;
}
