// The configuration file TELMOX20.CFG and the Options menu. The file holds
// one ConfigRecord (formats/config_format.h) and nothing else; it is read
// once at start-up over the defaults and written only by "Save
// configuration.".
#pragma once

#include "formats/config_format.h"
#include "state/configuration.h"

// The record as read at start-up and as last saved.
extern ConfigRecord Config;

// Called once at start-up, after the screen frame is drawn: the defaults,
// then the fields the file holds whole. A length above 79 counts as 79 and a
// scroll factor outside 1..5 as 1. A missing or unreadable file leaves the
// defaults and is not reported.
void ReadConfig();

// Writes the values to TELMOX20.CFG in the current directory, through a
// temporary file that replaces the old one only when the whole record is
// written. A failure is shown in the I/O error dialog and the old file stays;
// false then.
bool SaveConfig();

// Opened from the menu bar.
void OptionsMenu();
