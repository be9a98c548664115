// The drawing printed from the editor (Ctrl-P, shell/drawing_print.h) by a
// front-end with a host to print on: the window, and the replay for its
// tests.
//
// The store's drawing becomes a PDF as telmox-export makes it: the used
// part of the sheet fitted on one landscape page of the paper asked for, in
// paper colours, captioned with the drawing's name. It goes, as one job on
// its standard input, to the print command the setup names (the window's
// TELMOX_PRINT_COMMAND, the book printer's command) or, when none is named
// and the setup allows it, to CUPS's `lp` where one is on the PATH. With no
// command, or when the command does not take the job (it cannot be started,
// exits with an error or dies, as the book printer's guard has it), the PDF
// is kept beside the drawing on drive C: as NAME.PDF (PRINT.PDF for a
// drawing not yet named), written through a temporary name. What happened
// is told back for the message box.
#pragma once

#include <string>
#include <vector>

#include "pictures/pdf_page.h"

struct DrawingPrintSetup {
    PaperSheet paper;                   // landscape, A4 unless told
    std::vector<std::string> command;   // the print command's words; empty: none named
    bool lookForLp = false;             // with no command named, lp where it is installed
    int waitMs = 5000;                  // how long a command is given to take the job
};

// The paper a setting names: a4 or letter, in any case; false for anything
// else.
bool PaperNamed(const std::string& name, Paper& paper);

// The setup the printer lent to the shell uses.
void SetDrawingPrintSetup(const DrawingPrintSetup& setup);

// Prints the drawing in the store by the setup; what to tell the user.
std::string PrintDrawingOnHost();
