// telmox_page_formats FILE: writes the list of the pictures the page offers,
// from the export tool's table of formats, as the page's script reads it.
// The build runs it; the page's build copies the file into the site.
#include <cstdio>
#include <string>

#include "frontends/export/export_formats.h"
#include "frontends/host/host_files.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: telmox_page_formats FILE\n");
        return 2;
    }
    const std::string script = PageFormatsScript();
    std::string reason;
    if (!WriteThroughTemporary(argv[1], [&](const std::string& temp) { return WriteHostBytes(temp, script.data(), script.size()); },
                               reason)) {
        std::fprintf(stderr, "telmox_page_formats: %s: %s\n", argv[1], reason.c_str());
        return 1;
    }
    return 0;
}
