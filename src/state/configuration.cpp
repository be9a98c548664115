// The configuration values, defined once. ReadConfig (shell/config.h) gives
// them their start-up values.
#include "state/configuration.h"

std::string SchematicDirectory;
std::string LibraryDirectory;
int16_t ScrollFactor = MinScrollFactor;
bool ExtendedPins = true;
