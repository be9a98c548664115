// Keyboard commands: Esc and the extended keys.
#pragma once

void KeyCommand();
void FullScreenView();
