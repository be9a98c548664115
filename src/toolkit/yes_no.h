// Yes/no answers and the alarm beep.
#pragma once

bool AskYesNo();
bool AskYesNoKeys();
void AlarmBeep();
