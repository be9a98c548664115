// Yes/no answers: AskYesNo takes Y, N, the left (yes) or the right button
// (no); AskYesNoKeys takes the keyboard only, Esc counting as no.
#pragma once

#include <cstddef>
#include <string>

#include "platform/video.h"

bool AskYesNo();
bool AskYesNoKeys();

// A question the host's requests bring (not one of the DOS program's own
// dialogs): one line in a popup at the middle of the screen, answered by
// the keyboard alone (Y; N or Esc for no), " [Y/N]" after it as the DOS
// program's own questions say so; the screen comes back, the
// drawing's attributes are set again and the cursor is shown.
bool AskCentredQuestion(const std::string& question);
// The most characters such a question has, its " [Y/N]" not counted, for
// its popup to fit the screen: a character of the default font is 8 pixels
// wide, the popup 8 more than its line, its right edge on the screen's last
// column at most.
constexpr size_t CentredQuestionMost = (ScreenWidth - 1 - 8) / 8 - 6;
