// Whether the program is reading a line of text (a prompt is open), for a
// front-end that brings up a keyboard for it, as a touch screen's page does.
// No PC had this: it is the host's view of the session.
#pragma once

bool TextEntryOpen();

// Set by the line editor for as long as it reads; prompts inside prompts
// count, so the outer one is still open when the inner one ends.
class TextEntry {
public:
    TextEntry();
    ~TextEntry();
    TextEntry(const TextEntry&) = delete;
    TextEntry& operator=(const TextEntry&) = delete;
};
