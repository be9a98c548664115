// Yes/no answers: AskYesNo takes Y, N, the left (yes) or the right button
// (no); AskYesNoKeys takes the keyboard only, Esc counting as no.
#pragma once

#include <string>

bool AskYesNo();
bool AskYesNoKeys();

// A question the host's requests bring (not one of the DOS program's own
// dialogs): one line in a popup at the middle of the screen, answered by
// the keyboard alone (Y; N or Esc for no), " [Y/N]" after it as the DOS
// program's own questions say so; the screen comes back, the
// drawing's attributes are set again and the cursor is shown.
bool AskCentredQuestion(const std::string& question);
