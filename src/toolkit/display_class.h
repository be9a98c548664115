// The display class the start-up finds: two colours or 16.
#pragma once

// Graphics are on: the pointer's area, the display class (two-colour or 16
// colours), its font mode and the character width.
void SetDisplayClass(bool twoColour);
