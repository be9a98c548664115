// The window's and the page's title (see window_title.h).
#include "frontends/shared/window_title.h"

#include "formats/host_text.h"

std::string WindowTitle(const DocumentStatus& d) {
    std::string t;
    const std::string name = DrawingNameAsUtf8(d.fileName, d.hostName);
    if (!name.empty()) t = name + (d.changed ? " * - " : " - ");
    else if (d.changed) t = "* ";
    t += ProgramTitle;
    if (d.snapGrid) t += " [grid]";
    return t;
}
