// The table of drawing tools (tools/tool.h): one row a tool.
#pragma once

#include "tools/tool.h"

// The tool in hand: the row of ToolMode (for the rectangle and the circle,
// the one of FilledFigure as well). While a capture frame is awaited, the
// tool in hand drags it, normally the rectangle F7 chose: its commit makes
// the frame instead of a record, F5's fill gives way to the end of pin
// marking, and the pointer belongs to the capture.
Tool CurrentTool();
