// Ctrl-P, a key the DOS program never read: the drawing printed. The DOS
// program printed only its record books; today's users print the drawing.
//
// The drawing's PDF is made by the pictures, a floor above the shell, and
// where a print goes is the host's to know (a print command, a file beside
// the drawing, the browser's download), so the shell holds no printer of its
// own: the front-end lends it one when it starts (SetDrawingPrinter), as the
// tools lend the store their overlays. Ctrl-P calls it with the editor
// idle and shows what it says in a message box until a key; with no printer
// lent (a front-end that cannot print), Ctrl-P beeps.
#pragma once

#include <string>

// Prints the drawing in the store as it stands and says where it went, for
// the user: a line or two ('\n' between), each up to 44 characters; empty
// when there is nothing to tell (the front-end has told it itself). It may
// draw off the screen (the pictures do) but leaves the screen and the
// kernel's settings as they were.
using DrawingPrinter = std::string (*)();
void SetDrawingPrinter(DrawingPrinter printer);

// The Ctrl-P command of the keyboard table.
void PrintDrawingCommand();
