// The single polling loop of the editor.
#pragma once

void MainLoop();
// One pass of MainLoop (for tests).
void MainLoopPass();
