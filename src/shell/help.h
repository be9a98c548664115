// The help viewer.
#pragma once

void ShowHelp();
