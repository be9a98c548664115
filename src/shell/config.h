// The configuration file TELMOX20.CFG and the Options menu.
#pragma once

#include <cstdint>
#include <string>

extern std::string SchematicDirectory;
extern std::string LibraryDirectory;
extern int16_t ScrollFactor;       // 1..5
extern bool ExtendedPins;

void ReadConfig();
void OptionsMenu();
