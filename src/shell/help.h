// The help viewer: one screenful of TELMOX20.HLP in a window over the
// drawing area, opened by F1 and by the Help item of the menu bar.
#pragma once

// Reads the help file each time it opens; without one it beeps and shows
// nothing. Only a key closes the window.
void ShowHelp();
