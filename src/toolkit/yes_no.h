// Yes/no answers: AskYesNo takes Y, N, the left (yes) or the right button
// (no); AskYesNoKeys takes the keyboard only, Esc counting as no.
#pragma once

bool AskYesNo();
bool AskYesNoKeys();
