// Library placement and pin marking are not built yet (no library can be
// loaded or captured, so tools 5 and 6 never become active).
#include "tools/placement.h"

void DrawPlacementOutline() {}
void EndPinMarking(bool waitButtons) {}
