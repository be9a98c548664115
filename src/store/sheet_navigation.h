// Getting about a big sheet: Ctrl-F finds a text, Ctrl-J shows a page by its
// number. Keys the DOS program never read. Both ask through the program's
// own popup and line input; Esc at the prompt does nothing.
#pragma once

#include <cstdint>
#include <string>

// "Find: ". Enter shows the page the first run of characters holding the
// text (letters in either case) was typed on, and marks the run until the
// next key or click. An empty entry searches again for the last text, from
// the run after the one found last, in the drawing's order, wrapping round
// at the end. No run holds it (or nothing was searched for yet): the alarm
// beep, and the view stays.
void FindText();

// "Page (column,row): ". Shows page column,row (1..26, 1..81); anything else
// is answered with the alarm beep and the view stays.
void JumpToPage();

// Find's memory: the text searched for last and the first record of the run
// found last (0 before any). A new drawing keeps them; a record number past
// its end just starts the next search from the top.
extern std::string LastFindText;
extern uint16_t LastFoundRecord;

// The search itself, without the prompt or the screen: the first record of
// the run holding text after the run that starts at record `after`, wrapping
// round; 0 when no visible run holds it.
uint16_t FindRunAfter(const std::string& text, uint16_t after);

// The prompt's answer read as a page: "col,row" (spaces around either number
// allowed), true with both inside the sheet.
bool ReadPageNumber(const std::string& answer, int16_t& col, int16_t& row);
