// The help viewer is not built yet: F1 and the Help menu open nothing.
#include "shell/help.h"

void ShowHelp() {}
