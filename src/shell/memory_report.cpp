// The memory report (Alt-M) and Clear memory (Alt-C) are not built yet; the
// keys are read and do nothing.
#include "shell/memory_report.h"

void MemoryReport() {}
void ClearMemory() {}
