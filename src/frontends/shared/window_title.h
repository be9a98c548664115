// The window's title (and the page's), from what the program says of its drawing
// (platform/document_status.h):
//   "Telmox 2.0"                     nothing loaded or saved yet
//   "* Telmox 2.0"                   ... and drawn on since the start or Clear memory
//   "AMP.SCH - Telmox 2.0"           as loaded from or saved as AMP.SCH
//   "AMP.SCH * - Telmox 2.0"         ... and changed since
//   "AMP.SCH * - Telmox 2.0 [grid]"  with the snap grid on (any of the above)
//   "my amplifier.sch - Telmox 2.0"  a file drive C: shows under an alias
//                                    (MYAMPL~1.SCH) by its own name, as UTF-8
#pragma once

#include <string>

#include "platform/document_status.h"

// The program's name as every title ends with it.
constexpr const char* ProgramTitle = "Telmox 2.0";

std::string WindowTitle(const DocumentStatus& d);
