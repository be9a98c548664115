// The exit handler: a framed text-mode report for every end but a normal one.
#pragma once

#include "platform/process.h"

extern ExitHandler SavedExitHandler;
void ExitReport();
