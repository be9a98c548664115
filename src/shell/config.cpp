// The configuration values and the Options menu. The configuration file is
// not read yet: every run starts with the defaults below, and the Options
// menu opens nothing.
#include "shell/config.h"

std::string SchematicDirectory;
std::string LibraryDirectory;
int16_t ScrollFactor = 1;
bool ExtendedPins = false;

void ReadConfig() {
    SchematicDirectory.clear();
    LibraryDirectory.clear();
    ScrollFactor = 1;
    ExtendedPins = false;
}

void OptionsMenu() {}
