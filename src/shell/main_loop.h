// The single polling loop of the editor.
#pragma once

void MainLoop();
// One pass of MainLoop (for tests).
void MainLoopPass();
// A left press in the drawing area: the buttons let go of, the current
// tool's figure starts at the pointer with its rubber band.
void StartFigure();
