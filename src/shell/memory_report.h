// The memory report and Clear memory.
#pragma once

void MemoryReport();
void ClearMemory();
