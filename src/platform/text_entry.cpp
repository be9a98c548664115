// Whether a line of text is being read (see text_entry.h).
#include "platform/text_entry.h"

namespace {
int OpenEntries = 0;
}  // namespace

bool TextEntryOpen() { return OpenEntries > 0; }

TextEntry::TextEntry() { ++OpenEntries; }
TextEntry::~TextEntry() { --OpenEntries; }
