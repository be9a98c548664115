// The single polling loop of the editor.
#pragma once

void MainLoop();
// One pass of MainLoop (for tests).
void MainLoopPass();

// Set by TelmoxMain before the loop: the first pass, once the command line's
// schematic is loaded, offers the drawing's recovery file (OfferRecovery).
extern bool PendingRecoveryOffer;
