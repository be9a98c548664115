/*
 * Draws a one-line question and returns without waiting for a key.
 */
#include "toolkit/direction_prompt.h"

#include "platform/graphics.h"

void OpenDirectionPrompt() {
    OpenPopup(70, 10, 570, 20, DirectionPromptColours);
    OutTextXY(2, 2, "Direction: <U>p, <D>own, <L>eft, or <R>ight?");
}
